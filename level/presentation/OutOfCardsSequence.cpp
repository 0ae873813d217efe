/*
 * Runs the flight of the extra cards onto one of two piles as a single tween sequence whose last
 * step, Arrive, swaps the pile's count and starts the ticker. Reset comes first, from Start: it
 * records where the piles rest and shrinks away what Play and Arrive later grow in. The click
 * blocker goes on in Play and comes off once the new count has grown in, or at a Reset.
 */
#include "level/presentation/OutOfCardsSequence.h"

#include "app/services/AudioManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {

void Sound(const char* name, float volume, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(name, volume, delay, false, ""));
}

void SetAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  auto* group = object->GetComponent<engine::CanvasGroup>();
  // The group is added on first use, so the scene's objects need not carry one.
  if (!group) group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

}  // namespace

void OutOfCardsSequence::StopTrail() {
  engine::ParticleSystem* trail = cardsToAddTrailParticles.get();
  if (!trail) return;
  // Particles already in the air live out their time; Reset clears them as well.
  trail->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void OutOfCardsSequence::LateUpdate() {
  engine::ParticleSystem* trail = cardsToAddTrailParticles.get();
  engine::GameObject* card = cardsToAddGO.get();
  // Once emission stops the trail stays where the card landed, even if the card is moved
  // afterwards.
  if (trail && card && trail->gameObject()->activeSelf() && trail->isEmitting())
    trail->transform().SetPosition(card->transform().position());
}

void OutOfCardsSequence::Reset() {
  numberOfCardsToAdd = 10;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
  if (engine::Text* text = cardsToAddText.get()) text->SetText("+" + std::to_string(numberOfCardsToAdd));
  if (engine::GameObject* card = cardsToAddGO.get()) {
    // Cancelled before the values are set, since a tween still running would write over them.
    engine::Tweens::CancelAll(card);
    card->transform().SetLocalScale({0, 0, 1});
    card->transform().SetLocalPosition({0, 0, 0});
    SetAlpha(card, 1.f);
  }
  if (engine::ParticleSystem* trail = cardsToAddTrailParticles.get()) {
    trail->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    trail->gameObject()->SetActive(false);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (engine::GameObject* old = originalCountText[i].get()) {
      engine::Tweens::CancelAll(old);
      SetAlpha(old, 1.f);
    }
    if (engine::GameObject* total = totalCountText[i].get()) {
      engine::Tweens::CancelAll(total);
      total->transform().SetLocalScale({0, 0, 1});
      if (auto* text = total->GetComponent<engine::Text>())
        text->SetText("+" + std::to_string(numberOfCardsBeforeAdd));
    }
    if (engine::GameObject* cards = centerCardsImageGO[i].get()) {
      engine::Tweens::CancelAll(cards);
      PileRest& rest = pileRest_[i];
      // Only the first Reset reads the pile. Later ones restore it, so a pile caught in the middle
      // of a shake is not taken for the resting look.
      if (!rest.read) {
        rest = {true, cards->transform().localPosition(), cards->transform().localScale()};
      } else {
        cards->transform().SetLocalPosition(rest.localPosition);
        cards->transform().SetLocalScale(rest.localScale);
      }
    }
  }
}

void OutOfCardsSequence::Play(int index, int numCards) {
  // Any index but 0 means the second pile, which keeps the array accesses in range.
  if (index != 0) index = 1;
  engine::GameObject* card = cardsToAddGO.get();
  engine::GameObject* target = pileTarget[static_cast<std::size_t>(index)].get();
  // Checked before the blocker goes on, so a missing card or target cannot leave the dialog
  // blocked.
  if (!card || !target) return;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(true);
  numberOfCardsToAdd = numCards;
  if (engine::Text* text = cardsToAddText.get()) text->SetText("+" + std::to_string(numCards));
  engine::Ref<OutOfCardsSequence> self(this);
  const engine::Vector3 to = target->transform().position();
  // With the default delays the card grows from 0 to 0.3 s, waits 0.2 s, leaves at 0.5 s and lands
  // at 0.95 s, when Arrive runs.
  engine::TweenSequence sequence = engine::Tweens::Sequence(gameObject());
  sequence.AppendInterval(delayBeforeStart)
      .AppendCallback([self] {
        OutOfCardsSequence* s = self.get();
        if (!s) return;
        Sound("MuffShort", 0.7f, 0.065f);
        if (engine::ParticleSystem* burst = s->cardsToAddBurstParticles.get()) burst->Play();
        if (engine::ParticleSystem* trail = s->cardsToAddTrailParticles.get()) {
          trail->gameObject()->SetActive(true);
          // The trail is moved to the card before it plays, so its first particles do not appear
          // at an old place.
          if (engine::GameObject* c = s->cardsToAddGO.get())
            trail->transform().SetPosition(c->transform().position());
          trail->Play();
        }
      })
      .Append(engine::Tweens::Scale(card, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack))
      .AppendInterval(delayBeforeFlyToTarget)
      .AppendCallback([card = engine::Ref<engine::GameObject>(card)] {
        Sound("ClearSwish", 1.f, 0.3f);
        Sound("CardFlick", 0.3f, 0.4f);
        if (engine::GameObject* c = card.get()) {
          engine::Tweens::Scale(c, {0.6f, 0.6f, 1}, 0.45f).SetEase(engine::Ease::InQuad);
          // The fade ends 0.15 + 0.45 = 0.6 s after take-off, 0.15 s later than the landing, so
          // the card is still fading as the pile reacts.
          engine::Tweens::Alpha(c, 0.f, 0.45f).SetDelay(0.15f);
        }
      })
      .Append(engine::Tweens::Move(card, to, 0.45f).SetEase(engine::Ease::InOutQuad))
      .AppendCallback([self, index, numCards] {
        if (OutOfCardsSequence* s = self.get()) s->Arrive(index, numCards);
      });
}

void OutOfCardsSequence::Arrive(int index, int numCards) {
  const std::size_t i = static_cast<std::size_t>(index);
  Sound("Thump4", 0.1f, 0.25f);
  Sound("PercNot", 0.7f, 0.075f);
  StopTrail();
  if (engine::GameObject* old = originalCountText[i].get()) engine::Tweens::Alpha(old, 0.f, 0.2f);
  if (engine::GameObject* cards = centerCardsImageGO[i].get()) {
    const PileRest& rest = pileRest_[i];
    // The recorded rest is preferred to the current values, so a landing during an earlier shake
    // does not shift or enlarge the pile for good.
    const engine::Vector3 scale = rest.read ? rest.localScale : cards->transform().localScale();
    const float x = rest.read ? rest.localPosition.x : cards->transform().localPosition().x;
    cards->transform().SetLocalScale(scale);
    engine::Tweens::Scale(cards, {scale.x * 1.15f, scale.y * 1.15f, scale.z}, 0.3f)
        .SetEase(engine::Ease::Punch);
    // Knocked sideways by the landing cards: out, across and back to its place.
    engine::Tweens::MoveLocalX(cards, x + centerCardsShakeDistance, 0.35f).SetEase(engine::Ease::Shake);
  }
  if (engine::ParticleSystem* burst = totalCardsBurstParticles[i].get()) {
    engine::Ref<engine::ParticleSystem> ref(burst);
    engine::Tweens::DelayedCall(gameObject(), delayBeforeBoxParticles, [ref] {
      if (engine::ParticleSystem* b = ref.get()) b->Play();
    });
  }
  engine::GameObject* total = totalCountText[i].get();
  if (!total) return;
  engine::Ref<engine::GameObject> blocker = clickBlockerGO;
  engine::Ref<TextTicker> ticker = totalCardsTextTicker[i];
  // The ticker starts with the growth, and the blocker comes off only when the growth is complete.
  engine::Tweens::Scale(total, {1, 1, 1}, 0.3f)
      .SetEase(engine::Ease::OutBack)
      .SetOnStart([ticker, numCards, this_duration = tickDuration] {
        if (TextTicker* t = ticker.get()) {
          t->SetAllSettings(this_duration, 1, easeOutQuad, "+{0}");
          t->DoTick(numCards, nullptr);
        }
      })
      .SetOnComplete([blocker] {
        if (engine::GameObject* b = blocker.get()) b->SetActive(false);
      });
}

}  // namespace game
