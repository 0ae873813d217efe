#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace game {

// A vertical group of widgets with a background; its listed objects can be culled while
// the panel is far outside the visible part of its page.
class Widget_Panel final : public engine::Behaviour {
 public:
  engine::Ref<engine::LayoutElement> LayoutElement;
  std::vector<engine::Ref<engine::GameObject>> cullableObjects;

  void SetPadding(const engine::RectOffset& padding);
  void SetSpacing(float spacing);
  void SetChildAlignment(engine::TextAnchor textAnchor);
  void SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH);
  void SetColor(engine::Color col);
  void SetImage(std::shared_ptr<engine::Sprite> img);
  void SetUapPriority(int priority);
  // A fixed height in place of the content's.
  void SetHeight(float height);
  void SetCullableObjects(std::vector<engine::Ref<engine::GameObject>> objs);
  void cullable(engine::GameObject* obj, bool show);
  void ShowCullableObjects();
  void HideCullableObjects();
};

}  // namespace game
