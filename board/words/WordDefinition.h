#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The in-game dictionary: a banner with the last word found, a popup with its
// definition and a button for definitions that did not help.
class WordDefinition : public engine::Behaviour {
 public:
  void Init(const std::string& staringWord);
  void UpdateBannerText();
  void OnDictionaryButtonClick();
  void OnGotItButtonClick();
  void OnUnhelpfulDefClick();
  void PopulatePopupText(const std::string& definition);
  void SetPopupValues(const std::string& word, const std::string& detail, const std::string& definition);
  void Start() override;
  void OnDisable() override;

  bool dictionaryButtonShown = false;
  std::string dictionaryBannerText;
  bool popupShown = false;
  std::string popupWordText;
  std::string popupTopText;
  std::string popupBottomText;
  std::string popupUnhelpfulDefButtonText;
  std::string lastWordFound;
  bool hasStarted = false;

 private:
  void ShowDictionaryButtonUnlessHidden();
  void Detach();
  int listener_ = 0;
};

}  // namespace game
