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
  if (!group) group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

}  // namespace

void OutOfCardsSequence::Reset() {
  numberOfCardsToAdd = 10;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
  if (engine::Text* text = cardsToAddText.get()) text->SetText("+" + std::to_string(numberOfCardsToAdd));
  if (engine::GameObject* card = cardsToAddGO.get()) {
    engine::Tweens::CancelAll(card);
    card->transform().SetLocalScale({0, 0, 1});
    card->transform().SetLocalPosition({0, 0, 0});
    SetAlpha(card, 1.f);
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
    if (engine::GameObject* cards = centerCardsImageGO[i].get()) engine::Tweens::CancelAll(cards);
  }
}

void OutOfCardsSequence::Play(int index, int numCards) {
  if (index != 0) index = 1;
  engine::GameObject* card = cardsToAddGO.get();
  engine::GameObject* target = pileTarget[static_cast<std::size_t>(index)].get();
  if (!card || !target) return;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(true);
  numberOfCardsToAdd = numCards;
  if (engine::Text* text = cardsToAddText.get()) text->SetText("+" + std::to_string(numCards));
  engine::Ref<OutOfCardsSequence> self(this);
  const engine::Vector3 to = target->transform().position();
  engine::TweenSequence sequence = engine::Tweens::Sequence(gameObject());
  sequence.AppendInterval(delayBeforeStart)
      .AppendCallback([] { Sound("MuffShort", 0.7f, 0.065f); })
      .Append(engine::Tweens::Scale(card, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack))
      .AppendInterval(delayBeforeFlyToTarget)
      .AppendCallback([card = engine::Ref<engine::GameObject>(card)] {
        Sound("ClearSwish", 1.f, 0.3f);
        Sound("CardFlick", 0.3f, 0.4f);
        if (engine::GameObject* c = card.get()) {
          engine::Tweens::Scale(c, {0.6f, 0.6f, 1}, 0.45f).SetEase(engine::Ease::InQuad);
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
  if (engine::GameObject* old = originalCountText[i].get()) engine::Tweens::Alpha(old, 0.f, 0.2f);
  if (engine::GameObject* cards = centerCardsImageGO[i].get()) {
    const engine::Vector3 rest = cards->transform().localScale();
    engine::Tweens::Scale(cards, {rest.x * 1.15f, rest.y * 1.15f, rest.z}, 0.3f).SetEase(engine::Ease::Punch);
  }
  engine::GameObject* total = totalCountText[i].get();
  if (!total) return;
  engine::Ref<engine::GameObject> blocker = clickBlockerGO;
  engine::Ref<TextTicker> ticker = totalCardsTextTicker[i];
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
