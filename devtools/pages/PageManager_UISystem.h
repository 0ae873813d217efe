#pragma once
#include <vector>

#include "devtools/pages/PageType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Page;

// A second page stack that lives for the whole run. Its build pushes onto the page
// scene's stack, not onto this one.
class PageManager_UISystem final : public engine::Behaviour {
 public:
  static engine::Ref<PageManager_UISystem> i;

  engine::Ref<engine::GameObject> Canvas;
  std::vector<engine::Ref<Page>> PageNavationStack;

  void Awake() override;
  void OnDestroy() override;
  void PushPageToNavigationStack(Page* page);
  void PopPageFromNavigationStack();
  Page* BuildPage(engine::GameObject* canvas, const PageType& pageType, bool soundEffect);

 private:
  bool isCopy_ = false;
};

}  // namespace game
