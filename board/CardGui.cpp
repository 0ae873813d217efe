#include "board/CardGui.h"

#include "board/BoardServices.h"
#include "engine/core/Time.h"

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
    if (turnOnCard) TurnOnCard();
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
}

void CardGui::FadeColor(engine::Color color) {
    StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(cardColor, color));
}

engine::Routine CardGui::Fade(engine::Color from, engine::Color to) {
    constexpr float kSeconds = 0.2f;
    for (float t = 0.f; t < kSeconds; t += engine::Time::deltaTime) {
        cardColor = engine::Color::Lerp(from, to, t / kSeconds);
        co_await engine::NextFrame{};
    }
    cardColor = to;
}

} // namespace game
