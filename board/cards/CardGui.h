#pragma once

#include <cstdint>
#include <string>

#include "board/cards/Card.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One card picture: what it shows of a card. The picture's parts that a card
// picture may lack are flagged; the UI draws these values.
class CardGui : public engine::Behaviour {
 public:
  void UpdateCardGui(const Card* cardData, int lockValue, bool turnOnCard);
  void TurnOnCard() {
    cardObjectShown = true;
    Push();
  }
  void TurnOffCard() {
    cardObjectShown = false;
    Push();
  }
  void ChangeColor(engine::Color color) {
    cardColor = color;
    Push();
  }
  void FadeColor(engine::Color color);
  engine::Color GetCardColor() const { return cardColor; }
  void RefreshBonusGui(int letterMultiplier);

  // The card itself (shown or not) and its parts.
  bool cardObjectShown = false;
  std::string cardText;
  std::string cardValue;
  bool cardValueShown = true;
  bool hasCardMultiplier = true;
  std::string cardMultiplier;
  bool cardMultiplierShown = false;
  engine::Color cardMultiplierColor{0, 0, 0, 1};
  bool hasMultiplierBorder = true;
  bool multiplierBorderShown = false;
  engine::Color multiplierBorderColor{1, 1, 1, 1};
  bool hasTripleWord = true;
  bool tripleWordShown = false;
  bool hasLockBadge = true;
  std::string cardLockValue;
  bool lockBadgeShown = false;
  engine::Color cardColor{1, 1, 1, 1};
  engine::Color x2MultiplierColor{0.7098039f, 0.5450981f, 0.8392158f, 1};
  engine::Color x3MultiplierColor{0.3176471f, 0.1686275f, 0.5568628f, 1};

  // The scene's parts of the picture, where it has them; the values above are drawn on them.
  engine::Ref<engine::GameObject> cardObject;
  engine::Ref<engine::Text> cardTextLabel;
  engine::Ref<engine::Text> cardValueLabel;
  engine::Ref<engine::Text> cardMultiplierLabel;
  engine::Ref<engine::Text> cardLockValueLabel;  // its parent object is the lock badge
  engine::Ref<engine::Image> cardImage;
  engine::Ref<engine::GameObject> tripleWord;
  engine::Ref<engine::Image> multiplierBorder;

 private:
  void Push();
  void DrawMultiplier(int letterMultiplier);
  int32_t fade_ = 0;
};

}  // namespace game
