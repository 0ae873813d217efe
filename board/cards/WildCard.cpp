/*
 * Flies the picked card by tweens from the pressed button to the face-up place, then runs the
 * caller's callback. The letter picker takes no input from the start of ActivateWildCard until
 * Landed, which both the tweened path and the path without a floater go through.
 */
#include "board/cards/WildCard.h"

#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "engine/tweening/Tweens.h"

namespace game {

void WildCard::ActivateWildCard(const Card& pickedCard, engine::Vector3 pos,
                                std::function<void()> finishedAnimation) {
  if (engine::CanvasGroup* group = letterPickerGroup.get()) group->interactable = false;
  wildCard = pickedCard;
  CardGui* gui = wildCardGui.get();
  if (gui) gui->UpdateCardGui(&*wildCard, 0, true);
  engine::GameObject* card = floaterCard.get();
  if (!card) {
    // With nothing to fly, the landing happens inside this call, so the callback runs before it
    // returns and IsFlying never turns true.
    Landed(std::move(finishedAnimation));
    return;
  }
  flying_ = true;
  card->SetActive(true);
  card->transform().SetPosition(pos);
  card->transform().SetLocalScale({1, 1, 1});
  if (gui) gui->gameObject()->SetActive(true);
  if (engine::GameObject* dialog = letterPickerDialog.get()) dialog->SetActive(false);
  // Up over the board, a pause to read it, then down onto the face-up card's place.
  const engine::Vector3 middle = transform().position();
  const engine::Vector3 landing = activeCardPos ? activeCardPos->transform().position() : middle;
  // The tweens overlap by delay: up and growing from 0 to 0.3 s, still until 0.8 s, then down and
  // shrinking until 1.1 s.
  engine::Tweens::Move(card, middle, 0.3f);
  engine::Tweens::Scale(card, {2, 2, 0}, 0.3f);
  engine::Tweens::Scale(card, {1, 1, 0}, 0.3f).SetDelay(0.8f);
  // The tween may outlive this object, so it holds a Ref; if the object is gone, neither Landed
  // nor the callback runs.
  engine::Ref<WildCard> self(this);
  auto finished = std::make_shared<std::function<void()>>(std::move(finishedAnimation));
  engine::Tweens::Move(card, landing, 0.3f).SetDelay(0.8f).SetOnComplete([self, finished] {
    if (WildCard* w = self.get()) w->Landed(std::move(*finished));
  });
}

void WildCard::Landed(std::function<void()> finishedAnimation) {
  // Cleared before the callback, so the callback already sees the flight as over.
  flying_ = false;
  if (CardGui* gui = wildCardGui.get()) gui->gameObject()->SetActive(false);
  if (engine::GameObject* card = floaterCard.get()) card->SetActive(false);
  if (engine::CanvasGroup* group = letterPickerGroup.get()) group->interactable = true;
  if (engine::GameObject* place = activeCardPos.get()) {
    place->transform().SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(place, {1.5f, 1.5f, 1}, 0.5f).SetEase(engine::Ease::Punch);
  }
  if (engine::ParticleSystem* poof = poofEffect.get()) poof->Play();
  BoardServices::PlayAudio("boxGift", 0.7f);
  if (finishedAnimation) finishedAnimation();
}

}  // namespace game
