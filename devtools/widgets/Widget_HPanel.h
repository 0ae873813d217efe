/*
 * Declares a row panel whose setters work on components of its own object, so it keeps no fields.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace game {

// A horizontal group of widgets on a background.
class Widget_HPanel final : public engine::Behaviour {
 public:
  void SetPadding(const engine::RectOffset& padding);
  void SetSpacing(float spacing);
  void SetChildAlignment(engine::TextAnchor textAnchor);
  void SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH);
  void SetColor(engine::Color col);
  // Also resets the image's colour, so a tint over the picture must be set after this call.
  void SetImage(std::shared_ptr<engine::Sprite> img);
  void SetUapPriority(int /*priority*/) {}
};

}  // namespace game
