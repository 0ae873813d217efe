/*
 * Keeps a run-long stack of pages, hiding the page beneath on a push and showing it again on a
 * pop. Awake claims the shared slot through KitSingleton and OnDestroy gives it back, while a
 * later copy leaves it alone. BuildPage takes another path, through the widget manager, and leaves
 * this stack as it is.
 */
#include "devtools/pages/PageManager_UISystem.h"

#include "devtools/pages/KitSingleton.h"
#include "devtools/pages/Page.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace game {

engine::Ref<PageManager_UISystem> PageManager_UISystem::i;

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("PageManager_UISystem", [] { PageManager_UISystem::i = nullptr; });
}  // namespace

void PageManager_UISystem::Awake() {
  if (!KitSingleton::Claim(i, this)) {
    // Claim has already destroyed the copy's object; the flag makes its OnDestroy skip the
    // release.
    isCopy_ = true;
    return;
  }
}

void PageManager_UISystem::OnDestroy() {
  if (!isCopy_) KitSingleton::Release(i, this);
}

void PageManager_UISystem::PushPageToNavigationStack(Page* page) {
  if (!page) return;
  if (!PageNavationStack.empty() && PageNavationStack.back())
    PageNavationStack.back()->gameObject()->SetActive(false);
  PageNavationStack.push_back(page);
}

void PageManager_UISystem::PopPageFromNavigationStack() {
  engine::Debug::Log("Popping: Page Stack Count " + std::to_string(PageNavationStack.size()));
  if (PageNavationStack.empty()) return;
  // A page destroyed elsewhere reads as null here, but its entry is still popped.
  if (Page* top = PageNavationStack.back().get()) engine::Destroy(top->gameObject());
  PageNavationStack.pop_back();
  if (!PageNavationStack.empty() && PageNavationStack.back())
    PageNavationStack.back()->gameObject()->SetActive(true);
}

Page* PageManager_UISystem::BuildPage(engine::GameObject* canvas, const PageType& pageType,
                                      bool soundEffect) {
  WidgetManager* kit = WidgetManager::Create();
  return kit->CreateVerticalScrollingPage(pageType, canvas, soundEffect, true, "store", "default");
}

}  // namespace game
