/*
 * Stacks the open pages of the page scene, hiding the covered page on a push and showing it again
 * when the one above is removed. Destroyed pages may linger in the stack as null entries, which
 * lookups skip and a removal clears out.
 */
#include "devtools/pages/PageManager.h"

#include "devtools/DebugManager.h"
#include "devtools/pages/Page.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void PageManager::Awake() {
  // The first page stack to wake keeps the slot.
  if (WidgetManager::i && !WidgetManager::i->PageManager) WidgetManager::i->PageManager = this;
}

void PageManager::AddPageToSceneStack(Page* page) {
  if (!page) return;
  // This must come before the push, or the lookup would find the new page and hide that.
  if (Page* top = WhatPageAmIOn()) top->gameObject()->SetActive(false);
  PageStack.push_back(page);
}

void PageManager::RemoveCurrentPage() {
  // Pages destroyed from outside leave the stack first.
  std::erase_if(PageStack, [](const engine::Ref<Page>& p) { return !p; });
  if (PageStack.empty()) return;
  Page* top = PageStack.back().get();
  PageStack.pop_back();
  engine::Destroy(top->gameObject());
  if (PageStack.empty()) {
    engine::SceneManager::UnloadSceneAsync(DebugManager::kPageScene);
    return;
  }
  PageStack.back()->gameObject()->SetActive(true);
}

Page* PageManager::WhatPageAmIOn() const {
  for (auto it = PageStack.rbegin(); it != PageStack.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

}  // namespace game
