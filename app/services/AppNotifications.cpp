/*
 * Asks for permission to notify, and schedules or cancels the player's local reminders. An
 * accepted popup stores the opt-in flags, then a routine waits for the system's answer; approval
 * leads to registering the channels and scheduling the coming days. The daily reminders are wiped
 * and rebuilt on each setup, whereas the hearts reminder keeps its last id and fire time in the
 * settings store to hold its daily limit. Reminder ids are built from a yyyymmdd day number, and
 * the different kinds must not collide. Channels must be registered before anything is scheduled
 * on them.
 */
#include "app/services/AppNotifications.h"

#include <algorithm>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/ServicesHost.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "platform/device/Notifications.h"
#include "platform/settings/SettingsStore.h"

namespace game {

std::function<void()> AppNotifications::updateSettingsGui;

namespace {

constexpr int kMaxHearts = PlayerManager::MaxFreeHearts;

// A key never stored reads as off, so a fresh install counts as neither prompted nor opted in.
bool Flag(const char* key) { return platform::Prefs::GetInt(key, 0) != 0; }

// Calls a copy of the callback, so one that clears or replaces updateSettingsGui while it runs
// does not destroy itself.
void RefreshSettings() {
  if (auto refresh = AppNotifications::updateSettingsGui) refresh();
}

std::string Title(const char* key) {
  return AppNotifications::PickTitle(AppAnalytics::GetFirebaseRCStrValue(key),
                                     engine::Random::Presentation());
}

// Android keeps a channel's behaviour, such as lights and vibration, from the first registration
// of its id. Changing those values for existing installs therefore takes a new channel id.
void RegisterChannels() {
  platform::NotificationChannel daily;
  daily.Id = AppNotifications::kChannel;
  daily.Name = "Vorna Quillmark Notifications";
  daily.Description = "8AM Daily reward and Full Hearts reminders";
  daily.Importance = platform::NotificationImportance::Default;
  daily.ShowsBadge = false;
  platform::NotificationChannel quiet;
  quiet.Id = AppNotifications::kQuietChannel;
  quiet.Name = "Vorna Quillmark Quiet Notifications";
  quiet.Description = "Midnight Daily Reward Available Reminders";
  quiet.Importance = platform::NotificationImportance::Low;
  quiet.ShowsBadge = true;
  for (platform::NotificationChannel* channel : {&daily, &quiet}) {
    channel->BypassDoNotDisturb = true;
    channel->Lights = false;
    channel->Vibration = false;
    channel->LockScreenVisibility = 0;
    platform::Notifications::RegisterChannel(*channel);
  }
}

// Today's date (local) at the given hour, days from now.
engine::DateTime DayAt(int daysFromToday, int hour) {
  // Date() drops the time of day before the hour is added. With 0 days the result can already be
  // past, which is why SetupDailyNotifications checks the hour first.
  return engine::Clock::Now().Date().AddDays(daysFromToday).AddHours(hour);
}

int TodayInt() { return engine::Clock::Now().ToYyyyMMddInt(); }

}  // namespace

// For ["A","B"] the brackets go first, leaving "A","B"; splitting at the quote-comma-quote
// separator gives "A and B", and trimming the outer quotes gives A and B. The separator must match
// exactly, with no space after the comma.
std::string AppNotifications::PickTitle(const std::string& remoteList, engine::RandomStream& random) {
  std::string text;
  // Brackets and line breaks are dropped wherever they stand, also inside a title.
  for (char c : remoteList)
    if (c != '[' && c != ']' && c != '\n' && c != '\r') text.push_back(c);
  std::vector<std::string> pieces;
  const std::string separator = "\",\"";
  // The rest after the last separator is pushed before the loop ends, so pieces has at least one
  // entry even for an empty list and the draw below has something to pick.
  for (std::size_t start = 0;;) {
    std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  std::string piece = pieces[static_cast<std::size_t>(random.Range(0, static_cast<int>(pieces.size())))];
  auto first = piece.find_first_not_of('"');
  // A piece that is empty or only quotes gives an empty title.
  if (first == std::string::npos) return {};
  return piece.substr(first, piece.find_last_not_of('"') - first + 1);
}

// With alreadyAuthorized false, both stored flags must be on. With true they are skipped here, but
// SetupDailyNotifications still reads them, so they must be stored before this call.
void AppNotifications::InitNotifications(bool alreadyAuthorized) {
  if (!alreadyAuthorized) {
    if (!Flag("NotificationsPromptShown")) {
      engine::Debug::Log("Notifications - Init - User not yet seen _our_ prompt for showing notifications.");
      return;
    }
    if (!Flag("Notifications")) {
      engine::Debug::Log("Notifications - Init - User disabled");
      return;
    }
  }
  RegisterChannels();
  engine::Debug::Log("Notifications - Android notification channel registered.");
  SetupDailyNotifications();
}

void AppNotifications::AuthorizeNotifications() {
  // Button index 1 is the refusal; every other index counts as acceptance. The prompt is marked as
  // shown for either answer, but not before the player has answered.
  auto handler = [](int index) {
    platform::Prefs::SetInt("NotificationsPromptShown", 1);
    if (index == 1) {
      AppAnalytics::LogFirebaseEvent("notification_prerequest_rejected");
      engine::Debug::Log("Notifications - User declined");
      platform::Prefs::SetInt("Notifications", 0);
      platform::Prefs::Save();
      RefreshSettings();
      return;
    }
    // The opt-in is saved before the system is asked, so the flag is already on while its dialog
    // is open; a denial there turns it off again.
    platform::Prefs::SetInt("Notifications", 1);
    platform::Prefs::Save();
    RefreshSettings();
    AppAnalytics::LogFirebaseEvent("notification_prerequest_accepted");
    engine::Debug::Log(std::string("Notifications - User Accepted - ") +
                       (updateSettingsGui ? "True" : "False"));
    ServicesHost::Run(RequestAuthorization());
  };
  const std::string message = AppAnalytics::GetFirebaseRCStrValue("notification_prerequest_text");
  if (PopupService::ShowPopup("Hey There!", message, "Sure!", "No Thanks", handler) ==
      PopupService::AlertAnswer::Refused)
    engine::Debug::LogWarning("Notifications - the popup service refused the notifications prompt");
}

engine::Routine AppNotifications::RequestAuthorization() {
  using platform::PermissionStatus;
  PermissionStatus status = platform::Notifications::GetPermissionStatus();
  engine::Debug::Log(
      std::string("Notifications - Android requesting OS level auth, UserPermissionToPost = ") +
      platform::ToString(status));
  // Only a status of NotRequested opens the system dialog. An earlier answer goes straight to the
  // switch below, so an old denial turns the stored flag off without asking again.
  if (status == PermissionStatus::NotRequested) {
    auto request = platform::Notifications::RequestPermission();
    // The system dialog waits for the player, but not for ever: an unanswered request then
    // counts as any other status (nothing changes).
    float waited = 0.f;
    while (
        (request->Status == PermissionStatus::Pending || request->Status == PermissionStatus::NotRequested) &&
        waited < kPermissionWaitSeconds) {
      co_await engine::NextFrame{};
      // Unscaled time keeps the limit running even when the game's time scale is zero.
      waited += engine::Time::unscaledDeltaTime;
    }
    status = request->Status;
    if (waited >= kPermissionWaitSeconds)
      engine::Debug::LogWarning("Notifications - no answer to the permission request after " +
                                std::to_string(static_cast<int>(kPermissionWaitSeconds)) + " s");
    engine::Debug::Log(std::string("Notifications - Status = ") + platform::ToString(request->Status) +
                       ", UserPermissionToPost = " + platform::ToString(status));
  }
  engine::Debug::Log(std::string("Notifications - RequestAuthorization Switch - UserPermissionToPost = ") +
                     platform::ToString(status));
  switch (status) {
    case PermissionStatus::Allowed:
      engine::Debug::Log("Notifications - OS Level - Allowed");
      AppAnalytics::LogFirebaseEvent("notificationsOptedIn");
      // Must be stored before InitNotifications, whose scheduling step checks this flag again.
      platform::Prefs::SetInt("Notifications", 1);
      platform::Prefs::Save();
      InitNotifications(true);
      break;
    case PermissionStatus::Denied:
    case PermissionStatus::DeniedForGood:
      platform::Prefs::SetInt("Notifications", 0);
      platform::Prefs::Save();
      AppAnalytics::LogFirebaseEvent("notificationsOptedOut");
      break;
    // A request still pending after the wait ends here: the flag stays as it was, and no channel
    // or reminder is set up.
    default:
      break;
  }
}

void AppNotifications::SetupDailyNotifications() {
  // Clearing comes before the flag checks, so a player who has opted out also loses reminders
  // scheduled earlier.
  ClearAllNotifications();
  if (!Flag("NotificationsPromptShown")) {
    engine::Debug::Log("Notifications - Daily - User not yet prompted for authorization");
    return;
  }
  if (!Flag("Notifications")) {
    engine::Debug::Log("Notifications - Daily - User disabled");
    return;
  }
  // The 08:00 reminder for today is possible only before 8. At 07:30 the loop covers days 0 to 6,
  // seven mornings; at 08:00 it covers days 1 to 6.
  const int firstDay = engine::Clock::Now().Hour() < 8 ? 0 : 1;
  for (int d = firstDay; d <= 6; ++d) SetupDailyNotification(DayAt(d, 0).ToYyyyMMddInt(), d);
}

// The id is the target day as yyyymmdd. A later day gets two reminders with the same title: the
// quiet one at midnight under id * 10 and the normal one at 08:00 under id. Today's midnight has
// passed, so day 0 gets the morning one alone, and none if today's reward was already received.
void AppNotifications::SetupDailyNotification(int id, int daysFromToday) {
  const std::string title = Title("daily_reward_notification_text");
  if (daysFromToday <= 0) {
    if (PlayerData::GetIntByName("LastReceivedDailyReward", 0) == TodayInt()) return;
  } else {
    // The ending digit 0 keeps this id apart from the hearts reminders of the same day, which end
    // in 1 or 2.
    SetupNotification(id * 10, title, kDailyText, DayAt(daysFromToday, 0), 1, kQuietChannel);
  }
  SetupNotification(id, title, kDailyText, DayAt(daysFromToday, 8), 0, kChannel);
}

void AppNotifications::SetupTicketNotifications() {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy || economy->GetHearts() >= kMaxHearts) {
    engine::Debug::Log("Notifications - Tickets - User has max tickets. No need for reminder.");
    return;
  }
  if (!Flag("NotificationsPromptShown")) {
    engine::Debug::Log("Notifications - Tickets - User not yet prompted for authorization");
    return;
  }
  if (!Flag("Notifications")) {
    engine::Debug::Log("Notifications - Tickets - User disabled");
    return;
  }
  const int today = TodayInt();
  // Ids are today * 10 + 1 or + 2, so the remainder recovers the slot used today. For a day number
  // T, 10T + 2 gives 2, while the previous day number's 10(T - 1) + 1 leaves T - 9, which is
  // neither slot and counts as a fresh day.
  int count = platform::Prefs::GetInt("LastTicketNotificationId", 0) % today;
  const engine::DateTime now = engine::Clock::Now();
  const engine::DateTime last = PlayerPrefsExtension::GetDateTime("LastTicketNotificationTriggerTime", now);
  // A reminder counts as shown once its stored fire time lies earlier today; one still ahead has
  // not used up its slot.
  const bool lastShown = last.ToYyyyMMddInt() == today && last < now;
  // Gives back the slot of a reminder that has not fired. With slot 2 still pending, count drops
  // to 1 and slot 2 is scheduled again under the same id.
  if ((count == 1 || count == 2) && !lastShown) --count;
  if (count == 2) {
    engine::Debug::Log("Notifications - Tickets - Already showed 2 today, not scheduling another. ");
    return;
  }
  SetupTicketNotification(today * 10 + (count == 1 ? 2 : 1));
}

void AppNotifications::SetupTicketNotification(int id) {
  const std::string title = Title("life_refilled_notification_text");
  PlayerManager* economy = PlayerManager::instance.get();
  const int hearts = economy ? std::clamp(economy->GetHearts(), 0, kMaxHearts) : kMaxHearts;
  // Kept at zero or above because the clamp below needs an upper bound no smaller than its lower
  // one.
  const int period = std::max(0, economy ? economy->Data().NextHeartDuration() : 0);
  // The hearts are full when the current heart's period ends and the rest have run after it:
  // the time already run on the current heart counts.
  const engine::DateTime utcNow = engine::Clock::UtcNow();
  // The stored heart time is used as the start of the running period. Without a stored timer the
  // period is taken to start now, so a full one remains.
  const engine::DateTime periodStart = economy && platform::Prefs::HasKey(PlayerManager::heartTimerKey)
                                           ? economy->Data().NextHeartTime()
                                           : utcNow;
  const double left =
      std::clamp((periodStart.AddSeconds(period) - utcNow).TotalSeconds(), 0.0, static_cast<double>(period));
  // The heart now refilling is covered by left, hence the extra - 1. With two hearts missing, a
  // period of 1800 s and 600 s already run, left is 1200 and the reminder comes after 1200 + 1800
  // = 3000 s.
  const double missingAfterCurrent = std::max(0, kMaxHearts - hearts - 1);
  const engine::DateTime when = engine::Clock::Now().AddSeconds(left + period * missingAfterCurrent);
  SetupNotification(id, title, kLivesText, when, 0, kChannel);
  // Stored for the next SetupTicketNotifications call, which works out from both values which slot
  // is free.
  platform::Prefs::SetInt("LastTicketNotificationId", id);
  PlayerPrefsExtension::SetDateTime("LastTicketNotificationTriggerTime", when);
  platform::Prefs::Save();
}

void AppNotifications::SetupNotification(int id, const std::string& title, const std::string& text,
                                         engine::DateTime when, int badge, const std::string& channel) {
  platform::ScheduledNotification notification;
  notification.Id = id;
  notification.Title = title;
  notification.Text = text;
  notification.FireTime = when;
  notification.Badge = badge;
  notification.AutoCancel = true;
  notification.ChannelId = channel;
  if (!platform::Notifications::Schedule(notification)) {
    engine::Debug::LogWarning("Notifications - " + std::to_string(id) + " refused on channel '" + channel +
                              "'");
    return;
  }
  const std::string what =
      badge != 0 ? "badge=" + std::to_string(badge) : "title='" + title + "' and text='" + text;
  engine::Debug::Log("Notifications - setup for " + std::to_string(id) + " at " +
                     engine::Clock::Now().ToStoredString() + " for " + when.ToStoredString() + " with " +
                     what + "'");
}

void AppNotifications::ClearAllNotifications() {
  platform::Notifications::CancelAll();
  engine::Debug::Log("Notifications - All notifications cleared!");
}

// Cancels just this id; the stored record of the last hearts reminder stays as it is.
void AppNotifications::ClearNotification(int id) {
  platform::Notifications::Cancel(id);
  engine::Debug::Log("Notifications - " + std::to_string(id) + " cancelled.");
}

namespace {
// The reset drops the settings screen's callback, so it cannot be called after the state it
// captured is gone.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("AppNotifications", [] { AppNotifications::updateSettingsGui = nullptr; });
}  // namespace

}  // namespace game
