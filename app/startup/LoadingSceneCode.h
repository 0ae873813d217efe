#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The loading screen of the first scene: the boot's progress bar, a turning spinner, and for
// a returning player the panel that says where the journey resumes.
class LoadingSceneCode : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> progressBar;
  // The backdrop: the picture of the chapter the player is in.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::GameObject> spinnerObject;
  engine::Vector2 customPivot{0.54f, 0.375f};
  bool useCustomPivot = false;
  engine::Ref<engine::GameObject> headingBackPanel;
  engine::Ref<engine::Text> headingBackText;

  void OnEnable() override;
  void OnDisable() override;
  void SetProgress(float newValue);
  float Progress() const;
};

}  // namespace game
