#pragma once

#include "board/words/WordDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// Puts the in-game dictionary on the screen: the banner with the last word found, the
// button that opens the definition, and the popup with its got-it and feedback buttons.
// The dictionary decides what they say; this draws it every frame.
class DictionaryView final : public engine::Behaviour {
 public:
  void LateUpdate() override;

  engine::Ref<WordDefinition> definition;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Text> bannerText;
  engine::Ref<engine::GameObject> dictionaryButton;
  engine::Ref<engine::GameObject> popup;
  engine::Ref<engine::Text> popupWordText;
  engine::Ref<engine::Text> popupTopText;
  engine::Ref<engine::Text> popupBottomText;
  engine::Ref<engine::Text> unhelpfulText;
  // The banner is part of the board from this level on.
  int firstLevel = 19;
};

}  // namespace game
