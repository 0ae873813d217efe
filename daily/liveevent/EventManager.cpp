/*
 * Downloads a live event's definition and header picture, enrols the player, counts the words won
 * and records how the event ends. Two records drive it: liveEventData is what the server offers,
 * while liveEventProgress is the player's own run with a copy of the definition taken at
 * enrolment, so the two can differ. Changes to the progress are written back to PlayerData as
 * text. Downloads run as coroutines, so callers can find no definition or header at first and have
 * to ask again. Stored progress must be loaded with ConvertStringToProgressData before the
 * progress methods can work on it.
 */
#include "daily/liveevent/EventManager.h"

#include <algorithm>
#include <climits>
#include <regex>

#include "app/economy/PlayerData.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/AppManager.h"
#include "daily/calendar/DailyPlayer.h"
#include "daily/liveevent/WordCollectionPopup.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Sprite.h"
#include "platform/device/DataFiles.h"
#include "platform/device/Jpeg.h"
#include "platform/device/Png.h"
#include "platform/files/OutsideText.h"
#include "platform/http/WebRequest.h"

namespace game {

engine::Ref<EventManager> EventManager::i;
std::function<void()> EventManager::disableIcon;

namespace {

// A reset drops the callback along with the instance, or an expiry could call into a home screen
// that is gone.
const bool kRegistered = engine::StaticState::Register("EventManager", [] {
  EventManager::i = {};
  EventManager::disableIcon = nullptr;
});

void Log(const std::string& line) { engine::Debug::Log("EventManager - " + line); }
void Warn(const std::string& line) { engine::Debug::LogWarning("EventManager - " + line); }

std::string HeaderPath(const std::string& name) {
  return std::string(EventManager::kHeaderFolder) + "/" + name;
}

// An unreadable end time becomes the earliest possible date, which CheckIfInProgress then treats
// as already past.
engine::DateTime ReadEndTime(const std::string& text) {
  return engine::DateTime::ParseStored(text).value_or(engine::DateTime::MinValue());
}

}  // namespace

// ---- Creation ----

void EventManager::Register() {
  // The listener runs on each scene load but creates nothing while i is set.
  engine::SceneManager::AddSceneLoadedListener([](engine::Scene&, engine::LoadSceneMode) {
    if (!i) Create();
  });
}

// Awake, not this method, sets i.
EventManager* EventManager::Create() {
  if (EventManager* existing = i.get()) return existing;
  engine::GameObject* holder = engine::CreateObject("EventManager", nullptr);
  engine::DontDestroyOnLoad(holder);
  return holder->AddComponent<EventManager>();
}

void EventManager::Awake() {
  // A second instance removes its own holder and returns before the download, so the first one
  // keeps its state.
  if (i && i.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  i = this;
  TryDownloadEventData();
}

void EventManager::OnDestroy() {
  // A discarded duplicate must not clear the reference to the instance in use.
  if (i.get() == this) i = {};
}

// ---- Definition ----

void EventManager::TryDownloadEventData() { StartCoroutine(DownloadEventData()); }

// A failed request only logs. While liveEventData is still empty, the next GetLiveData or
// DoCheckIfLiveEventIsActive starts another attempt.
engine::Routine EventManager::DownloadEventData() {
  platform::HttpRequestOptions options;
  options.url = platform::WebRequest::HostUrl(kHostName, kDefinitionPath);
  options.timeoutSeconds = kRequestSeconds;
  options.maxBodyBytes = LiveEventData::kMaxTextBytes;
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Send(options);
  co_await request;
  switch (request->result()) {
    case platform::WebResult::Success:
      ConvertStringToData(request->text());
      break;
    case platform::WebResult::ConnectionError:
      Warn("CONNECTION ERRROR");
      break;
    case platform::WebResult::ProtocolError:
      Warn("PROTOCOL ERROR");
      break;
    default:
      Warn("DATA PROCESSING ERROR");
      break;
  }
}

// The definition is replaced only after the whole body has parsed; a refused answer, or one
// without an event, leaves an earlier definition in place.
void EventManager::ConvertStringToData(const std::string& body) {
  // No "{": the service has no event now.
  if (body.find('{') == std::string::npos) return;
  std::string why;
  std::optional<LiveEventData> data = LiveEventData::FromText(body, &why);
  if (!data) {
    Warn("the event definition is refused (" + platform::OutsideText::ForLog(why, 120) +
         "): " + platform::OutsideText::ForLog(body, 80));
    return;
  }
  liveEventData = std::move(data);
  StartImageLoad(liveEventData->op_header_image_url, false);
}

// The pointer reaches into liveEventData, so what it shows changes when a new definition is
// stored. Copy what must stay fixed, as EnrollFrom does.
const LiveEventData* EventManager::GetLiveData() {
  if (!liveEventData) TryDownloadEventData();
  return liveEventData ? &*liveEventData : nullptr;
}

// ---- Header picture ----

std::optional<std::string> EventManager::HeaderFileName(const std::string& url) {
  // Query and fragment go first, so a slash or a dot inside them cannot affect the name:
  // "/a/b.png?x=/c" gives "b.png".
  std::string path = url.substr(0, url.find_first_of("?#"));
  // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is taken
  // as the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  static const std::regex kName("^[A-Za-z0-9_-]{1,95}\\.(png|jpg|jpeg)$", std::regex::icase);
  // The length test runs before the regex, which therefore never sees a long segment. The two
  // limits agree: 95 characters plus ".jpeg" make 100.
  if (name.size() > 100 || !std::regex_match(name, kName)) return std::nullopt;
  return name;
}

void EventManager::StartImageLoad(const std::string& url, bool redownload) {
  StartCoroutine(DownloadEventImage(url, redownload));
}

namespace {
// The picture as the web service sends it, PNG or JPEG whatever its name says, within the
// header's limits.
std::optional<platform::Image> DecodeHeader(const std::string& bytes, std::string* why) {
  // The content picks the decoder, so a JPEG served under a .png name still decodes.
  if (platform::Jpeg::LooksLikeJpeg(bytes))
    return platform::Jpeg::Decode(bytes, EventManager::kMaxImageSide, EventManager::kMaxImageSide, why);
  return platform::Png::Decode(bytes, EventManager::kMaxImageSide, EventManager::kMaxImageSide, why);
}
}  // namespace

std::shared_ptr<engine::Sprite> EventManager::CachedHeader(const std::string& name) {
  const std::string file = HeaderPath(name);
  if (!platform::DataFiles::Exists(file)) return nullptr;
  const std::optional<std::string> bytes = platform::DataFiles::ReadAllBytes(file);
  // Only PNG is tried, because SaveHeader writes PNG even under a .jpg name. The decoded pixels
  // are dropped: this is a check that the file is a whole picture within the size limits before
  // the sprite is made from its path.
  if (!bytes || !platform::Png::Decode(*bytes, kMaxImageSide, kMaxImageSide)) return nullptr;
  const std::optional<std::string> path = platform::DataFiles::PathOf(file);
  return path ? engine::Sprite::FromFile(*path) : nullptr;
}

// The address is taken by value because the routine goes on after StartImageLoad has returned,
// when the caller's string may have changed or gone.
engine::Routine EventManager::DownloadEventImage(std::string url, bool redownload) {
  if (url.empty()) co_return;
  const std::optional<std::string> name = HeaderFileName(url);
  if (!name) {
    Warn("the header picture's address names no picture file: " + platform::OutsideText::ForLog(url, 120));
    co_return;
  }
  // With redownload set the cache is passed over and the picture is fetched again.
  if (!redownload && CachedHeader(*name)) {
    // VerifyHeaderImage looks at the player's own event, so a picture found in the cache waits
    // here until player data exists.
    co_await engine::WaitUntil{[] { return DailyPlayer::Current() != nullptr; }};
    VerifyHeaderImage(*name);
    co_return;
  }
  // This test comes after the cache lookup, so it matters only when a request would really be
  // sent.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Warn("the header picture's address is no web address: " + platform::OutsideText::ForLog(url, 120));
    co_return;
  }
  Log("NO IMAGE, downloading");
  platform::HttpRequestOptions options;
  options.url = url;
  options.timeoutSeconds = kRequestSeconds;
  options.maxBodyBytes = kMaxImageBytes;
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Send(options);
  co_await request;
  if (request->result() != platform::WebResult::Success) {
    Warn(std::string("the header picture did not come: ") + platform::ToString(request->result()));
    co_return;
  }
  SaveHeader(url, request->bytes());
  Log("SAVING");
}

void EventManager::SaveHeader(const std::string& url, const std::string& bytes) {
  const std::optional<std::string> name = HeaderFileName(url);
  std::string why;
  const std::optional<platform::Image> image = DecodeHeader(bytes, &why);
  // Both the name and the picture must hold before anything is written, so a bad download leaves
  // the cached file untouched.
  if (!name || !image) {
    Warn("SaveHeader - Texture Null (" + platform::OutsideText::ForLog(why, 80) + ")");
    return;
  }
  // Stored as the picture decoded and written again: nothing else of the download is kept.
  const std::optional<std::string> png = platform::Png::Encode(*image);
  if (!png) {
    Warn("SaveHeader - Texture Null (the picture does not encode)");
    return;
  }
  Log("WRITING ALL THE BYTES!");
  if (!platform::DataFiles::WriteAllBytes(HeaderPath(*name), *png)) {
    Warn("the header picture could not be written");
    return;
  }
  // The new picture is not shown directly, since a running event of the player's may call for a
  // different one.
  VerifyHeaderImage(*name);
}

// Picks the picture to show and loads it from the cache into downloadedHeader. The given name is
// only the default: the picture of the player's running event takes precedence.
void EventManager::VerifyHeaderImage(const std::string& name) {
  std::string chosen = name;
  PlayerData* player = DailyPlayer::Current();
  // CheckIfInProgress can expire the event as a side effect. When it returns true
  // liveEventProgress is set, which the next lines rely on.
  if (player && !player->CurrentEventData().empty() && CheckIfInProgress()) {
    // While the player's event runs, its own picture shows, whatever the server defines now.
    const std::string& ownUrl = liveEventProgress->CurrentEventData.op_header_image_url;
    const std::optional<std::string> own = HeaderFileName(ownUrl);
    if (own && *own != name) {
      Log("the event in progress shows its own picture " + *own);
      if (!CachedHeader(*own)) {
        // That download ends in this method again with name equal to the event's own picture, so
        // the branch is not entered a second time and no loop arises.
        StartImageLoad(ownUrl, true);
        return;
      }
      chosen = *own;
    }
  }
  std::shared_ptr<engine::Sprite> sprite = CachedHeader(chosen);
  // Without a usable cached file, a header set earlier stays.
  if (!sprite) return;
  sprite->pivot = {0.5f, 0.5f};
  downloadedHeader = std::move(sprite);
}

// ---- Eligibility and the running window ----

std::optional<engine::DateTime> EventManager::ReadDay(const std::string& text) {
  // Fixes the shape to ten characters with dashes at 4 and 7, so the digit positions read below
  // are in bounds.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](size_t from, size_t length) -> std::optional<int> {
    const std::string_view part = std::string_view(text).substr(from, length);
    // Checked before parsing so that a part with a sign or a space, such as "-1", is refused.
    if (part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return engine::ParseInteger<int>(part);
  };
  const auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  if (!year || !month || !day || !engine::DateTime::IsValidDate(*year, *month, *day)) return std::nullopt;
  return engine::DateTime(*year, *month, *day, 0, 0, 0, 0, engine::DateTimeKind::Local);
}

bool EventManager::IsRunning(const LiveEventData& data, engine::DateTime nowLocal) {
  // An unreadable start day sets no lower limit, while an unreadable end day gives an end in the
  // distant past, so the event does not run.
  const engine::DateTime start = ReadDay(data.start_date).value_or(engine::DateTime::MinValue());
  const std::optional<engine::DateTime> last = ReadDay(data.end_date);
  // The last day counts in full: an end_date of "2023-03-10" ends the event at midnight as March
  // 11 begins.
  const engine::DateTime end = last ? last->AddDays(1) : engine::DateTime::MinValue();
  return nowLocal > start && nowLocal < end;
}

bool EventManager::IsEligible(const LiveEventData& data, int level, int levelCount) {
  const std::optional<int> lowest = engine::ParseInteger<int>(data.startingLevelEligible);
  const std::optional<int> fromLast = engine::ParseInteger<int>(data.fromLastLevelEligible);
  if (!lowest || !fromLast) return false;
  // Widened to long long so that a very large or negative setting cannot overflow. With 1000
  // levels and a fromLast of 50, stop is 950: level 949 may join, 950 may not.
  const long long stop = static_cast<long long>(levelCount) - *fromLast;
  return level >= *lowest && level < stop;
}

// Checks in turn the definition, the player's level, the header picture and the dates. A missing
// definition or header starts its download and answers false, so the caller has to ask again
// later.
bool EventManager::DoCheckIfLiveEventIsActive() {
  if (!liveEventData) {
    Log("no event definition");
    TryDownloadEventData();
    return false;
  }
  const LiveEventData& data = *liveEventData;
  Log("event " + std::to_string(data.op_id) + " " + platform::OutsideText::ForLog(data.op_name, 60) +
      " from " + platform::OutsideText::ForLog(data.start_date, 12) + " to " +
      platform::OutsideText::ForLog(data.end_date, 12));
  PlayerData* player = DailyPlayer::Current();
  if (!player || !IsEligible(data, player->CurrentLevel(), AppManager::levelCount)) return false;
  // The event is not offered without its picture. The load is started only for a player who is
  // eligible.
  if (!downloadedHeader) {
    StartImageLoad(data.op_header_image_url, false);
    return false;
  }
  if (IsRunning(data, engine::Clock::Now())) {
    Log("TRUE!!");
    return true;
  }
  Log("FALSE?");
  return false;
}

// False when either record is absent, so true also tells the caller that both exist.
bool EventManager::DoCheckForMatchingIds() const {
  return liveEventData && liveEventProgress && liveEventProgress->OpId == liveEventData->op_id;
}

// ---- Enrolment and progress ----

namespace {

LiveEventProgress EnrollFrom(const LiveEventData& data) {
  LiveEventProgress progress;
  progress.OpId = data.op_id;
  progress.MaxProgress = data.word_count;
  progress.Status = LiveEventProgress::kInProgress;
  // The whole definition is copied, so reward, length and picture stay as they were at enrolment
  // when the server moves on to another event.
  progress.CurrentEventData = data;
  return progress;
}

}  // namespace

LiveEventProgress EventManager::EnrollPlayer() {
  LiveEventProgress progress = liveEventData ? EnrollFrom(*liveEventData) : LiveEventProgress{};
  // The player's time runs from enrolment, not from the event's dates: length_hours of 48 gives an
  // end two days from now, even past end_date.
  const engine::DateTime expires = engine::Clock::Now().AddHours(progress.CurrentEventData.length_hours);
  progress.EndTime = expires.ToStoredString();
  engine::Debug::LogWarning("EnrollPlayer expireDate: " + expires.ToStoredString());
  engine::Debug::LogWarning("NEW END " + progress.EndTime);
  // Must be set before SaveProgress, which writes the member and not the local copy.
  liveEventProgress = progress;
  isUserEnrolled = true;
  SaveProgress();
  AppAnalytics::LogFirebaseEvent("liveop_enroll_wordCollection",
                                 AppAnalytics::TextParameters{{"liveop_id", std::to_string(progress.OpId)},
                                                              {"liveop_end_time", progress.EndTime}},
                                 true);
  return progress;
}

void EventManager::ConvertStringToProgressData() {
  // Progress in memory is newer than or equal to the stored text, so it is never overwritten by a
  // later call.
  if (liveEventProgress) return;
  PlayerData* player = DailyPlayer::Current();
  const std::string text = player ? player->CurrentEventData() : std::string();
  if (text.empty()) return;
  std::string why;
  std::optional<LiveEventProgress> progress = LiveEventProgress::FromText(text, &why);
  if (!progress) {
    Warn("the stored progress does not read (" + platform::OutsideText::ForLog(why, 120) + ")");
    return;
  }
  liveEventProgress = std::move(progress);
  // The enrolled event's own picture is requested, which may differ from the one in the server's
  // definition.
  StartImageLoad(liveEventProgress->CurrentEventData.op_header_image_url, false);
}

const LiveEventProgress* EventManager::GetProgressData() const {
  return liveEventProgress ? &*liveEventProgress : nullptr;
}

std::string EventManager::GetInProgressExpirationTime() const {
  return liveEventProgress ? liveEventProgress->EndTime : std::string();
}

int EventManager::GetInProgressId() const { return liveEventProgress ? liveEventProgress->OpId : 0; }

// More than a query: once the end time has passed, it reports the loss, saves the expired status,
// clears the pending words and hides the home icon. Later calls stop at the status test, so this
// happens once per event.
bool EventManager::CheckIfInProgress() {
  if (!liveEventProgress || liveEventProgress->Status != LiveEventProgress::kInProgress) return false;
  // The end moment itself still counts as running.
  if (engine::Clock::Now() <= ReadEndTime(liveEventProgress->EndTime)) return true;
  // Has to come before SetStatus, because HandleAnalyticCall reports nothing once the status is no
  // longer in progress.
  HandleAnalyticCall("loss");
  SetStatus(LiveEventProgress::kExpired);
  collectFlowActive = false;
  newProgressNum = 0;
  oldProgressNum = -1;
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene && scene->name == "Home" && disableIcon) disableIcon();
  return false;
}

// Keeps the count from before and after the level for display: with 40 words stored and 7 added,
// old is 40 and new is 47. Reaching MaxProgress does not change the status here; callers ask
// DidPlayerCompleteEvent.
void EventManager::UpdateProgressData(int wordsToAdd) {
  if (!liveEventProgress || liveEventProgress->Status != LiveEventProgress::kInProgress) return;
  LiveEventProgress& progress = *liveEventProgress;
  oldProgressNum = progress.CurrentProgress;
  // Negative input counts as zero, and the sum is formed in long long so it can be capped at
  // INT_MAX without overflowing.
  const long long sum = static_cast<long long>(progress.CurrentProgress) + std::max(0, wordsToAdd);
  progress.CurrentProgress = static_cast<int>(std::min<long long>(sum, INT_MAX));
  newProgressNum = progress.CurrentProgress;
  // The level counts even when it added no words.
  if (progress.LevelCount < INT_MAX) progress.LevelCount += 1;
  SaveProgress();
}

// With nothing pending (-1) the stored progress stands in for the old value.
int EventManager::GetOldProgress() const {
  if (oldProgressNum >= 0) return oldProgressNum;
  return liveEventProgress ? liveEventProgress->CurrentProgress : 0;
}

// A fraction that is not capped: 47 of 100 words gives 0.47, 120 of 100 gives 1.2. The maximum is
// tested first to avoid dividing by zero.
float EventManager::GetNewPercentFill() const {
  const int max = liveEventProgress ? liveEventProgress->MaxProgress : 0;
  return max > 0 ? static_cast<float>(newProgressNum) / static_cast<float>(max) : 0.f;
}

bool EventManager::DidPlayerCompleteEvent() const {
  return liveEventProgress && liveEventProgress->CurrentProgress >= liveEventProgress->MaxProgress;
}

int EventManager::GetCoinReward() const {
  return liveEventProgress ? liveEventProgress->CurrentEventData.coin_reward : 0;
}

// ---- The end ----

void EventManager::SetStatus(const std::string& status) {
  Log("STATUS " + status);
  // Cleared before the null test, so the enrolment flag falls even when no progress is loaded.
  if (status != LiveEventProgress::kInProgress) isUserEnrolled = false;
  if (!liveEventProgress) return;
  liveEventProgress->Status = status;
  SaveProgress();
}

void EventManager::HandleAnalyticCall(const std::string& result) {
  // Callers must report the result before they change the status, or this test drops the event.
  if (!liveEventProgress || liveEventProgress->Status != LiveEventProgress::kInProgress) return;
  const LiveEventProgress& progress = *liveEventProgress;
  const int lengthMinutes = progress.CurrentEventData.length_hours * 60;
  AppAnalytics::TextParameters parameters{{"liveop_id", std::to_string(progress.OpId)},
                                          {"liveop_result", result}};
  // A loss means the full time was used, so the event's whole length is reported.
  if (result == "loss") {
    parameters.emplace_back("liveop_completionTime", std::to_string(lengthMinutes));
  } else if (result == "win") {
    engine::Debug::LogWarning("HandleAnalyticCall liveEventProgress.EndTime: " + progress.EndTime);
    // Time used is the length minus what is left: 48 hours are 2880 minutes, and with 600 left the
    // win took 2280.
    const int64_t minutesLeft = (ReadEndTime(progress.EndTime).Ticks() - engine::Clock::Now().Ticks()) /
                                engine::TimeSpan::TicksPerMinute;
    parameters.emplace_back("liveop_completionTime", std::to_string(lengthMinutes - minutesLeft));
    parameters.emplace_back("levelCount", std::to_string(progress.LevelCount));
  }
  parameters.emplace_back("word_count", std::to_string(progress.CurrentProgress));
  parameters.emplace_back("liveop_end_time", progress.EndTime);
  AppAnalytics::LogFirebaseEvent("liveop_end_wordCollection", parameters, true);
}

void EventManager::SaveProgress() {
  if (!liveEventProgress) return;
  // Without player data the change stays in memory only, and a later save can still write it.
  if (PlayerData* player = DailyPlayer::Current()) {
    player->SetCurrentEventData(liveEventProgress->ToText());
  } else {
    Warn("no player data to keep the progress in");
  }
}

// Both conditions are needed: the win status stays after the grant, and only PrizeClaimed tells a
// paid win from an unpaid one.
bool EventManager::HasUnclaimedPrize() const {
  return liveEventProgress && liveEventProgress->Status == LiveEventProgress::kWin &&
         !liveEventProgress->PrizeClaimed;
}

void EventManager::MarkPrizeClaimed() {
  if (!liveEventProgress) return;
  liveEventProgress->PrizeClaimed = true;
  // Uses SetAwardCurrentEventData in place of SaveProgress, so the claimed mark travels with the
  // award.
  if (PlayerData* player = DailyPlayer::Current())
    player->SetAwardCurrentEventData(liveEventProgress->ToText());
}

// Clears only the pending display values and the flow flag; the event's record and its saved text
// are not touched.
void EventManager::ResetProgress() {
  oldProgressNum = -1;
  newProgressNum = 0;
  collectFlowActive = false;
}

// ---- The words popup ----

void EventManager::DisplayGreatPopup(std::function<void()> callback) {
  StartCoroutine(ShowGreatPopup(std::move(callback)));
}

engine::Routine EventManager::ShowGreatPopup(std::function<void()> callback) {
  // The flow flag is read after the wait, since it may change during that half second.
  co_await engine::WaitForSeconds{0.5f};
  // The flow ended meanwhile (the home screen was left): nothing to show.
  if (!collectFlowActive) co_return;
  // Takes down an earlier popup first, as wordCollectionPopup can track only one.
  RemoveGreatPopup();
  WordCollectionPopup* popup = WordCollectionPopup::Create();
  if (!popup) co_return;
  // Stored before the popup is shown, so RemoveGreatPopup can reach it from then on.
  wordCollectionPopup = popup;
  popup->DisplayGreatPopup(std::move(callback));
  if (engine::GameObject* panel = popup->greatEventPopup.get())
    engine::Tweens::Scale(panel, {1.25f, 1.25f, 1.25f}, 0.5f).SetEase(engine::Ease::Punch);
}

void EventManager::RemoveGreatPopup() {
  if (WordCollectionPopup* popup = wordCollectionPopup.get()) popup->DestroyThis();
  wordCollectionPopup = {};
}

// ---- Test scene ----

void EventManager::UpdateEventDataFromTest(const std::string& json) {
  std::string why;
  // Goes through the same parser as a server answer but starts no picture load;
  // DoCheckIfLiveEventIsActive does that when no header is present.
  std::optional<LiveEventData> data = LiveEventData::FromText(json, &why);
  if (!data) {
    Warn("the test definition is refused (" + platform::OutsideText::ForLog(why, 120) + ")");
    return;
  }
  liveEventData = std::move(data);
}

void EventManager::UpdateProgressEventDataFromTest(LiveEventProgress record) {
  if (!liveEventProgress) return;
  // The current definition is carried over, so the test record changes only the progress fields
  // and whatever definition it brings is ignored.
  record.CurrentEventData = liveEventProgress->CurrentEventData;
  liveEventProgress = std::move(record);
  SaveProgress();
}

}  // namespace game
