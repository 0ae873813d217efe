/*
 * Reads and writes the lesson data that the list entries and the lessons screen work with: the
 * remote list, the shipped content and the stored names of finished clips. The functions hold no
 * state, and a clip's file name is the key that ties the three sources together. Unreadable input
 * becomes an empty result instead of an exception.
 */
#include "home/lessons/LessonRules.h"

#include <algorithm>

#include "app/records/ConfigJson.h"
#include "engine/core/Log.h"
#include "platform/assets/Assets.h"

namespace game {

namespace {
// Remote and stored texts are small; anything far larger is refused unread.
constexpr engine::JsonLimits kLimits{64 * 1024, 16};
}  // namespace

std::optional<VornaUVidInfos> LessonRules::ParseLessons(const std::string& remoteText) {
  std::string why;
  const std::optional<engine::Json> json = engine::ParseJson(remoteText, &why, kLimits);
  if (!json) {
    engine::Debug::LogWarning("VornaU - the lesson list does not read: " + why);
    return std::nullopt;
  }
  // Text can be valid JSON and still have the wrong shape, for example a list where a record is
  // expected; the conversion then throws, and this turns it into the same empty result as a syntax
  // error.
  try {
    return json->get<VornaUVidInfos>();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("VornaU - the lesson list does not read: ") + e.what());
    return std::nullopt;
  }
}

std::optional<VornaUVidInfo> LessonRules::EntryFor(const VornaUVidInfos& lessons,
                                                   const std::string& fileName) {
  for (const VornaUVidInfo& info : lessons.videoInfos)
    if (info.FileName == fileName) return info;
  return std::nullopt;
}

std::string LessonRules::BadgeText(const std::vector<RewardInfo>& rewards) {
  // Coin rewards are not summed: counts of 50 and 20 give "+50".
  for (const RewardInfo& reward : rewards)
    if (reward.ID == ItemIDs::Coins) return "+" + std::to_string(reward.Count);
  return "+0";
}

std::vector<std::string> LessonRules::ReadFinished(const std::string& stored) {
  std::vector<std::string> finished;
  // Nothing stored is the normal state before the first finished lesson, so it returns without the
  // warning below.
  if (stored.empty()) return finished;
  const std::optional<engine::Json> json = engine::ParseJson(stored, nullptr, kLimits);
  if (!json || !json->is_array()) {
    engine::Debug::LogWarning("VornaU - the stored finished lessons do not read");
    return finished;
  }
  // Items that are not strings are skipped, and the readable names around them are kept.
  for (const engine::Json& name : *json)
    if (name.is_string()) finished.push_back(name.get<std::string>());
  return finished;
}

std::string LessonRules::WriteFinished(const std::vector<std::string>& finished) {
  return engine::Json(finished).dump();
}

bool LessonRules::Contains(const std::vector<std::string>& finished, const std::string& fileName) {
  return std::find(finished.begin(), finished.end(), fileName) != finished.end();
}

std::vector<LessonContent> LessonRules::ShippedLessons() {
  // Missing content is passed on as empty text, so it ends in the same empty list as content that
  // does not read.
  auto list =
      ReadConfigRecord<LessonContentList>(platform::Assets::LoadText("Lessons").value_or(""), "the lessons");
  return list ? list->Lessons : std::vector<LessonContent>{};
}

}  // namespace game
