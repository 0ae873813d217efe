#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class AdHandler;

// A screen with one rewarded-video button, for developers and tests: the button shows the
// waiting, ready and not-ready states of its AdHandler and grants coins for a watched video;
// a second button asks the ad manager directly, as the home hub's offers do, and says what
// came of it. The button's placement follows the scene's name ("Home", "Game").
class RewardedVideoScreen : public engine::Behaviour {
 public:
  static constexpr int kCoinsPerVideo = 25;
  static constexpr const char* kWaiting = "Looking for a video\xE2\x80\xA6";
  static constexpr const char* kReady = "Watch a video: +25";
  static constexpr const char* kNotReady = "No video right now";
  static constexpr const char* kRewarded = "You got 25 coins!";
  static constexpr const char* kNoReward = "No reward: the video was not watched to its end.";
  static constexpr const char* kStopped =
      "Ad stopped early: the full ad must be watched to receive the reward.";
  static constexpr const char* kFailed = "The video could not be shown.";
  static constexpr const char* kNoFill = "No video was available.";

  // Builds the screen into a scene; registers it under a scene name.
  static void Build(engine::Scene& scene);
  static void Register(const std::string& sceneName);

  engine::Ref<AdHandler> handler;
  engine::Ref<engine::Button> watchButton;
  engine::Ref<engine::Text> watchCaption;
  engine::Ref<engine::GameObject> spinner;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Text> popupsText;

  int coins = 0;
  int videosWatched = 0;
  int popupsOpen = 0;

  void Start() override;
  void OnWatchPressed();
  void OnShowDirectPressed();

 private:
  void ShowState(const char* caption, bool interactable, bool waiting);
  void Say(const std::string& text);
  void Grant();
  bool pressed_ = false;
};

}  // namespace game
