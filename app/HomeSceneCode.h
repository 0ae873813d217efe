#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// The hub's controller. Until the hub is built this is a placeholder screen: where the
// player is, the current level and a button into it; it takes part in the resume as the hub does.
class HomeSceneCode : public engine::Behaviour {
 public:
  static engine::Ref<HomeSceneCode> i;
  // The next live-event status check downloads the event definition.
  static bool isValidForChecking;

  engine::Ref<engine::Text> playButtonText;
  engine::Ref<engine::Text> locationText;
  engine::Ref<engine::Text> heartsText;
  engine::Ref<engine::Text> nextHeartText;
  engine::Ref<engine::Text> coinsText;

  void Awake() override;
  void Start() override;
  // The counters and the next heart's countdown, every frame.
  void Update() override;
  void OnDestroy() override;

  // No live events yet: the check only clears the flag.
  void CheckCurrentEventStatus();
  void TogglePopupStatusBool(bool status);
  int OpenPopupCount() const { return popupCount_; }
  // The travel bar's suitcase sequence; the placeholder has none.
  bool IsWaitingForExtraCoinsSequenceToEnd() const { return false; }
  // The play button's level text, from the player's current level.
  void RefreshPlayButton();

  // Registers the scene "Home".
  static void Register();

 private:
  int popupCount_ = 0;
};

}  // namespace game
