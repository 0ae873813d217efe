#include "board/cards/CardGui.h"

#include "board/BoardServices.h"
#include "engine/tweening/Tweens.h"

namespace game {

void CardGui::UpdateCardGui(const Card* cardData, int lockValue, bool turnOnCard) {
  if (!cardData) {
    TurnOffCard();
    return;
  }
  cardText = cardData->CardLetters();
  const ITutorialHost* tutorial = BoardServices::Tutorial();
  if (tutorial && tutorial->HidesCardPointValue()) {
    cardValueShown = false;
  } else {
    cardValue = std::to_string(cardData->CardValue());
  }
  DrawMultiplier(cardData->LetterMultiplier());
  if (hasTripleWord) tripleWordShown = cardData->WordMultiplier() > 1;
  if (hasLockBadge) {
    lockBadgeShown = lockValue > 0;
    if (lockBadgeShown) cardLockValue = std::to_string(lockValue);
  }
  if (turnOnCard) cardObjectShown = true;
  Push();
}

void CardGui::Push() {
  if (engine::GameObject* object = cardObject.get()) object->SetActive(cardObjectShown);
  if (engine::Text* label = cardTextLabel.get()) label->SetText(cardText);
  if (engine::Text* label = cardValueLabel.get()) {
    label->SetText(cardValue);
    label->gameObject()->SetActive(cardValueShown);
  }
  if (engine::Text* label = cardMultiplierLabel.get()) {
    label->SetText(cardMultiplier);
    label->SetColor(cardMultiplierColor);
    label->gameObject()->SetActive(cardMultiplierShown);
  }
  if (engine::Image* border = multiplierBorder.get()) {
    border->SetColor(multiplierBorderColor);
    border->gameObject()->SetActive(multiplierBorderShown);
  }
  if (engine::GameObject* mark = tripleWord.get()) mark->SetActive(tripleWordShown);
  if (engine::Text* label = cardLockValueLabel.get()) {
    label->SetText(cardLockValue);
    if (engine::GameObject* badge = label->gameObject()->parent()) badge->SetActive(lockBadgeShown);
  }
  if (engine::Image* face = cardImage.get()) face->SetColor(cardColor);
}

void CardGui::DrawMultiplier(int letterMultiplier) {
  if (!hasCardMultiplier) return;
  if (letterMultiplier > 1) {
    cardMultiplier = std::to_string(letterMultiplier) + "x";
    cardMultiplierShown = true;
    if (hasMultiplierBorder) {
      const bool doubled = letterMultiplier == 2;
      multiplierBorderColor = doubled ? x2MultiplierColor : x3MultiplierColor;
      cardMultiplierColor = doubled ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
      multiplierBorderShown = true;
    }
  } else {
    cardMultiplierShown = false;
    multiplierBorderShown = false;
  }
}

void CardGui::RefreshBonusGui(int letterMultiplier) {
  DrawMultiplier(letterMultiplier);
  lockBadgeShown = false;
  Push();
}

void CardGui::FadeColor(engine::Color color) {
  engine::Tweens::Cancel(fade_);
  const engine::Color from = cardColor;
  engine::Ref<CardGui> self(this);
  fade_ = engine::Tweens::Value(gameObject(), 0.f, 1.f, 0.2f)
              .SetOnUpdate([self, from, color](float k) {
                if (CardGui* gui = self.get()) gui->ChangeColor(engine::Color::Lerp(from, color, k));
              })
              .SetOnComplete([self, color] {
                if (CardGui* gui = self.get()) gui->ChangeColor(color);
              })
              .id();
}

}  // namespace game
