/*
 * Builds a starter page by having the widget manager put a header and one panel on the page's
 * scrolling layout.
 */
#include "devtools/pages/PageBlank.h"

#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Panel.h"
#include "engine/core/GameObject.h"

namespace game {

Page* PageBlank::Build(engine::GameObject* canvas) {
  _canvas = canvas;
  auto* layout = GetComponent<Page_VerticalScrolling>();
  WidgetManager* kit = WidgetManager::i.get();
  // Without the layout component or the manager the page comes back unfilled and panel keeps its
  // value.
  if (!layout || !kit) return this;
  // Call order sets the priorities: on a fresh page the header gets 9000 and the panel 8999.
  kit->AddHeader(layout, "New Testing", "", nullptr, GetNextAccessibilityPriorityLevel());
  panel = kit->AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
  return this;
}

}  // namespace game
