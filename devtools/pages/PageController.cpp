#include "devtools/pages/PageController.h"

#include "devtools/DebugManager.h"
#include "devtools/pages/PageManager.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
engine::Ref<PageController> gLive;
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("PageController", [] { gLive = nullptr; });
}  // namespace

PageController* PageController::Live() { return gLive.get(); }

void PageController::Awake() { gLive = this; }

void PageController::OnDestroy() {
  if (gLive.get() == this) gLive = nullptr;
}

void PageController::OnEnable() { BuildRequestedPage(); }

void PageController::BuildRequestedPage() {
  WidgetManager* kit = WidgetManager::Create();
  PageType type = DebugManager::i ? DebugManager::i->PageToOpen : PageType{};
  if (!type) {
    engine::Debug::LogWarning("PageController - no page was asked for");
    return;
  }
  kit->CreateVerticalScrollingPage(type, Cavnas.get(), false, false, "notInUse", "default");
}

void PageController::BuildScene() {
  // The widget manager comes first: the page stack registers itself in it.
  WidgetManager::Create();
  engine::GameObject* canvas = engine::CreateObject("PageCanvas", nullptr);
  auto* c = canvas->AddComponent<engine::Canvas>();
  // Over the scene it was opened on, below the game's popups (the pages' confirmations)
  // and the error windows.
  c->sortingOrder = 19000;
  auto* pages = canvas->AddComponent<PageManager>();
  pages->canvas = canvas;
  auto* controller = canvas->AddComponent<PageController>();
  controller->Cavnas = canvas;
}

}  // namespace game
