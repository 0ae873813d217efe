/*
 * Fades its own object with a tween whose completion holds a Ref to it, so if the object is gone
 * by then, the callback is still run.
 */
#include "level/presentation/Fade.h"

#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void Fade::StartFade(std::function<void()> callback) {
  engine::Ref<engine::GameObject> cover(gameObject());
  engine::Tweens::Alpha(gameObject(), 0.f, kSeconds).SetOnComplete([cover, callback] {
    if (engine::GameObject* object = cover.get()) {
      if (auto* group = object->GetComponent<engine::CanvasGroup>()) group->alpha = 0.f;
      object->SetActive(false);
    }
    if (callback) callback();
  });
}

}  // namespace game
