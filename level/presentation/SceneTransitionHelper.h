#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace game {

// The crossfade overlay: a picture under a black tint that fades in over one scene, can be
// kept through the load of the next, fades out there and then goes. Its object is a root with
// its own canvas above every other; the overlay is the image of its first child and the tint
// the image of that child's first child.
class SceneTransitionHelper final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Image> overlayImage;
  engine::Ref<engine::Image> overlayTint;

  // Builds the overlay's object (hidden until it fades in).
  static SceneTransitionHelper* Create(const std::string& name);

  void Awake() override;
  void OnDestroy() override;
  // The picture, and a black tint with the colour's alpha (its red, green and blue unused).
  void SetupOverlay(std::shared_ptr<engine::Sprite> sprite, engine::Color colour);
  void FadeInOverlay(Action fadeInCompleteAction, float delay, float duration);
  void FadeOutOverlay(Action fadeOutCompleteAction, float delay, float duration);
  // The fade out, started once the next scene has loaded.
  void FadeOutInNextScene(Action fadeOutCompleteAction, float delay, float duration);
  void DontDestroyThisOnLoad();
  void DestroyThis();

 private:
  void Fade(float to, Action done, float delay, float duration);
  void StopListening();
  uint64_t sceneLoaded_ = 0;
};

}  // namespace game
