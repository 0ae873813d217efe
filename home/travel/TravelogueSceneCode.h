#pragma once
#include <functional>

#include "app/records/BackgroundImageData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// The travelogue: a scrolling popup with a card per chapter of the journey, the reached ones
// with their picture and the current one marked, the ones ahead greyed and locked with the
// level that opens them, and a coming-soon card at the end. Each opening scrolls to the
// current chapter.
class TravelogueSceneCode : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> scrollContent;
  // Card builders: a chapter card holds its parts under its child 1 (see TravelogueView).
  std::function<engine::GameObject*(engine::GameObject* parent)> travelogueCard2;
  std::function<engine::GameObject*(engine::GameObject* parent)> travelogueComingSoon;
  engine::Ref<engine::CanvasGroup> travelogueCanvasGroup;
  int _CurrentLevel = 0;
  bool simplyUpdatePosition = false;
  engine::Vector2 scrollRectContentStartPos{0, 0};
  engine::Ref<engine::GameObject> oCurrentRow;

  // Builds every card; once, when the home screen is made.
  void BuildRows();
  void OnEnable() override;
  // Closes the popup; the cards stay for the next opening.
  void TapBackButton();

 private:
  void scrollTo(engine::ScrollRect& scroll, engine::GameObject& card);
  engine::Routine RescrollDelay();
  engine::Routine DelayFromStart();
};

}  // namespace game
