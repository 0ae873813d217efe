#include "level/tutorial/TutorialFollow.h"

#include "level/tutorial/TutorialCutOut.h"

namespace game {

void TutorialFollow::LateUpdate() {
  const engine::GameObject* followed = target.get();
  if (!followed) return;
  const engine::Rect r = followed->transform().worldRect();
  TutorialCutOut::PlaceOnWorldRect(
      gameObject(), {r.x - padding, r.y - padding, r.width + 2 * padding, r.height + 2 * padding});
}

}  // namespace game
