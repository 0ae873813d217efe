#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// One lesson of the list: its poster, title and text, and the reward badge shown until the
// lesson has been watched to its end once. Set up from the remote lesson list.
class VideoObject : public engine::Behaviour {
 public:
  // Set in the scene.
  std::shared_ptr<engine::VideoClip> videoClip;
  engine::Ref<engine::Button> videoButton;
  engine::Ref<engine::Image> videoImage;
  engine::Ref<engine::Text> videoDescriptionText;
  std::string videoTitleString;
  engine::Ref<engine::GameObject> rewardBadge;
  engine::Ref<engine::Text> rewardCoinText;

  // Set by Setup.
  int id = -1;
  std::vector<std::string> FinishedVornaUVids;
  std::vector<RewardInfo> reward;

  // Prepares the entry: hidden when the remote list has no active entry for its clip; the
  // badge shows the coins of the first watch until the clip is in the finished list.
  void Setup(int index, std::function<void()> onTap);

  std::shared_ptr<engine::VideoClip> GetVideoClip() const { return videoClip; }
  int GetID() const { return id; }
  engine::Image* GetImage() const { return videoImage.get(); }
  engine::Text* GetDescriptionText() const { return videoDescriptionText.get(); }
  const std::string& GetTitle() const { return videoTitleString; }
  const std::vector<RewardInfo>& GetRewardForFinishing() const { return reward; }
  void HideBadge();
};

}  // namespace game
