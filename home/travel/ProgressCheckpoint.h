#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// One mark of the travel bar: a segment, a checkpoint or the chapter's end, whose visible mark
// is `Graphic`.
class ProgressCheckpoint : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Graphic;
  engine::Ref<engine::Image> starGraphic;
  engine::Color endPointColor{1, 1, 1, 1};
  engine::Color starColor{1, 1, 1, 1};

  void SetGraphicEnabled(bool on);
  void SetGraphicColor(engine::Color color);
  // The mark's own image, behind the graphic.
  void SetBackgroundColor(engine::Color color);
  // The long chapter's end mark: the graphic sits at the mark's left, 23 x 37.5.
  void SetAsDoubleWide();
};

}  // namespace game
