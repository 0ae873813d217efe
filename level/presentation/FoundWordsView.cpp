/*
 * Builds a strip with a caption and a word list, then shows it only while the word manager's list
 * text is not empty. The view itself never writes the words: the label is handed to the
 * WordManager.
 */
#include "level/presentation/FoundWordsView.h"

#include "app/ui/UiKit.h"
#include "board/words/WordManager.h"
#include "engine/ui/Text.h"

namespace game {

FoundWordsView* FoundWordsView::Build(engine::GameObject* canvas, WordManager* wordManager) {
  if (!canvas || !wordManager) return nullptr;
  // Between the board and the deck row; a refused card's notice covers it while it shows.
  constexpr engine::Vector2 kAt{540, 500};
  engine::GameObject* holder = UiKit::Rect("FoundWords", canvas, kAt, {1000, 96});
  engine::GameObject* panel =
      UiKit::Panel("Strip", holder, kAt, {1000, 96}, UiKit::PanelKind::Pill)->gameObject();
  UiKit::Label("Caption", panel, kAt - engine::Vector2{390, 0}, 180, UiStyle::Role::Caption, "FOUND",
               UiStyle::kOnDarkSoft, engine::TextAnchor::MiddleLeft);
  engine::Text* list = UiKit::Label("List", panel, kAt + engine::Vector2{90, 0}, 760, UiStyle::Role::Caption,
                                    "", UiStyle::kOnDark, engine::TextAnchor::MiddleLeft, 2);
  // A long level's list shrinks to stay on its two lines.
  list->enableAutoSizing = true;
  // The label's own size becomes the ceiling and 60% of it the floor, so a size of 40 may shrink
  // to 24.
  list->fontSizeMax = list->fontSize();
  list->fontSizeMin = list->fontSize() * 0.6f;
  wordManager->wordListLabel = list;
  // The view sits on the holder, which stays active, so hiding the strip does not hide the object
  // that must show it again.
  auto* view = holder->AddComponent<FoundWordsView>();
  view->words = wordManager;
  view->strip = panel;
  panel->SetActive(false);
  return view;
}

void FoundWordsView::LateUpdate() {
  const WordManager* keeper = words.get();
  engine::GameObject* panel = strip.get();
  if (!keeper || !panel) return;
  const bool shown = !keeper->wordListText.empty();
  if (panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace game
