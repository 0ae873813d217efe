/*
 * Runs the UI's share of each frame: a layout step that walks the active objects, then rebuilds
 * changed layout controllers, then lays out texts, and a render step that calls the installed
 * hook. Collect makes a second walk and turns the same trees into a flat list of layers, passing
 * alpha, raycast blocking, clip and placement down by value. Both walks skip an inactive object
 * with its whole subtree and read components through the UiParts cache, which is dropped when an
 * object is destroyed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {
// Every engine runs its own UI.
[[maybe_unused]] const bool kOffered = EngineContext::Offer(
    SubsystemKind::UI, [](Engine& engine) { return std::make_unique<UISystem>(engine); });
// A window sets the screen's size; headless runs keep the reference size.
[[maybe_unused]] const bool kScreenReset = StaticState::Register("Screen", [] { Screen::Reset(); });

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
  bool hasParent = false;  // the parent's map and rect below are known
  Affine2D parentWorld;
  Rect parentRect;
};

// The same map as Transform::localToWorld, built from the parent's on the way down.
void Place(const Transform& t, const WalkState& st, Affine2D& world, Rect& rect) {
  // The first object of a walk has no parent values, so its transform works them out; descendants
  // build on that result.
  if (!st.hasParent) {
    world = t.localToWorld();
    rect = t.rect();
    return;
  }
  Vector2 amin = t.anchorMin(), amax = t.anchorMax(), pv = t.pivot();
  // With anchors 0 to 1, a parent 1080 wide and a sizeDelta of -40, the width is 1040; a pivot of
  // 0.5 then starts the local rect at -520.
  Vector2 size = t.sizeDelta() + Vector2::Scale(amax - amin, st.parentRect.size());
  rect = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
  Vector2 anchor{amin.x + (amax.x - amin.x) * pv.x, amin.y + (amax.y - amin.y) * pv.y};
  Vector2 lp = st.parentRect.min() + Vector2::Scale(anchor, st.parentRect.size()) + t.anchoredPosition();
  float r = t.localEulerZ() * Mathf::Deg2Rad;
  float cs = r == 0 ? 1.f : std::cos(r), sn = r == 0 ? 0.f : std::sin(r);
  Vector3 sc = t.localScale();
  const float turnY = t.localTurnYFactor();
  Affine2D local{turnY * cs * sc.x, turnY * -sn * sc.y, sn * sc.x, cs * sc.y, lp.x, lp.y, 0};
  world = st.parentWorld * local;
}

// Rects that do not meet give zero size, not a negative one: spans 0..100 and 150..200 give x0
// 150, x1 100 and width 0.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Goes depth first, so entries land in draw order. The layer is null until an enabled canvas is
// met, and graphics found before that are not listed.
void Walk(GameObject* go, WalkState st, UILayer* layer, std::vector<UILayer>& layers, int& order,
          std::vector<std::vector<UIEntry>>& spare) {
  if (!go->activeSelf()) return;
  const UiParts& parts = UiPartsOf(go);
  Affine2D world;
  Rect rect;
  Place(go->transform(), st, world, rect);
  st.hasParent = true;
  st.parentWorld = world;
  st.parentRect = rect;
  Canvas* canvas = parts.canvas;
  // A disabled canvas opens no layer: graphics below it join an outer layer, or are left out if no
  // canvas takes them.
  if (canvas && !canvas->enabled()) canvas = nullptr;
  if (canvas && (!layer || canvas->overrideSorting)) {
    UILayer l;
    l.canvas = canvas;
    l.sortingOrder = layer && !canvas->overrideSorting ? layer->sortingOrder : canvas->sortingOrder;
    // Numbers layers in walk order, which later breaks ties between equal sorting orders.
    l.order = order++;
    if (!spare.empty()) {
      l.entries = std::move(spare.back());
      spare.pop_back();
    }
    layers.push_back(std::move(l));
    size_t index = layers.size() - 1;
    // Children may add layers (and move the vector), so the layer is found by index.
    WalkState s2 = st;
    if (auto* g = parts.group; g && g->enabled()) {
      s2.alpha = g->ignoreParentGroups ? g->alpha : s2.alpha * g->alpha;
      s2.blocks = g->ignoreParentGroups ? g->blocksRaycasts : s2.blocks && g->blocksRaycasts;
    }
    // Layers found below go into a separate list, so the pointer to this one holds while its
    // children are walked.
    std::vector<UILayer> sub;
    for (auto& ch : go->children()) {
      UILayer* cur = &layers[index];
      Walk(ch.get(), s2, cur, sub, order, spare);
    }
    for (auto& l2 : sub) layers.push_back(std::move(l2));
    return;
  }
  // A group at 0.5 under a product of 0.8 gives 0.4; one that ignores its parents gives 0.5.
  if (auto* g = parts.group; g && g->enabled()) {
    st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
    st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
  }
  if (layer) {
    if (auto* gr = parts.graphic; gr && gr->enabled()) {
      UIEntry e;
      e.graphic = gr;
      e.alpha = st.alpha;
      e.blocksRaycasts = st.blocks;
      e.clipped = st.clipped;
      e.clip = st.clip;
      e.world = world;
      e.rect = rect;
      if (auto* m = parts.mask; m && m->enabled() && !m->showMaskGraphic) e.visible = false;
      layer->entries.push_back(e);
    }
    // The clip narrows only after the object's own entry is stored, so a mask clips its
    // descendants and not its own graphic.
    if (auto* m = parts.rectMask; m && m->enabled()) {
      Rect r = go->transform().worldRect();
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
  }
  for (auto& ch : go->children()) Walk(ch.get(), st, layer, layers, order, spare);
}

// One walk before layout: fit root canvases, find changed layout controllers, list texts.
void Prepare(GameObject* go, bool underCanvas, std::vector<GameObject*>& dirty, std::vector<Text*>& texts) {
  if (!go->activeSelf()) return;
  const UiParts& p = UiPartsOf(go);
  if (p.canvas && p.canvas->enabled()) {
    // Fitting comes before the children are visited, and only for the outermost enabled canvas on
    // a path.
    if (!underCanvas) p.canvas->FitToScreen();
    underCanvas = true;
  }
  if (p.controller()) LayoutPass::CheckDirty(go, dirty);
  if (p.text && p.text->enabled()) texts.push_back(p.text);
  for (auto& ch : go->children()) Prepare(ch.get(), underCanvas, dirty, texts);
}
}  // namespace

UISystem::UISystem(Engine& engine) {
  engine.AddFrameHook(FrameStage::Layout, [this] { UpdateLayout(); });
  engine.AddFrameHook(FrameStage::Render, [this] {
    // Calling an empty std::function throws, hence the test.
    if (renderHook) renderHook();
  });
  engine.AddObjectDestroyedListener([](GameObject* go) {
    LayoutPass::Forget(go);
    ForgetUiParts(go);
  });
}

UISystem* UISystem::Current() {
  if (!Engine::Exists()) return nullptr;
  return static_cast<UISystem*>(Engine::Get().context().Get(SubsystemKind::UI));
}

void UISystem::SetSelected(GameObject* go) {
  GameObject* old = selected_.get();
  if (old == go) return;
  // Stored before the handlers run, so a handler that asks for the selection sees the new object.
  selected_ = go;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

std::vector<GameObject*> UISystem::Roots() {
  std::vector<GameObject*> out;
  if (!Engine::Exists()) return out;
  Engine& e = Engine::Get();
  for (auto& s : e.scenes())
    for (auto& r : s->roots()) out.push_back(r.get());
  if (e.persistentScene)
    for (auto& r : e.persistentScene->roots()) out.push_back(r.get());
  return out;
}

void UISystem::UpdateLayout() {
  if (LayoutPartCount::live() == 0) return;
  std::vector<GameObject*> dirty;
  std::vector<Text*> texts;
  for (GameObject* r : Roots()) Prepare(r, false, dirty, texts);
  // Texts wait until the controllers are rebuilt, because a rebuild can change the rect a text is
  // laid out in.
  for (GameObject* g : dirty) LayoutPass::Rebuild(g);
  for (Text* t : texts) t->LayoutIfDirty();
}

void UISystem::Collect(std::vector<UILayer>& out) const {
  // Clearing a vector keeps its capacity, so these lists return through Walk without allocating
  // again.
  for (UILayer& l : out)
    if (l.entries.capacity() > 0) {
      l.entries.clear();
      spare_.push_back(std::move(l.entries));
    }
  out.clear();
  int order = 0;
  for (GameObject* r : Roots()) Walk(r, {}, nullptr, out, order, spare_);
  // Layers with sorting orders 0, 1, 0 in walk order come out as first, third, second.
  std::stable_sort(out.begin(), out.end(), [](const UILayer& a, const UILayer& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
  });
}

}  // namespace engine
