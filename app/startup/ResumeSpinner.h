#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// The busy overlay of "SpinnerCanvas": a full-screen background and a turning ring. The ring
// turns while the overlay is up; showing or hiding changes only how much of it is seen.
class ResumeSpinner : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bgImgage;
  engine::Ref<engine::Image> spinnerImage;

  // Shown: a black background at 0.875 and the white ring; hidden: both clear.
  void ToggleImageAlpha(bool show);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game
