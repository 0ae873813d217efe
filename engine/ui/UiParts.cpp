/*
 * Refills and drops the cached component pointers that UiPartsOf hands out. When the owner or its
 * components version no longer matches, one pass over the component list fills the slot again.
 */
#include "engine/ui/UiParts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SlotTable.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace detail {
SlotTable<UiParts> uiParts;
}  // namespace detail
namespace {
SlotTable<UiParts>& gParts = detail::uiParts;

template <class T>
void Take(T*& slot, Component* c) {
  // The first match wins, and one component can fill several slots: a Text is also taken as the
  // Graphic.
  if (!slot)
    if (auto* t = dynamic_cast<T*>(c)) slot = t;
}
// Object slots are reused by the next engine: nothing cached for one may be read for another.
[[maybe_unused]] const bool kReset = StaticState::Register("UiParts", [] { gParts.Clear(); });
}  // namespace

bool UiParts::controller() const {
  return (layoutGroup && layoutGroup->enabled()) || (fitter && fitter->enabled());
}

const UiParts& detail::RefindUiParts(GameObject* go, UiParts& p) {
  // Wiped first, so no pointer from the slot's former owner survives.
  p = UiParts{};
  p.owner = go->id();
  p.version = go->componentsVersion();
  for (auto& cu : go->components()) {
    Component* c = cu.get();
    // A component being destroyed no longer counts.
    if (!c->IsAlive()) continue;
    Take(p.canvas, c);
    Take(p.group, c);
    Take(p.graphic, c);
    Take(p.text, c);
    Take(p.image, c);
    Take(p.rectMask, c);
    Take(p.mask, c);
    Take(p.layoutGroup, c);
    Take(p.layoutElement, c);
    Take(p.fitter, c);
  }
  return p;
}

void ForgetUiParts(GameObject* go) {
  size_t slot = go->id().index;
  // The owner check spares an entry that a newer object in the same slot has already filled.
  if (UiParts* p = gParts.Find(slot); p && p->owner == go->id()) *p = UiParts{};
}

}  // namespace engine
