// One frame of UI work over 2,000 elements: layout and a pointer raycast. The target is
// 5% of a 60 fps frame (0.83 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {
using namespace engine;

// 40 rows of 50 elements (49 images and a text), the rows stacked by a vertical group.
GameObject* BuildBoard() {
  auto* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* column = CreateObject("Column", &canvas->transform());
  column->transform().StretchToParent();
  column->AddComponent<VerticalLayoutGroup>()->spacing = 2;
  for (int r = 0; r < 40; ++r) {
    auto* row = CreateObject("Row " + std::to_string(r), &column->transform());
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 1;
    for (int c = 0; c < 50; ++c) {
      auto* cell = CreateObject("Cell", &row->transform());
      if (c == 25) {
        auto* t = cell->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText("R" + std::to_string(r));
      } else {
        cell->AddComponent<Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
      }
    }
  }
  return column;
}

// A steady frame: the layout step checks every group for changes, then a raycast walks all
// 2,000 graphics (the point is on the first one drawn, so every later one is tested first).
void BM_UiFrame2000(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  BuildBoard();
  engine.Step(1.f / 60);
  UISystem& ui = *UISystem::Current();
  EventSystem& es = *EventSystem::current();
  for (auto _ : state) {
    ui.UpdateLayout();
    RaycastResult hit = es.Raycast({3, 1915});
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_UiFrame2000)->Unit(benchmark::kMicrosecond);

// The worst frame: every group re-laid from scratch (both axes, all 2,000 children), then the raycast.
void BM_UiFullRelayout2000(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  GameObject* column = BuildBoard();
  engine.Step(1.f / 60);
  EventSystem& es = *EventSystem::current();
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(column->transform());
    RaycastResult hit = es.Raycast({3, 1915});
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_UiFullRelayout2000)->Unit(benchmark::kMicrosecond);

}  // namespace
