/*
 * Keeps a card's look in plain fields and copies them to the scene's widgets. UpdateCardGui,
 * RefreshBonusGui and Fade change the fields and then call Push, which does the drawing. A field
 * changed without a Push after it stays invisible until the next one.
 */
#include "board/CardGui.h"

#include "board/BoardServices.h"
#include "engine/core/Time.h"

namespace game {

// Null card data turns the card off and leaves its other fields as they were. With turnOnCard
// false a hidden card stays hidden, though its texts are updated.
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
    // The number is written only while the badge shows; a lock value of 0 or less hides the badge
    // and keeps the old text.
    if (lockBadgeShown) cardLockValue = std::to_string(lockValue);
  }
  if (turnOnCard) cardObjectShown = true;
  Push();
}

// Any widget may be absent and is then skipped, so one class serves card layouts with different
// parts.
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
    // The badge is the label's parent object, so switching it also hides the number inside.
    if (engine::GameObject* badge = label->gameObject()->parent()) badge->SetActive(lockBadgeShown);
  }
  if (engine::Image* face = cardImage.get()) face->SetColor(cardColor);
}

// A multiplier of 2 gives "2x" in black on the x2 colour, and 3 gives "3x" in white on the x3
// colour. At 1 or below both text and border are hidden. Without a border the text colour is left
// alone.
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
  // The running fade is stopped first, and the new one starts from the colour reached so far, so
  // an interrupted fade goes on without a jump.
  StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(cardColor, color));
}

engine::Routine CardGui::Fade(engine::Color from, engine::Color to) {
  constexpr float kSeconds = 0.2f;
  for (float t = 0.f; t < kSeconds; t += engine::Time::deltaTime) {
    cardColor = engine::Color::Lerp(from, to, t / kSeconds);
    Push();
    co_await engine::NextFrame{};
  }
  // The loop ends without drawing t = kSeconds, so the exact target colour is set here.
  cardColor = to;
  Push();
}

}  // namespace game
