/*
 * Tweens the target's alpha and deactivates the object at the end. Both callbacks check their
 * references, as the objects may go while the tween runs.
 */
#include "tween/ui/ImageFade.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void ImageFade::Start() {
  if (instantOff || !target) return;
  engine::Ref<engine::Image> image = target->GetComponent<engine::Image>();
  engine::Ref<engine::GameObject> fading = target;
  engine::Tweens::Value(target.get(), 1, 0, 1)
      .SetOnUpdate([image](float a) {
        // Writes white with the new alpha, so a tint set on the image is replaced.
        if (engine::Image* i = image.get()) i->SetColor({1, 1, 1, a});
      })
      .SetOnComplete([fading] {
        if (fading) fading->SetActive(false);
      });
}

void ImageFade::InstantOff() {
  if (target) target->SetActive(false);
}

}  // namespace game
