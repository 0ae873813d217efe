#pragma once
#include "devtools/pages/Page.h"
#include "engine/core/Object.h"

namespace game {

class Widget_Panel;

// An empty page with a header and one panel: where a new page starts.
class PageBlank final : public Page {
 public:
  engine::Ref<Widget_Panel> panel;
  engine::Ref<engine::GameObject> _canvas;

  Page* Build(engine::GameObject* canvas) override;
};

}  // namespace game
