#pragma once
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The live event's progress animation after the words popup: a "+ n" badge flies along an arc
// into the event icon, the icon is punched and its progress fills up to the new count. Then the
// event is won (the win popup opens) or the icon goes back to its countdown.
class LiveOpEventUpdate : public engine::Behaviour {
 public:
  // Canvas units of one world unit of the arc and of the flight's speed.
  static constexpr float kUnit = 100.f;

  engine::Ref<engine::GameObject> eventIcon;
  engine::Ref<engine::Image> iconProgressImage;
  engine::Ref<engine::GameObject> iconImage, sparkParticles, flyingProgressIcon;
  engine::Ref<engine::Text> flyingProgressText;
  engine::Ref<engine::CanvasGroup> flyingProgressGroup;
  float startBounceScaleTime = 0.15f;
  float startBounceScaleDelayTime = 0.1f;
  std::function<void()> winCallback;
  std::function<void(bool)> toggleBackgroundCallback;
  std::array<engine::Vector3, 5> modifiedPoints{};

  // The arc from start to end (canvas units): a quarter, a half and three quarters of the way,
  // raised by 0.5, 0.75 and 0.5 world units.
  static std::array<engine::Vector3, 5> GetAnimationPoints(engine::Vector3 start, engine::Vector3 end);
  // World units a second over a flight whose ends are `distance` world units apart: 6, 11, 16 or 21.
  static float FlightSpeed(float distance);

  void AnimateAddingProgress(int difference, bool winStatus, std::function<void()> onWin,
                             std::function<void(bool)> toggleBackground);
  void AnimateBounce(int difference, bool winStatus);
  void AnimateMove(int difference, bool winStatus);
  void UpdateProgressImage(int difference, bool winStatus);
  void ResetIcon();
  void ExecuteTestAnimation() { AnimateAddingProgress(10, false, nullptr, nullptr); }

 private:
  engine::Routine Flight(int difference, bool winStatus);
  void FinishFill(bool winStatus);
  int barSound_ = 0;
};

}  // namespace game
