/*
 * Finds levels by address and works out chapters from the location list. A load first asks
 * OverrideFor, which reads the remote overrides once, checks the app version once and returns a
 * fitting copy; otherwise LoadShipped reads the asset and answers later. The overrides and their
 * status are shared static state, and the status is only meaningful for the overrides it was
 * worked out from. The chapter methods feed the current level and the last shown location into
 * StartOfChapter and NextChapter, which must agree on which chapter the player is in.
 */
#include "level/game/LevelHandler.h"

#include <utility>

#include "app/records/ConfigJson.h"
#include "app/services/AppAnalytics.h"
#include "board/BoardLog.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "engine/core/StaticState.h"
#include "level/game/LevelCheck.h"
#include "level/game/LevelServices.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace game {

std::optional<LevelOverrides> LevelHandler::levelOverrides;
OverrideStatus LevelHandler::overrideStatus = OverrideStatus::NotChecked;

namespace {

// Both values are cleared together: a status left at Allowed would let newly read overrides
// through without a version check.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("LevelHandler", [] {
  LevelHandler::levelOverrides.reset();
  LevelHandler::overrideStatus = OverrideStatus::NotChecked;
});

// A remote value holds a few levels: nothing bigger or deeper is read.
constexpr engine::JsonLimits kOverrideLimits{std::size_t{1} << 20, 16};
constexpr const char* kLevelPrefix = "level";

// An empty or unreadable remote value still leaves a record in place, so it is not fetched and
// parsed again at each load.
void EnsureOverrides() {
  if (LevelHandler::levelOverrides) return;
  LevelHandler::levelOverrides.emplace(AppAnalytics::GetFirebaseRCStrValue("LevelOverrides"));
}

// The number a level address names: "level12" is 12 (every "level" in it is taken out).
std::optional<int> NumberOf(const std::string& address) {
  std::string digits = address;
  // The search starts from the front again after each cut, so a prefix formed by the cut itself is
  // removed too: "levlevelel7" becomes "level7", then "7".
  for (std::size_t at = digits.find(kLevelPrefix); at != std::string::npos; at = digits.find(kLevelPrefix))
    digits.erase(at, std::char_traits<char>::length(kLevelPrefix));
  return engine::ParseInteger<int>(digits);
}

std::optional<std::vector<int>> VersionParts(const std::string& text) {
  std::vector<int> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = text.find('.', from);
    // The last part has no dot after it, so npos goes in as the length and takes the rest of the
    // text.
    const std::optional<int> part = engine::ParseInteger<int>(
        std::string_view(text).substr(from, dot == std::string::npos ? dot : dot - from));
    // Negative parts are refused because CompareVersions uses -1 to mark a part that is not there.
    if (!part || *part < 0) return std::nullopt;
    parts.push_back(*part);
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  // A single number such as "3" is not accepted as a version, and neither are five parts or more.
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

// The override of the address's level, when overrides are allowed: a copy.
std::optional<Level> OverrideFor(const std::string& levelLocation) {
  // This has to come first: the loop below dereferences levelOverrides, and a status that is
  // already set would skip the check that also fills it.
  EnsureOverrides();
  if (LevelHandler::overrideStatus == OverrideStatus::NotChecked) LevelHandler::CheckOverrideStatus();
  if (LevelHandler::overrideStatus != OverrideStatus::Allowed) return std::nullopt;
  const std::optional<int> number = NumberOf(levelLocation);
  if (!number) return std::nullopt;
  // The first entry with the number decides. Entries without a levelNumber are passed over, and a
  // later duplicate is not tried even when the first does not fit the board.
  for (const Level& level : LevelHandler::levelOverrides->levelOverrides) {
    if (level.levelNumber && *level.levelNumber == *number) {
      // An override that cannot be played must not hold its level hostage while it stands.
      if (const std::optional<std::string> why =
              CheckLevelFits(level, kSceneBoardRows, kSceneBoxesPerRow, false)) {
        engine::Debug::LogWarning("LevelHandler - the override of level " + std::to_string(*number) +
                                  " does not fit the board (" + *why + "); the shipped level is played");
        return std::nullopt;
      }
      engine::Debug::Log("LevelHandler - level " + std::to_string(*number) +
                         " comes from the remote overrides");
      return level;
    }
  }
  return std::nullopt;
}

// Reads a shipped level on a later frame; done gets the level or the reason there is none.
void LoadShipped(const std::string& levelLocation,
                 std::function<void(std::optional<Level>, const std::string& why)> done) {
  // The answer comes after this function has returned, so the lambda owns its copy of the address
  // and the moved callback instead of referring to the caller's.
  platform::Assets::LoadTextAsync(
      levelLocation, [levelLocation, done = std::move(done)](const platform::TextAssetLoad& load) {
        if (!load.succeeded) {
          done(std::nullopt, "there is no level at " + QuotedForLog(levelLocation));
          return;
        }
        std::string why;
        std::optional<Level> level = Level::FromJson(load.text, &why);
        done(std::move(level), why);
      });
}

}  // namespace

LevelOverrides::LevelOverrides(const std::string& overrideData) {
  // No remote text is the normal case without overrides, so nothing is logged. The minimum version
  // then stays empty, which CheckOverrideStatus turns into NotAllowed.
  if (overrideData.empty()) return;
  std::string why;
  const std::optional<engine::Json> json = engine::ParseJson(overrideData, &why, kOverrideLimits);
  if (!json || !json->is_object()) {
    engine::Debug::LogWarning("LevelHandler - the level overrides are not a JSON object" +
                              (why.empty() ? std::string() : " (" + why + ")"));
    return;
  }
  // A version that is missing or not a string stays empty, and the whole list is then refused at
  // the version check.
  if (auto it = json->find("minAppVersionRequired"); it != json->end() && it->is_string())
    minAppVersionRequired = it->get<std::string>();
  auto list = json->find("levelOverrides");
  if (list == json->end() || !list->is_array()) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Level::FromJson takes text, so each entry is written back to JSON before it is read as a
    // level.
    std::optional<Level> level = Level::FromJson((*list)[i].dump(), &why);
    if (!level) {
      engine::Debug::LogWarning("LevelHandler - level override " + std::to_string(i) + " is skipped: " + why);
      continue;
    }
    levelOverrides.push_back(std::move(*level));
  }
}

void LevelHandler::CheckForLevel(const std::string& levelId, std::function<void(bool)> callback) {
  const bool exists = platform::Assets::Exists(levelId);
  // The answer is already known here but still goes through the queue, so the callback does not
  // run inside this call.
  engine::MainThread::Enqueue([exists, callback = std::move(callback)] {
    if (callback) callback(exists);
  });
}

void LevelHandler::CheckForLevel(const std::string& levelId,
                                 std::function<void(const std::string&)> callback) {
  const std::string location = platform::Assets::PathOf(levelId, platform::AssetKind::Text).value_or("");
  engine::MainThread::Enqueue([location, callback = std::move(callback)] {
    if (callback) callback(location);
  });
}

void LevelHandler::CheckForLevel(const std::string& levelId,
                                 std::function<void(bool, const std::string&)> callback) {
  if (!platform::Assets::Exists(levelId)) {
    // A missing asset is answered through the queue as well, so the caller sees the same order of
    // events as with a real load.
    engine::MainThread::Enqueue([callback = std::move(callback)] {
      if (callback) callback(false, "");
    });
    return;
  }
  // The label of the shipped text, even when an override replaces the level.
  LoadShipped(levelId, [callback = std::move(callback)](std::optional<Level> level, const std::string&) {
    // True means that the asset exists. If its text then fails to read as a level, the answer is
    // still true, with an empty label.
    if (callback) callback(true, level ? level->levelPlayButtonLabel : std::string());
  });
}

void LevelHandler::LoadLevelData(const std::string& levelLocation,
                                 std::function<void(std::optional<Level>)> callback) {
  if (std::optional<Level> level = OverrideFor(levelLocation)) {
    if (callback) callback(std::move(level));
    return;
  }
  LoadShipped(levelLocation,
              [callback = std::move(callback)](std::optional<Level> level, const std::string& why) {
                // The reason is only logged here, since this callback has no place for it;
                // LoadLevel passes it on in the load's error.
                if (!level) engine::Debug::LogError("LevelHandler - cannot load the level: " + why);
                if (callback) callback(std::move(level));
              });
}

std::shared_ptr<LevelLoad> LevelHandler::LoadLevel(const std::string& levelLocation) {
  auto load = std::make_shared<LevelLoad>();
  load->address = levelLocation;
  if (std::optional<Level> level = OverrideFor(levelLocation)) {
    load->level = std::move(level);
    // The load is already complete when the caller receives it, so a waiter must cope with an
    // operation that finished before the wait began.
    load->Complete();
    return load;
  }
  // The lambda shares ownership, so the load lives until its answer arrives even if the caller
  // drops it. Level and error are filled in before Complete, because whoever waits may read them
  // from then on.
  LoadShipped(levelLocation, [load](std::optional<Level> level, const std::string& why) {
    load->level = std::move(level);
    if (!load->level) load->error = why;
    load->Complete();
  });
  return load;
}

void LevelHandler::CheckOverrideStatus() {
  EnsureOverrides();
  const std::optional<int> order =
      CompareVersions(engine::Application::version, levelOverrides->minAppVersionRequired);
  // A comparison that gives none counts as not allowed. App "1.4.2" against a minimum of "1.4" is
  // allowed, as 2 beats the absent part; app "1.4" against "1.4.0" is not.
  overrideStatus = order && *order >= 0 ? OverrideStatus::Allowed : OverrideStatus::NotAllowed;
}

std::optional<int> LevelHandler::CompareVersions(const std::string& a, const std::string& b) {
  const std::optional<std::vector<int>> left = VersionParts(a);
  const std::optional<std::vector<int>> right = VersionParts(b);
  if (!left || !right) return std::nullopt;
  // Four is the most parts VersionParts lets through. Where both versions lack a part, both sides
  // are -1 and compare equal.
  for (std::size_t i = 0; i < 4; ++i) {
    // A part that is not there counts lower than any that is.
    const int l = i < left->size() ? (*left)[i] : -1;
    const int r = i < right->size() ? (*right)[i] : -1;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

void LevelHandler::GetLevelCount(std::function<void(int)> callback) {
  // Our catalogue labels a file by its folder: the levels sit in "levels", beside notes on them.
  int count = 0;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The number test then leaves out addresses that start with "level" but name no level.
  for (const std::string& address : platform::Assets::AddressesWithLabel("levels"))
    if (address.rfind(kLevelPrefix, 0) == 0 && NumberOf(address)) ++count;
  engine::MainThread::Enqueue([count, callback = std::move(callback)] {
    if (callback) callback(count);
  });
}

int LevelHandler::GetCurrentLevel() { return LevelServices::CurrentLevel(); }

namespace {
std::string Shown() { return platform::Prefs::GetString("displayedChanged", ""); }
}  // namespace

int LevelHandler::GetStartOfCurrentChapter() {
  return StartOfChapter(Locations(), GetCurrentLevel(), Shown());
}

std::optional<BackgroundImageData> LevelHandler::GetNextChapterData() {
  return NextChapter(Locations(), GetCurrentLevel(), Shown());
}

int LevelHandler::GetStartLevelOfNextChapter() {
  const std::optional<BackgroundImageData> next = GetNextChapterData();
  if (!next) {
    engine::Debug::Log("nextBackgroundLevel returned null");
    return 0;
  }
  return next->MinLevel;
}

int LevelHandler::GetHowManyLevelsInCurrentChapter() {
  // With the next chapter starting at 12 and the current one at 1, this gives 11, the levels 1 to
  // 11.
  return GetStartLevelOfNextChapter() - GetStartOfCurrentChapter();
}

// Counted from 0: the first level of a chapter gives 0 once its arrival was shown. Before that it
// still counts in the chapter before.
int LevelHandler::GetLevelInChapterPlayerIsOn() { return GetCurrentLevel() - GetStartOfCurrentChapter(); }

// Relies on the list running from the highest MinLevel down, so the first match is the current
// chapter. With MinLevels 30, 12 and 4, level 15 passes over 30 and gives 12. Level 12 gives 12
// when that location was shown, else it falls to the entry with 4 and gives 1.
int LevelHandler::StartOfChapter(const std::vector<BackgroundImageData>& list, int cur,
                                 const std::string& shown) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const BackgroundImageData& entry = list[i];
    const BackgroundImageData* chapter = nullptr;
    if (cur > entry.MinLevel || (cur == entry.MinLevel && shown == entry.BackgroundID)) {
      chapter = &entry;
    } else if (cur == entry.MinLevel) {
      // On the first level of a location whose arrival was not shown yet: still the chapter before.
      chapter = i + 1 < list.size() ? &list[i + 1] : &entry;
    } else {
      continue;
    }
    // The first location starts the journey at level 1.
    return chapter->MinLevel == 4 ? 1 : chapter->MinLevel;
  }
  // Reached with an empty list or with a level below every MinLevel.
  return 0;
}

// Uses the same tests as StartOfChapter, and the two must change together. In a list that runs
// downwards the next chapter is the entry before the match: with 30, 12 and 4, level 15 matches 12
// and gets 30, while level 35 matches the first entry and gets none.
std::optional<BackgroundImageData> LevelHandler::NextChapter(const std::vector<BackgroundImageData>& list,
                                                             int cur, const std::string& shown) {
  std::optional<BackgroundImageData> fallback;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const BackgroundImageData& entry = list[i];
    const bool before = i > 0;
    if (cur > entry.MinLevel || (cur == entry.MinLevel && shown == entry.BackgroundID)) {
      return before ? std::optional<BackgroundImageData>(list[i - 1]) : std::nullopt;
    }
    if (cur == entry.MinLevel) {
      // The arrival here was not shown yet, so the player still counts in the chapter before and
      // this very location is the next one. The lowest entry has no chapter before it, so it acts
      // as the current one.
      if (i + 1 < list.size()) return entry;
      return before ? std::optional<BackgroundImageData>(list[i - 1]) : std::nullopt;
    }
    // Below every MinLevel, the lowest location is the next one. Setting it inside the loop keeps
    // back() away from an empty list.
    fallback = list.back();
  }
  return fallback;
}

const std::vector<BackgroundImageData>& LevelHandler::Locations() {
  // The list is built at the first call and kept for the life of the process, so the returned
  // reference stays valid. A failed read is kept too, as an empty list.
  static const std::vector<BackgroundImageData> locations = [] {
    const std::optional<BackgroundImageList> list = ReadConfigRecord<BackgroundImageList>(
        platform::Assets::LoadText("Locations").value_or(""), "the location list");
    return list ? list->BackgroundList : std::vector<BackgroundImageData>{};
  }();
  return locations;
}

}  // namespace game
