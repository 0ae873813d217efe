/*
 * Prepares one lesson entry by matching its clip's name against the remote list and the stored
 * finished list. Setup replaces the tap handler, then decides in turn whether the entry shows,
 * what it pays and whether its badge stays.
 */
#include "home/lessons/VideoObject.h"

#include "app/startup/AppManager.h"
#include "home/lessons/LessonRules.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void VideoObject::Setup(int index, std::function<void()> onTap) {
  id = index;
  if (engine::Button* button = videoButton.get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onTap));
  }
  FinishedVornaUVids = LessonRules::ReadFinished(platform::Prefs::GetString(LessonRules::kFinishedKey, ""));
  const std::optional<VornaUVidInfos> lessons =
      LessonRules::ParseLessons(AppManager::GetFirebaseRCStrValue("VornaUReward"));
  const std::string name = videoClip ? videoClip->name : std::string();
  const std::optional<VornaUVidInfo> entry = lessons ? LessonRules::EntryFor(*lessons, name) : std::nullopt;
  // An unreadable remote list, a clip without an entry and an inactive entry all end here, leaving
  // the reward unset.
  if (!entry || !entry->Active) {
    gameObject()->SetActive(false);
    return;
  }
  // The reward is kept for a finished lesson too; the screen checks the finished list itself
  // before it pays.
  reward = entry->BundleItems;
  if (LessonRules::Contains(FinishedVornaUVids, name)) {
    HideBadge();
    return;
  }
  if (engine::Text* text = rewardCoinText.get()) text->SetText(LessonRules::BadgeText(reward));
}

void VideoObject::HideBadge() {
  if (engine::GameObject* badge = rewardBadge.get()) badge->SetActive(false);
}

}  // namespace game
