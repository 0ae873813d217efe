#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
std::unique_ptr<UISystem> gSystem;

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Walk(GameObject* go, WalkState st, UILayer* layer, std::vector<UILayer>& layers, int& order) {
  if (!go->activeSelf()) return;
  Canvas* canvas = go->GetComponent<Canvas>();
  if (canvas && !canvas->enabled()) canvas = nullptr;
  if (canvas && (!layer || canvas->overrideSorting)) {
    UILayer l;
    l.canvas = canvas;
    l.sortingOrder = layer && !canvas->overrideSorting ? layer->sortingOrder : canvas->sortingOrder;
    l.order = order++;
    layers.push_back(std::move(l));
    size_t index = layers.size() - 1;
    // Children may add layers (and move the vector), so the layer is found by index.
    WalkState s2 = st;
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
      s2.alpha = g->ignoreParentGroups ? g->alpha : s2.alpha * g->alpha;
      s2.blocks = g->ignoreParentGroups ? g->blocksRaycasts : s2.blocks && g->blocksRaycasts;
    }
    std::vector<UILayer> sub;
    for (auto& ch : go->children()) {
      UILayer* cur = &layers[index];
      Walk(ch.get(), s2, cur, sub, order);
    }
    for (auto& l2 : sub) layers.push_back(std::move(l2));
    return;
  }
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
    st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
    st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
  }
  if (layer) {
    if (auto* gr = go->GetComponent<Graphic>(); gr && gr->enabled()) {
      UIEntry e;
      e.graphic = gr;
      e.alpha = st.alpha;
      e.blocksRaycasts = st.blocks;
      e.clipped = st.clipped;
      e.clip = st.clip;
      if (auto* m = go->GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic) e.visible = false;
      layer->entries.push_back(e);
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r = go->transform().worldRect();
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
  }
  for (auto& ch : go->children()) Walk(ch.get(), st, layer, layers, order);
}

void FitCanvases(GameObject* go, bool underCanvas) {
  if (!go->activeSelf()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
    if (!underCanvas) c->FitToScreen();
    underCanvas = true;
  }
  for (auto& ch : go->children()) FitCanvases(ch.get(), underCanvas);
}

void Texts(GameObject* go) {
  if (!go->activeSelf()) return;
  if (auto* t = go->GetComponent<Text>(); t && t->enabled()) t->LayoutIfDirty();
  for (auto& ch : go->children()) Texts(ch.get());
}
}  // namespace

UISystem& UISystem::Get() {
  if (!gSystem) gSystem = std::make_unique<UISystem>();
  if (Engine::Exists() && gSystem->token_.expired()) {
    // A new engine: start clean and hook into its frame.
    gSystem->events_.Reset();
    gSystem->Install();
  }
  return *gSystem;
}

void UISystem::Install() {
  auto token = std::make_shared<int>(0);
  token_ = token;
  Engine& e = Engine::Get();
  e.AddFrameHook(FrameStage::Input, [this, token] { InputStep(); });
  e.AddFrameHook(FrameStage::Layout, [this, token] { UpdateLayout(); });
  e.AddFrameHook(FrameStage::Render, [this, token] {
    if (renderHook) renderHook();
  });
  e.AddObjectDestroyedListener([token](GameObject* go) { LayoutPass::Forget(go); });
}

void UISystem::InputStep() {
  Input::BeginFrame();
  events_.ProcessQueued();
  InputField::RouteTyping();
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
  auto roots = Roots();
  for (GameObject* r : roots) FitCanvases(r, false);
  for (GameObject* r : roots) LayoutPass::Run(r);
  for (GameObject* r : roots) Texts(r);
}

void UISystem::Collect(std::vector<UILayer>& out) const {
  out.clear();
  int order = 0;
  for (GameObject* r : Roots()) Walk(r, {}, nullptr, out, order);
  std::stable_sort(out.begin(), out.end(), [](const UILayer& a, const UILayer& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
  });
}

}  // namespace engine
