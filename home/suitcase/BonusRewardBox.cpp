/*
 * Turns a box state into what the player sees by switching parts on and off, tinting them and
 * setting their texts. SetGUI lays down the regular or the bonus look first, then sets the
 * overlay's parts for the state, so a state can follow any other without knowing which came
 * before. A part that is not set is skipped, so a box with some parts left out still works.
 */
#include "home/suitcase/BonusRewardBox.h"

namespace game {

namespace {

// Components are switched through the object that holds them, so hiding an image also hides
// whatever hangs below it. The overload after it takes a bare object.
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& part, bool on) {
  if (engine::GameObject* p = part.get()) p->SetActive(on);
}

}  // namespace

void BonusRewardBox::SetCurrentState(BonusRewardBoxState state) {
  currentState = state;
  SetGUI(state);
}

void BonusRewardBox::RegularLook() {
  if (outline) outline->SetColor(regularOutlineColor);
  Show(tileBGImage, true);
  Show(solidBGImage, false);
  if (headerTMPro) {
    headerTMPro->SetText(dailyTitleString);
    headerTMPro->SetColor(regularHeaderColor);
  }
  Show(headerUnderline, false);
  if (rewardImage) rewardImage->SetSprite(regularRewardSprite);
}

void BonusRewardBox::BonusLook() {
  if (outline) outline->SetColor(darkerOutlineColor);
  Show(tileBGImage, false);
  Show(solidBGImage, true);
  if (headerTMPro) {
    headerTMPro->SetText(bonusTitleString);
    headerTMPro->SetColor(darkerHeaderColor);
  }
  Show(headerUnderline, true);
  if (rewardImage) rewardImage->SetSprite(darkerRewardSprite);
}

void BonusRewardBox::SetGUI(BonusRewardBoxState state) {
  auto stopParticles = [this] {
    if (engine::ParticleSystem* p = bonusSuitcaseParticles.get())
      p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  };
  auto interactable = [this](bool on) {
    if (engine::Button* b = bonusRewardReadyButton.get()) b->SetInteractable(on);
  };
  auto say = [this](const char* text) {
    if (engine::Text* t = bonusClapperText.get()) t->SetText(text);
  };
  switch (state) {
    // The glow, clapper and message keep their last settings here: they are children of the
    // overlay, which is hidden, and each state that shows the overlay sets them again.
    case BonusRewardBoxState::Daily:
    case BonusRewardBoxState::Animating:
      if (state == BonusRewardBoxState::Daily)
        RegularLook();
      else
        BonusLook();
      stopParticles();
      interactable(false);
      Show(bonusRewardOverlayGO, false);
      break;
    // The one state that lets the button be pressed and the particles play.
    case BonusRewardBoxState::Ready:
      BonusLook();
      Show(bonusSuitcaseGlowImage, true);
      if (engine::ParticleSystem* p = bonusSuitcaseParticles.get()) p->Play();
      Show(bonusClapperShadowImage, true);
      Show(bonusClapperImage, true);
      Show(bonusClapperFadedImage, false);
      Show(bonusClapperPlayImage, true);
      Show(bonusClapperLoadingSpinnerGO, false);
      say(kReadyText);
      interactable(true);
      Show(bonusRewardOverlayGO, true);
      break;
    // The clapper stays in full colour, but the spinner takes the play sign's place.
    case BonusRewardBoxState::Loading:
      BonusLook();
      Show(bonusSuitcaseGlowImage, true);
      stopParticles();
      Show(bonusClapperShadowImage, true);
      Show(bonusClapperImage, true);
      Show(bonusClapperFadedImage, false);
      Show(bonusClapperPlayImage, false);
      Show(bonusClapperLoadingSpinnerGO, true);
      say(kLoadingText);
      interactable(false);
      Show(bonusRewardOverlayGO, true);
      break;
    // The faded clapper stands in for the full one, with no shadow or glow.
    case BonusRewardBoxState::NotAvailable:
      BonusLook();
      Show(bonusSuitcaseGlowImage, false);
      stopParticles();
      Show(bonusClapperShadowImage, false);
      Show(bonusClapperImage, false);
      Show(bonusClapperFadedImage, true);
      Show(bonusClapperPlayImage, false);
      Show(bonusClapperLoadingSpinnerGO, false);
      say(kNotAvailableText);
      interactable(false);
      Show(bonusRewardOverlayGO, true);
      break;
  }
}

}  // namespace game
