#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace game {

// A picture in a page, in a container of its own.
class Widget_Image final : public engine::Behaviour {
 public:
  // Carries a layout element.
  engine::Ref<engine::Image> Img;
  // Carries a horizontal layout group.
  engine::Ref<engine::GameObject> Container;

  Widget_Image* Setup(std::shared_ptr<engine::Sprite> img, float height);
  Widget_Image* Setup(std::shared_ptr<engine::Sprite> img, float width, float height);
  void SetPadding(const engine::RectOffset& padding);
  void SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH);
  void SetForceChildExpand_Container(bool enabled);
  void SetForceChildExpand_Widget(bool enabled);
  void SetPositionIgnoreLayout(float posX, float posY, float width, float height, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 pivot);
  void SetCanvasSortingOrderOverride(int sortingOrder);
  void SetColor(engine::Color color);
};

}  // namespace game
