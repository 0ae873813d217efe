/*
 * Runs the dictionary banner and popup from the words that WordManager reports. Init registers a
 * listener, and each word added then reaches UpdateBannerText, which copies it into lastWordFound.
 * A tap on the banner looks that word up through the manager's WordDefinitionHelper, and
 * PopulatePopupText fills the popup fields. The listener handle ties the two objects together, so
 * OnDisable gives it back.
 */
#include "board/words/WordDefinition.h"

#include "board/BoardServices.h"
#include "board/words/Dictionary.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"

namespace game {

namespace {
const char* kUnhelpful = "Tap HERE if this definition isn't helpful.";
}

// Below level 20 nothing is registered here, so the banner follows new words only once Init is
// called.
void WordDefinition::Start() {
  if (BoardServices::Game().PlayerCurrentLevel() >= 20) Init("");
}

// Only ever turns the flag on; at levels 31 and 81 it keeps whatever value it had.
void WordDefinition::ShowDictionaryButtonUnlessHidden() {
  const int level = BoardServices::Game().PlayerCurrentLevel();
  if (level != 31 && level != 81) dictionaryButtonShown = true;
}

// Handle 0 stands for "not registered", which works because WordManager numbers its handles from
// 1. That makes a second call harmless.
void WordDefinition::Detach() {
  if (listener_ != 0) {
    if (WordManager* words = WordManager::instance.get()) words->RemoveWordFoundListener(listener_);
    listener_ = 0;
  }
}

void WordDefinition::Init(const std::string& staringWord) {
  // Dropping the old listener first keeps a repeated Init from updating the banner twice per word.
  Detach();
  if (WordManager* words = WordManager::instance.get()) {
    engine::Ref<WordDefinition> self(this);
    listener_ = words->AddWordFoundListener([self] {
      if (WordDefinition* definition = self.get()) definition->UpdateBannerText();
    });
  }
  popupUnhelpfulDefButtonText = kUnhelpful;
  if (!staringWord.empty()) {
    dictionaryBannerText = staringWord;
    ShowDictionaryButtonUnlessHidden();
    lastWordFound = staringWord;
  }
}

void WordDefinition::UpdateBannerText() {
  if (!hasStarted) {
    hasStarted = true;
    ShowDictionaryButtonUnlessHidden();
  }
  // AddNewWordToList stores the word before it calls listeners, so the last entry is already the
  // new one.
  if (WordManager* words = WordManager::instance.get()) lastWordFound = words->GetLastWordFound();
  dictionaryBannerText = lastWordFound;
}

void WordDefinition::OnDictionaryButtonClick() {
  IGameManager& game = BoardServices::Game();
  game.PauseHelpingHand();
  std::string definition;
  // A missing manager, helper or definition all end as an empty string, which PopulatePopupText
  // takes as "no definition".
  if (WordManager* words = WordManager::instance.get(); words && words->wordDefinitionHelper) {
    definition = words->wordDefinitionHelper->GetWordDefinitionSingle(lastWordFound).value_or("");
  }
  PopulatePopupText(definition);
  popupUnhelpfulDefButtonText = kUnhelpful;
  popupShown = true;
  BoardServices::LogEvent("dictionaryTapped", {{"word", lastWordFound}}, true);
  game.StopPowerShimmer();
}

void WordDefinition::OnGotItButtonClick() {
  popupShown = false;
  BoardServices::Game().CheckPowerShimmer();
  BoardServices::Game().TriggerHelpingHand(false);
}

void WordDefinition::OnUnhelpfulDefClick() {
  popupUnhelpfulDefButtonText = "Thank you! Your feedback is appreciated.";
  std::string definition = popupTopText + " " + popupBottomText;
  // The logged text is capped at 99 bytes: 99 pass whole, 150 lose the last 51.
  if (definition.size() > 99) definition.resize(99);
  BoardServices::LogEvent("definitionNotHelpful", {{"word", lastWordFound}, {"definition", definition}},
                          true);
}

void WordDefinition::PopulatePopupText(const std::string& definition) {
  const WordManager* words = WordManager::instance.get();
  const bool banned = words && words->ContainsBanWord(lastWordFound);
  const PopupTexts texts =
      ComposePopupTexts(definition.empty() ? std::nullopt : std::optional<std::string>(definition),
                        lastWordFound, BoardServices::Game().PlayerCurrentLevel(), hasStarted, false);
  // Without a definition the composed texts are shown as they come, the word included.
  if (definition.empty()) {
    popupWordText = texts.word;
    popupTopText = texts.topLine;
    popupBottomText = texts.senses;
    return;
  }
  SetPopupValues(lastWordFound, texts.topLine, texts.senses);
  if (banned) {
    popupTopText.clear();
    popupBottomText = "No definition found!";
  }
}

void WordDefinition::SetPopupValues(const std::string& word, const std::string& detail,
                                    const std::string& definition) {
  popupWordText = word;
  const WordManager* words = WordManager::instance.get();
  if (words && words->ContainsBanWord(word)) {
    popupTopText.clear();
    popupBottomText = "No definition found!";
    return;
  }
  popupTopText = detail;
  popupBottomText = definition;
}

// Found words no longer reach the banner after this until Init registers again.
void WordDefinition::OnDisable() {
  Detach();
  BoardServices::Game().TriggerHelpingHand(false);
  dictionaryButtonShown = true;
  hasStarted = false;
}

}  // namespace game
