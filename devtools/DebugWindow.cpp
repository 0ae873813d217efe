/*
 * Builds the value-watch window and manages its two kinds of rows. Both kinds are made by
 * createTextBlock inside Content; printed ones are kept in printBlocks, tracked ones in
 * trackedReturns by title, together with the coroutine that refreshes them. Clearing has to end
 * those coroutines as well as remove the rows. BuildTemplate must have set Content, and the widget
 * kit needs a theme, before a row can appear.
 */
#include "devtools/DebugWindow.h"

#include "app/ui/UiKit.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/pages/KitSingleton.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Ref<DebugWindow> DebugWindow::i;

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("DebugWindow", [] { DebugWindow::i = nullptr; });
}  // namespace

void DebugWindow::Awake() {
  if (!KitSingleton::Claim(i, this)) {
    isCopy_ = true;
    return;
  }
}

void DebugWindow::OnDestroy() {
  // A copy never held i, so it must not release it for the live window.
  if (!isCopy_) KitSingleton::Release(i, this);
}

int DebugWindow::PrintToWindow(const std::string& text) {
  // Counts issues, not printBlocks, so printing does not change the number returned.
  int count = static_cast<int>(issues.size());
  if (Widget_TextBlock* block = createTextBlock(text)) printBlocks.push_back(block);
  return count;
}

void DebugWindow::ClearAllTrackedReturns() {
  // The refresh loops have no end of their own, so they are stopped before their rows go. With the
  // map emptied too, tracking an old title again starts a fresh row instead of reusing a destroyed
  // one.
  StopAllCoroutines();
  for (auto& [title, entry] : trackedReturns)
    if (entry.first) engine::Destroy(entry.first->gameObject());
  trackedReturns.clear();
}

void DebugWindow::BtnClear() {
  ClearAllTrackedReturns();
  for (auto& block : printBlocks)
    if (block) engine::Destroy(block->gameObject());
  printBlocks.clear();
}

void DebugWindow::SetAlignment(engine::TextAnchor alignment) {
  if (!ContentContainer) return;
  if (auto* layout = ContentContainer->GetComponent<engine::HorizontalLayoutGroup>())
    layout->childAlignment = alignment;
}

void DebugWindow::UpdateIssue(int /*id*/, const std::string& /*text*/) {}

void DebugWindow::debugPrint(const std::string& text) {
  if (debugThis) engine::Debug::Log("DebugWindow: " + text);
}

void DebugWindow::SetRowText(const engine::Ref<Widget_TextBlock>& block, const std::string& text) {
  // The refresh loop calls this on every tick, and its row may be null from the start or destroyed
  // since.
  if (block) block->SetText(text);
}

// Returns null without a list, a theme or a block from the kit, so callers have to allow for a row
// that was not made.
Widget_TextBlock* DebugWindow::createTextBlock(const std::string& defaultText) {
  WidgetManager* kit = WidgetManager::Create();
  if (!Content || !kit->CurrentTheme) return nullptr;
  Widget_TextBlock* block = kit->AddTextBlock(Content.get(), defaultText, engine::TextAnchor::UpperLeft,
                                              kit->CurrentTheme->TextHeaderMedium);
  if (!block) return nullptr;
  // The list places the new row at once, not a frame later.
  engine::Canvas::ForceUpdateCanvases();
  if (auto* list = Content->GetComponent<engine::VerticalLayoutGroup>()) {
    list->SetEnabled(false);
    list->SetEnabled(true);
  }
  block->SetBackgroundColor({1, 1, 1, 0.9f});
  block->RaycastTargetEnabled(false);
  return block;
}

namespace {
// The header's height of 240 plus a gap of 16.
constexpr float kBelowHeader = 256;
}  // namespace

engine::GameObject* DebugWindow::BuildTemplate(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateObject("DebugWindow", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  // Under the error window's 26000, so an error covers the watch rows.
  canvas->sortingOrder = 24000;
  auto* window = root->AddComponent<DebugWindow>();
  engine::GameObject* container = engine::CreateObject("ContentContainer", &root->transform());
  // Below the pages' header (240 high), so its title and back button stay in sight.
  container->transform().StretchToParent(24, 24, 24, kBelowHeader);
  auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::UpperLeft;
  // The row places the list but leaves its size alone, so the width of 760 and the fitted height
  // set below hold.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  engine::GameObject* content = engine::CreateObject("Content", &container->transform());
  // The height of 0 is just a start: the size fitter below grows it to the preferred height of the
  // rows.
  content->transform().SetSizeDelta({760, 0});
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->childControlWidth = true;
  list->childControlHeight = true;
  list->childForceExpandWidth = true;
  list->childForceExpandHeight = false;
  list->spacing = 4;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  window->ContentContainer = container;
  window->Content = content;
  // The clear button sits in the top right corner, clear of the header's back button and of the
  // pages' rows and switches under the header.
  engine::Ref<DebugWindow> self = window;
  UiKit::MakeButton("BtnClear", root, {1000, 1860}, {120, 80}, UiKit::ButtonKind::Secondary, "Clear")
      ->onClick.AddListener([self] {
        // The Ref is tested at tap time, so a tap after the component is gone does nothing.
        if (self) self->BtnClear();
      });
  return root;
}

}  // namespace game
