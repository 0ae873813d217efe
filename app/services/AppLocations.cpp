/*
 * Looks up background locations, fills the score into texts and decides when to ask for an app
 * rating. The location methods share one list, loaded on first use or put in place by
 * SetBackgroundList, and kept until Reset. The rating prompt compares the player's level with a
 * remote list and, on a match, leaves the review flow to a routine.
 */
#include "app/services/AppLocations.h"

#include "app/economy/PlayerData.h"
#include "app/extensions/StringExtensions.h"
#include "app/records/ConfigJson.h"
#include "app/records/LevelInPlay.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/ServicesHost.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/StaticState.h"
#include "platform/assets/Assets.h"
#include "platform/device/Notifications.h"
#include "platform/files/OutsideText.h"

namespace game {
namespace {

std::optional<BackgroundImageList> g_list;

}  // namespace

const BackgroundImageList& AppLocations::backgroundList() {
  if (!g_list) {
    auto list = ReadConfigRecord<BackgroundImageList>(platform::Assets::LoadText("Locations").value_or(""),
                                                      "the location list");
    // A list that cannot be read is kept as an empty one, so lookups find nothing and the asset is
    // not tried again until Reset.
    g_list = list.value_or(BackgroundImageList{});
  }
  return *g_list;
}

// A list set before the first lookup also keeps the shipped one from being loaded.
void AppLocations::SetBackgroundList(BackgroundImageList list) { g_list = std::move(list); }

std::string AppLocations::GetBackgroundID(int currentLevel) {
  // The first match wins, so the list must run from the highest MinLevel down. With 50, 20 and 1,
  // level 30 passes over 50 and stops at 20; in rising order the entry with 1 would win.
  for (const BackgroundImageData& location : backgroundList().BackgroundList)
    if (location.MinLevel <= currentLevel) return location.BackgroundID;
  return {};
}

std::optional<BackgroundImageData> AppLocations::GetLocation(const std::string& bgID) {
  for (const BackgroundImageData& location : backgroundList().BackgroundList)
    if (location.BackgroundID == bgID) return location;
  return std::nullopt;
}

std::string AppLocations::GetLocationInSentence(const std::string& bgID) {
  auto location = GetLocation(bgID);
  return location ? location->GetLocationInSentence() : std::string();
}

std::string AppLocations::GetLocationWelcomeMessage(const std::string& bgID) {
  auto location = GetLocation(bgID);
  if (!location) return {};
  // A location with InSentence "the harbour" gives "Welcome to the harbour"; its own WelcomeMsg is
  // used only when InSentence is empty.
  return location->InSentence.empty() ? location->WelcomeMsg : "Welcome to " + location->InSentence;
}

std::string AppLocations::TextKeywordReplacer(const std::string& text) {
  auto level = LevelInPlay::Get().Current();
  if (!level) {
    if (text.find("{score}") != std::string::npos)
      engine::Debug::LogWarning("TextKeywordReplacer - no level is loaded; the text stays as it is: '" +
                                platform::OutsideText::ForLog(text, 60) + "'");
    return text;
  }
  const std::string score = std::to_string(level->winCondition_score);
  std::string out = text;
  // 7 is the length of "{score}". The search goes on behind the inserted number: with a goal of
  // 250, "Get {score}!" is changed at 4 and searched again from 7.
  for (std::size_t at = out.find("{score}"); at != std::string::npos;
       at = out.find("{score}", at + score.size()))
    out.replace(at, 7, score);
  return out;
}

bool AppLocations::PromptForAppRating() {
  // One less than the stored level: a stored 11 is compared as 10, and a player with none stored
  // as 0.
  const int level = PlayerData::GetIntByName("CurrentLevel", 1) - 1;
  const std::string triggers = AppAnalytics::GetFirebaseRCStrValue("rate_game_trigger_levels");
  engine::Debug::Log("PromptForAppRating - currentLevel = " + std::to_string(level) +
                     ", rate_game_trigger_levels = '" + platform::OutsideText::ForLog(triggers, 120) + "'");
  bool listed = false;
  // Reads the whole list before deciding: on level 10, "10, 25" prompts, but "10, x" does not,
  // although 10 had matched.
  for (std::size_t start = 0;;) {
    std::size_t comma = triggers.find(',', start);
    auto number = engine::ParseInteger<int>(StringExtensions::Trim(
        triggers.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (!number) return false;  // one piece that is not a number disables every prompt
    listed = listed || *number == level;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!listed) return false;
  engine::Debug::Log("PromptForAppRating - Showing Prompt");
  ServicesHost::Run(RequestAndroidRating());
  // True means that the routine was started, not that a rating dialog was shown.
  return true;
}

engine::Routine AppLocations::RequestAndroidRating() {
  auto request = platform::Review::RequestReviewFlow();
  // Error is read only after this wait, once the request has finished.
  co_await request;
  if (!request->Error.empty()) {
    engine::Debug::Log("PromptForAppRating - the review flow is not available: " +
                       platform::OutsideText::ForLog(request->Error, 80));
    co_return;
  }
  auto launch = platform::Review::LaunchReviewFlow();
  co_await launch;
}

void AppLocations::Reset() { g_list.reset(); }

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("AppLocations", [] { AppLocations::Reset(); });
}  // namespace

}  // namespace game
