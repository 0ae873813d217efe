/*
 * Copies the dictionary's texts and flags onto the scene's widgets every frame, writing nothing
 * back and passing over widgets that are not set.
 */
#include "level/presentation/DictionaryView.h"

#include "board/BoardServices.h"

namespace game {

namespace {
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
// Comparing first means SetActive is called only on a change.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void DictionaryView::LateUpdate() {
  const WordDefinition* words = definition.get();
  if (!words) return;
  const bool onBoard = BoardServices::Game().PlayerCurrentLevel() >= firstLevel;
  Show(banner, onBoard);
  Write(bannerText, words->dictionaryBannerText);
  // Below firstLevel the button stays hidden even if the dictionary wants it; the popup follows
  // its own flag alone.
  Show(dictionaryButton, onBoard && words->dictionaryButtonShown);
  Show(popup, words->popupShown);
  Write(popupWordText, words->popupWordText);
  Write(popupTopText, words->popupTopText);
  Write(popupBottomText, words->popupBottomText);
  Write(unhelpfulText, words->popupUnhelpfulDefButtonText);
}

}  // namespace game
