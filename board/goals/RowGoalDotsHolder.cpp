/*
 * Shows a row's progress by growing or shrinking a mark inside each dot. nextDotToActivate is both
 * the number of dots lit and the index of the next one, so lighting uses it and then steps up,
 * while undo steps down first.
 */
#include "board/goals/RowGoalDotsHolder.h"

#include "engine/tweening/Tweens.h"

namespace game {

// The mark is the dot's first child; a bad index, a lost dot or a dot without children gives null.
engine::GameObject* RowGoalDotsHolder::LitMark(int dot) const {
  if (dot < 0 || dot >= static_cast<int>(dots.size())) return nullptr;
  engine::GameObject* object = dots[static_cast<std::size_t>(dot)].get();
  if (!object) return nullptr;
  engine::Transform& t = object->transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject() : nullptr;
}

void RowGoalDotsHolder::ActivateNumberOfDots(int dotsCount) {
  for (int i = 0; i < dotsCount && i < static_cast<int>(dots.size()); ++i) {
    if (engine::GameObject* dot = dots[static_cast<std::size_t>(i)].get()) dot->SetActive(true);
  }
}

void RowGoalDotsHolder::ActivateDot() {
  if (nextDotToActivate >= static_cast<int>(dots.size())) return;
  if (engine::GameObject* mark = LitMark(nextDotToActivate)) {
    mark->SetActive(true);
    Scale(nextDotToActivate, mark, 0.f, 1.f, false);
  }
  // The count moves on even when the mark is missing, which keeps later undos in step.
  ++nextDotToActivate;
}

void RowGoalDotsHolder::DeactivateDot() {
  if (nextDotToActivate <= 0) return;
  --nextDotToActivate;
  if (engine::GameObject* mark = LitMark(nextDotToActivate)) Scale(nextDotToActivate, mark, 1.f, 0.f, true);
}

void RowGoalDotsHolder::Scale(int dot, engine::GameObject* mark, float from, float to, bool hideAtEnd) {
  if (scaleIds_.size() < dots.size()) scaleIds_.resize(dots.size(), 0);
  int32_t& running = scaleIds_[static_cast<std::size_t>(dot)];
  // Without this, a shrink still running when the dot is lit again would go on to hide the mark at
  // its end.
  engine::Tweens::Cancel(running);
  mark->transform().SetLocalScale({from, from, from});
  engine::TweenHandle scale = engine::Tweens::Scale(mark, {to, to, to}, 0.6f)
                                  .SetEase(hideAtEnd ? engine::Ease::InBack : engine::Ease::OutBack);
  running = scale.id();
  if (!hideAtEnd) return;
  engine::Ref<engine::GameObject> target(mark);
  scale.SetOnComplete([target] {
    if (engine::GameObject* lit = target.get()) lit->SetActive(false);
  });
}

}  // namespace game
