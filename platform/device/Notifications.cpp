/*
 * Keeps channels, scheduled notifications and the permission in one in-memory record backed by a
 * JSON file; nothing here fires a notification when its time comes. Methods that use this data
 * take noteMutex and call LoadLocked, which reads the file on first use. Changes to channels or
 * the schedule write the whole record back before returning. Permission requests are completed
 * later by a main-thread task, and so are the review requests, whose launch counter shares the
 * mutex.
 */
#include "platform/device/Notifications.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {

// The state behind Notifications. The members loaded and answer live only in memory and are not
// written to the file.
struct Record {
  bool loaded = false;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  PermissionStatus permission = PermissionStatus::NotRequested;
  PermissionStatus answer = PermissionStatus::Allowed;
};
std::mutex noteMutex;
Record record;
int reviewLaunches = 0;

// Reads the shared record, so the caller must hold noteMutex. LoadLocked looks up the same keys
// with at(), so a key renamed here must be renamed there too, and older files would then fail to
// load.
nlohmann::ordered_json ToJson() {
  nlohmann::ordered_json j;
  j["permission"] = static_cast<int>(record.permission);
  // Made as an array up front so that an empty list is still written as [].
  j["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : record.channels) {
    j["channels"].push_back({{"id", c.Id},
                             {"name", c.Name},
                             {"description", c.Description},
                             {"importance", static_cast<int>(c.Importance)},
                             {"badge", c.ShowsBadge},
                             {"bypassDoNotDisturb", c.BypassDoNotDisturb},
                             {"lights", c.Lights},
                             {"vibration", c.Vibration},
                             {"lockScreenVisibility", c.LockScreenVisibility}});
  }
  j["scheduled"] = nlohmann::ordered_json::array();
  for (const auto& n : record.scheduled) {
    j["scheduled"].push_back({{"id", n.Id},
                              {"title", n.Title},
                              {"text", n.Text},
                              {"fireTime", n.FireTime.ToStoredString()},
                              {"fireTimeTicks", n.FireTime.Ticks()},
                              {"badge", n.Badge},
                              {"autoCancel", n.AutoCancel},
                              {"channel", n.ChannelId}});
  }
  return j;
}

// The caller must hold noteMutex. A failed write is only logged, and the change stays in memory.
void SaveLocked() {
  if (!FileIo::WriteAtomic(Notifications::RecordPath(), ToJson().dump(2)))
    engine::Debug::LogWarning("Notifications - cannot write the record");
}

// Fills the record once, with noteMutex already held by the caller.
void LoadLocked() {
  if (record.loaded) return;
  // Set before reading, so an absent or unreadable file is not tried again, or logged again, on
  // each call.
  record.loaded = true;
  std::string why;
  auto parsed = OutsideText::ReadJsonFile(Notifications::RecordPath(), &why, {std::size_t{1} << 20, 8});
  // No result and no reason means there is nothing to load, so the defaults stand.
  if (!parsed && why.empty()) return;
  try {
    // Throwing sends a file that could not be read down the same path as one with missing keys or
    // wrong types.
    if (!parsed) throw std::runtime_error(why);
    const nlohmann::json& j = *parsed;
    // Built aside and moved in at the end, so an exception halfway leaves no half-loaded record.
    Record r;
    int p = j.at("permission").get<int>();
    // Only values that match an enumerator are cast: 1 becomes Allowed, while 7 or -1 becomes
    // NotRequested.
    r.permission = p >= 0 && p <= 5 ? static_cast<PermissionStatus>(p) : PermissionStatus::NotRequested;
    for (const auto& c : j.at("channels")) {
      r.channels.push_back({c.at("id"), c.at("name"), c.at("description"),
                            static_cast<NotificationImportance>(c.at("importance").get<int>()), c.at("badge"),
                            c.at("bypassDoNotDisturb"), c.at("lights"), c.at("vibration"),
                            c.at("lockScreenVisibility")});
    }
    for (const auto& n : j.at("scheduled")) {
      r.scheduled.push_back(
          {n.at("id"), n.at("title"), n.at("text"),
           engine::DateTime(n.at("fireTimeTicks").get<int64_t>(), engine::DateTimeKind::Local), n.at("badge"),
           n.at("autoCancel"), n.at("channel")});
    }
    // Without this the move below would set loaded back to false, and the next call would read the
    // file again over the state in memory.
    r.loaded = true;
    // The answer is not in the file, so one set before the first load has to be carried over.
    r.answer = record.answer;
    record = std::move(r);
  } catch (const std::exception&) {
    engine::Debug::LogError(
        "Notifications - the notification record is unreadable; starting with none scheduled");
  }
}

}  // namespace

const char* ToString(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::NotRequested:
      return "NotRequested";
    case PermissionStatus::Allowed:
      return "Allowed";
    case PermissionStatus::Denied:
      return "Denied";
    case PermissionStatus::DeniedForGood:
      return "DeniedForGood";
    case PermissionStatus::Pending:
      return "Pending";
    case PermissionStatus::Blocked:
      return "Blocked";
  }
  return "NotRequested";
}

std::string Notifications::RecordPath() { return BackendApp::DataDirectory() + "/notifications.json"; }

// An existing channel with the same id is overwritten in place and keeps its position; a new one
// goes to the end.
void Notifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard l(noteMutex);
  LoadLocked();
  auto it = std::find_if(record.channels.begin(), record.channels.end(),
                         [&](const auto& c) { return c.Id == channel.Id; });
  if (it != record.channels.end())
    *it = channel;
  else
    record.channels.push_back(channel);
  SaveLocked();
}

std::vector<NotificationChannel> Notifications::Channels() {
  std::lock_guard l(noteMutex);
  LoadLocked();
  return record.channels;
}

// The channel must be registered first. With an unknown one the method returns before the schedule
// is touched or saved.
bool Notifications::Schedule(const ScheduledNotification& notification) {
  std::lock_guard l(noteMutex);
  LoadLocked();
  bool known = std::any_of(record.channels.begin(), record.channels.end(),
                           [&](const auto& c) { return c.Id == notification.ChannelId; });
  if (!known) {
    engine::Debug::LogWarning("Notifications - no channel \"" + notification.ChannelId + "\"; notification " +
                              std::to_string(notification.Id) + " not scheduled");
    return false;
  }
  auto& s = record.scheduled;
  // Removing and then appending moves a replaced notification to the end: with ids 1, 2, 3,
  // scheduling 2 again gives 1, 3, 2.
  s.erase(std::remove_if(s.begin(), s.end(), [&](const auto& n) { return n.Id == notification.Id; }),
          s.end());
  s.push_back(notification);
  SaveLocked();
  return true;
}

// An id that is not scheduled removes nothing, but the record is still written.
void Notifications::Cancel(int id) {
  std::lock_guard l(noteMutex);
  LoadLocked();
  auto& s = record.scheduled;
  s.erase(std::remove_if(s.begin(), s.end(), [&](const auto& n) { return n.Id == id; }), s.end());
  SaveLocked();
}

void Notifications::CancelAll() {
  std::lock_guard l(noteMutex);
  LoadLocked();
  record.scheduled.clear();
  SaveLocked();
}

std::vector<ScheduledNotification> Notifications::Scheduled() {
  std::lock_guard l(noteMutex);
  LoadLocked();
  return record.scheduled;
}

PermissionStatus Notifications::GetPermissionStatus() {
  std::lock_guard l(noteMutex);
  LoadLocked();
  return record.permission;
}

// Returns at once with a request that a main-thread task completes. NotRequested, Denied and
// Pending lead to asking; the other states are final. Enqueue is called with noteMutex held and
// the task below locks it too, so this relies on the task running later, not inside Enqueue.
std::shared_ptr<PermissionRequest> Notifications::RequestPermission() {
  auto request = std::make_shared<PermissionRequest>();
  std::lock_guard l(noteMutex);
  LoadLocked();
  // Once decided, the system answers a new request with the decision it has.
  if (record.permission == PermissionStatus::Allowed ||
      record.permission == PermissionStatus::DeniedForGood ||
      record.permission == PermissionStatus::Blocked) {
    request->Status = record.permission;
    engine::MainThread::Enqueue([request] { request->Complete(); });
    return request;
  }
  record.permission = PermissionStatus::Pending;
  engine::MainThread::Enqueue([request] {
    {
      std::lock_guard g(noteMutex);
      // The answer is read when the task runs, so a SetPermissionAnswer made between the request
      // and the task still counts.
      record.permission = record.answer;
      request->Status = record.answer;
      SaveLocked();
    }
    // Called after the inner lock has ended, so code that reacts to the completion can call
    // Notifications without a deadlock.
    request->Complete();
  });
  return request;
}

// Needs no load, since LoadLocked keeps the answer already in memory.
void Notifications::SetPermissionAnswer(PermissionStatus answer) {
  std::lock_guard l(noteMutex);
  record.answer = answer;
}

void Notifications::Reset() {
  std::lock_guard l(noteMutex);
  // The file is left alone. The fresh record has loaded false, so the next use reads it again, and
  // the answer goes back to Allowed.
  record = Record{};
  reviewLaunches = 0;
}

// Completes with Error left empty, which means success, and does not count as a launch.
std::shared_ptr<ReviewRequest> Review::RequestReviewFlow() {
  auto request = std::make_shared<ReviewRequest>();
  engine::MainThread::Enqueue([request] { request->Complete(); });
  return request;
}

std::shared_ptr<ReviewRequest> Review::LaunchReviewFlow() {
  auto request = std::make_shared<ReviewRequest>();
  {
    std::lock_guard l(noteMutex);
    // Counted at the call, so LaunchCount already includes this launch before the request
    // completes.
    ++reviewLaunches;
  }
  engine::Debug::Log("In-app review - the review card was shown");
  engine::MainThread::Enqueue([request] { request->Complete(); });
  return request;
}

int Review::LaunchCount() {
  std::lock_guard l(noteMutex);
  return reviewLaunches;
}

void Review::Reset() {
  std::lock_guard l(noteMutex);
  reviewLaunches = 0;
}

namespace {
[[maybe_unused]] const bool kNotificationsReset =
    engine::StaticState::Register("Notifications", [] { Notifications::Reset(); });
[[maybe_unused]] const bool kReviewReset = engine::StaticState::Register("Review", [] { Review::Reset(); });
}  // namespace

}  // namespace platform
