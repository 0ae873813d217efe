/*
 * Lights a row's dots from first to last and puts them out in reverse. nextDotToActivate is both
 * the number of lit dots and the index of the next one to light. The lit mark is the first child
 * of a dot object, and Scale grows or shrinks it over 0.6 s.
 */
#include "board/RowGoalDotsHolder.h"

#include "engine/core/Time.h"

namespace game {

// Null for an index out of range, a missing dot or a dot without a child.
engine::GameObject* RowGoalDotsHolder::LitMark(int dot) const {
  if (dot < 0 || dot >= static_cast<int>(dots.size())) return nullptr;
  engine::GameObject* object = dots[static_cast<std::size_t>(dot)].get();
  if (!object) return nullptr;
  engine::Transform& t = object->transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject() : nullptr;
}

// Stops at the dots that exist, and does not hide any beyond dotsCount.
void RowGoalDotsHolder::ActivateNumberOfDots(int dotsCount) {
  for (int i = 0; i < dotsCount && i < static_cast<int>(dots.size()); ++i) {
    if (engine::GameObject* dot = dots[static_cast<std::size_t>(i)].get()) dot->SetActive(true);
  }
}

void RowGoalDotsHolder::ActivateDot() {
  if (nextDotToActivate >= static_cast<int>(dots.size())) return;
  if (engine::GameObject* mark = LitMark(nextDotToActivate)) {
    mark->SetActive(true);
    StartCoroutine(Scale(mark, 0.f, 1.f, false));
  }
  // Moves on even when the dot has no mark, so a later DeactivateDot steps back over the same dot.
  ++nextDotToActivate;
}

void RowGoalDotsHolder::DeactivateDot() {
  if (nextDotToActivate <= 0) return;
  // Steps back first: with 3 dots lit the counter drops to 2, the index of the last lit dot.
  --nextDotToActivate;
  if (engine::GameObject* mark = LitMark(nextDotToActivate)) StartCoroutine(Scale(mark, 1.f, 0.f, true));
}

engine::Routine RowGoalDotsHolder::Scale(engine::GameObject* mark, float from, float to, bool hideAtEnd) {
  // The mark can be destroyed between frames, so it is checked again after each wait.
  engine::Ref<engine::GameObject> target(mark);
  constexpr float kSeconds = 0.6f;
  for (float t = 0.f; t < kSeconds; t += engine::Time::deltaTime) {
    if (!target) co_return;
    const float s = from + (to - from) * (t / kSeconds);
    target->transform().SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
  }
  if (!target) co_return;
  // The loop stops short of the end, so the final scale is set exactly.
  target->transform().SetLocalScale({to, to, to});
  if (hideAtEnd) target->SetActive(false);
}

}  // namespace game
