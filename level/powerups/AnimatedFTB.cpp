/*
 * Plays the bonus show as a chain of timed steps. Animate schedules Part1 and Part2, Part2 sends
 * the tokens, and SendToken hooks Land to the end of a token's flight. The landing of the last
 * token schedules Part3, whose fly-out ends in Reset. The targets, bonusCount and revavedBonuses
 * have to be set before the tokens fly, and Reset empties revavedBonuses, so that list is filled
 * again for each run.
 */
#include "level/powerups/AnimatedFTB.h"

#include <algorithm>

#include "board/BoardServices.h"
#include "board/rows/LetterBox.h"

namespace game {

namespace {

// Gives null both for an index outside the list and for an empty entry, so a scene may fill in
// fewer parts than there are tokens and callers need one check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                             : nullptr;
}

}  // namespace

void AnimatedFTB::SetLetterBoxTargets(const std::vector<LetterBox*>& letterboxList) {
  // Boxes and flights are paired by index up to the end of the shorter list. A null box leaves the
  // flight with the target it had before.
  for (std::size_t i = 0; i < letterboxList.size() && i < bonusTranslateTos.size(); ++i) {
    TranslateToTween* flight = bonusTranslateTos[i].get();
    LetterBox* box = letterboxList[i];
    if (flight && box) flight->SetTarget(&box->transform());
  }
}

void AnimatedFTB::Animate() {
  // Steps() thus tells of the latest run alone.
  steps_.clear();
  BoardServices::PlayAudio("Whoosh", 1.f);
  engine::Ref<AnimatedFTB> self(this);
  Invoke(
      [self] {
        if (AnimatedFTB* a = self.get()) a->Part1();
      },
      0.05f);
  Invoke(
      [self] {
        if (AnimatedFTB* a = self.get()) a->Part2();
      },
      0.5f);
}

void AnimatedFTB::Part1() {
  steps_.push_back("Part1");
  if (engine::Image* revaved = revavedGO.get()) {
    revaved->SetEnabled(true);
    // He arrives holding as many tokens as he hands out; any other count keeps his picture.
    const std::shared_ptr<engine::Sprite>* before = bonusCount == 1   ? &revavedBeforeSpriteFirst
                                                    : bonusCount == 2 ? &revavedBeforeSpriteSecond
                                                    : bonusCount == 3 ? &revavedBeforeSpriteThird
                                                                      : nullptr;
    // A count whose sprite was not set also keeps the present picture.
    if (before && *before) revaved->SetSprite(*before);
  }
  if (RotateTweenSO* tilt = revavedTiltIn.get()) tilt->Play();
  if (TranslateTweenSO* fly = revavedFlyIn.get()) fly->Play();
  if (engine::ParticleSystem* trail = revavedFlyInParticleTrail.get()) trail->Play();
}

void AnimatedFTB::Part2() {
  steps_.push_back("Part2");
  ToggleTrails(true);
  const int tokens = std::min(bonusCount, 3);
  // With three tokens and the default delay of 0.3, token 0 leaves at once, token 1 after 0.3 s
  // and token 2 after 0.6 s.
  for (int i = 0; i < tokens; ++i) {
    if (i == 0) {
      SendToken(0);
    } else {
      StartCoroutine(SendLater(i, bonusDelay * static_cast<float>(i)));
    }
  }
}

// Both arguments are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine AnimatedFTB::SendLater(int index, float delay) {
  co_await engine::WaitForSeconds{delay};
  SendToken(index);
}

void AnimatedFTB::SendToken(int index) {
  steps_.push_back("Send" + std::to_string(index));
  TranslateToTween* flight = At(bonusTranslateTos, index);
  engine::Ref<AnimatedFTB> self(this);
  if (!flight || !flight->target) {
    // No box to fly to: the Revaved leaves early.
    Invoke(
        [self] {
          if (AnimatedFTB* a = self.get()) a->Part3();
        },
        0.1f);
    return;
  }
  // Both handlers are hooked before Play so that the start event is not missed. They are one-time
  // handlers because SendToken hooks them anew on each run; lasting ones would pile up and land a
  // token twice.
  flight->HandleOnStartEventOnce(
      [self, index] {
        AnimatedFTB* a = self.get();
        if (AlphaTween* fade = a ? At(a->bonusFadeIns, index) : nullptr) fade->Play();
      },
      true);
  flight->HandleOnCompleteEventOnce(
      [self, index] {
        if (AnimatedFTB* a = self.get()) a->Land(index);
      },
      true);
  flight->Play();
}

void AnimatedFTB::Land(int index) {
  steps_.push_back("Land" + std::to_string(index));
  BoardServices::PlayAudio("Paperflip", 1.f);
  BoardServices::PlayAudio("Thump", 1.f);
  if (AlphaTween* fade = At(bonusFadeOuts, index)) fade->Play();
  if (ScaleTweenSO* pulse = At(bonusPulses, index)) pulse->Play();
  // The upgrade runs here, at the moment of landing, and not when the token is sent. A short list
  // or an empty function leaves the token without an upgrade, while its effects still play.
  if (index < static_cast<int>(revavedBonuses.size()) && revavedBonuses[static_cast<std::size_t>(index)])
    revavedBonuses[static_cast<std::size_t>(index)]();
  if (engine::ParticleSystem* burst = At(bonusParticleBursts, index)) burst->Play();
  // The last token is told by its index, not by counting landings: with bonusCount 2, Land(0) goes
  // on waiting and Land(1) schedules the exit.
  if (index + 1 == bonusCount) {
    engine::Ref<AnimatedFTB> self(this);
    Invoke(
        [self] {
          if (AnimatedFTB* a = self.get()) a->Part3();
        },
        0.1f);
  }
}

void AnimatedFTB::Part3() {
  steps_.push_back("Part3");
  if (RotateTweenSO* tilt = revavedTiltOut.get()) tilt->Play();
  BoardServices::PlayAudio("Whoosh2", 1.f);
  engine::Ref<AnimatedFTB> self(this);
  // Reset has to wait for the end of the fly-out, since it switches off the Revaved's picture.
  // With no fly-out set, no completion event will come, so it is called directly.
  if (TranslateTweenSO* fly = revavedFlyOut.get()) {
    fly->InitBody();
    fly->HandleOnStartEventOnce(
        [self] {
          if (AnimatedFTB* a = self.get()) a->ToggleTrails(false);
        },
        true);
    fly->HandleOnCompleteEventOnce(
        [self] {
          if (AnimatedFTB* a = self.get()) a->Reset();
        },
        true);
    fly->Play();
  } else {
    Reset();
  }
  if (engine::ParticleSystem* trail = revavedFlyInParticleTrail.get()) trail->Play();
}

void AnimatedFTB::ToggleTrails(bool on) {
  for (int i = 0; i < 3; ++i) {
    if (engine::ParticleSystem* trail = At(bonusParticleTrails, i)) {
      trail->gameObject()->SetActive(on);
      if (on) trail->Play();
    }
  }
}

// Runs at the end of the show and again from OnDisable, so it must bear being repeated. The check
// on the last step logs "Reset" once in a row, and logs nothing if no step has run.
void AnimatedFTB::Reset() {
  if (!steps_.empty() && steps_.back() != "Reset") steps_.push_back("Reset");
  revavedBonuses.clear();
  if (engine::Image* revaved = revavedGO.get()) revaved->SetEnabled(false);
  ToggleTrails(false);
}

}  // namespace game
