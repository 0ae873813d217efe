#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "engine/core/Json.h"

namespace game {

// One lesson of the remote list "VornaUReward": which clip, whether it shows, what its first
// full watch gives.
struct VornaUVidInfo {
  std::string FileName;
  bool Active = false;
  std::vector<RewardInfo> BundleItems;
};
VORNA_JSON(VornaUVidInfo, FileName, Active, BundleItems)

struct VornaUVidInfos {
  std::vector<VornaUVidInfo> videoInfos;
};
VORNA_JSON(VornaUVidInfos, videoInfos)

// A lesson as the scene shows it (shipped content "Lessons"): its clip, title, text, poster.
struct LessonContent {
  std::string FileName;
  std::string Title;
  std::string Description;
  std::string Thumbnail;
  float LengthSeconds = 0;
};
VORNA_JSON(LessonContent, FileName, Title, Description, Thumbnail, LengthSeconds)

struct LessonContentList {
  std::vector<LessonContent> Lessons;
};
VORNA_JSON(LessonContentList, Lessons)

// The video lessons' rules that need no scene.
class LessonRules {
 public:
  static constexpr const char* kFinishedKey = "FinishedVornaUVids";

  // The remote lesson list; none (with a log line) when it does not read.
  static std::optional<VornaUVidInfos> ParseLessons(const std::string& remoteText);
  // The first entry of the clip, or none.
  static std::optional<VornaUVidInfo> EntryFor(const VornaUVidInfos& lessons, const std::string& fileName);
  // "+" and the count of the first coin reward; "+0" without one.
  static std::string BadgeText(const std::vector<RewardInfo>& rewards);

  // The stored list of finished clips, a JSON list of names; an unreadable one counts as empty.
  static std::vector<std::string> ReadFinished(const std::string& stored);
  static std::string WriteFinished(const std::vector<std::string>& finished);
  static bool Contains(const std::vector<std::string>& finished, const std::string& fileName);

  // The shipped lesson content; empty when it does not read.
  static std::vector<LessonContent> ShippedLessons();
};

}  // namespace game
