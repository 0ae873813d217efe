/*
 * Builds the deck's card motions in code and hands them to the components that play them. Build
 * gives GameDeck the toss and its director, SkipHelper the return's time and pivot, DeckView the
 * return's starting offset, and CardFlip its return and slide tweens. It also converts the moves
 * already listed in the two flip timelines, so those must be filled before Build runs.
 * BuildShuffle stands apart and returns a player of its own. Both add new components or objects on
 * each call, so they belong to one-time scene setup.
 */
#include "level/presentation/DeckMotion.h"

#include <memory>

#include "app/ui/UiKit.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/cards/SkipHelper.h"
#include "engine/core/GameObject.h"
#include "engine/media/Timeline.h"
#include "engine/ui/Image.h"
#include "level/presentation/CardFlip.h"
#include "level/presentation/DeckView.h"
#include "tween/components/TranslateTweenSO.h"

namespace game {

namespace {

// The floater rests this far above the deck object, on the face-up card.
constexpr float kRestY = 66;

// Both axes get a start as well as an end, so the path is fixed by the arguments. The move runs
// once, with no loop back.
std::shared_ptr<TranslateTweenSettings> Move(engine::Vector2 from, engine::Vector2 to, float seconds,
                                             bool local, TweenEaseType ease) {
  auto s = std::make_shared<TranslateTweenSettings>();
  s->localMove = local;
  s->startX = s->startY = true;
  s->xStartPos = from.x;
  s->yStartPos = from.y;
  s->xEndPos = to.x;
  s->yEndPos = to.y;
  s->translateDuration = seconds;
  s->translateLoopCount = 1;
  s->leanTweenLoop = clamp;
  s->leanTweenEase = ease;
  return s;
}

// Each call adds another tween component, even when the object already has one, which lets several
// timelines move the same card.
TranslateTweenSO* AddMove(engine::GameObject* on, std::shared_ptr<TranslateTweenSettings> settings,
                          const char* name) {
  auto* tween = on->AddComponent<TranslateTweenSO>();
  tween->go = on;
  tween->TweenName = name;
  tween->SetSettings(std::move(settings));
  return tween;
}

// A flick: the card leaves fast and slows, rising and turning as it goes off to the right.
std::shared_ptr<engine::TimelineAsset> CardToss(GameDeck* deck, engine::GameObject* floater) {
  auto toss = std::make_shared<engine::TimelineAsset>();
  toss->name = "cardToss";
  toss->duration = DeckMotion::kTossSeconds;
  // The curves hold Refs, not raw pointers, so a toss evaluated after the card or deck is
  // destroyed writes nothing.
  const engine::Ref<engine::GameObject> card(floater);
  const engine::Ref<GameDeck> owner(deck);
  const float t = DeckMotion::kTossSeconds;
  const engine::Vector2 end = DeckMotion::kTossEnd;
  // Sideways, the card covers 272 of its 680 units in the first 0.1 s, 476 by 0.2 s and the rest
  // by 0.4 s. Each position curve rereads the card and replaces its own axis only, so the x and y
  // curves do not undo each other.
  toss->AddCurve(
      [card](float x) {
        if (engine::GameObject* c = card.get()) {
          engine::Vector3 p = c->transform().localPosition();
          c->transform().SetLocalPosition({x, p.y, p.z});
        }
      },
      {{0, 0}, {t * 0.25f, end.x * 0.4f}, {t * 0.5f, end.x * 0.7f}, {t, end.x}});
  // Height starts from kRestY, not 0: 66 at rest, 231 at 0.1 s, 321 at 0.2 s and 366 at the end.
  toss->AddCurve(
      [card](float y) {
        if (engine::GameObject* c = card.get()) {
          engine::Vector3 p = c->transform().localPosition();
          c->transform().SetLocalPosition({p.x, y, p.z});
        }
      },
      {{0, kRestY},
       {t * 0.25f, kRestY + end.y * 0.55f},
       {t * 0.5f, kRestY + end.y * 0.85f},
       {t, kRestY + end.y}});
  toss->AddCurve(
      [card](float degrees) {
        if (engine::GameObject* c = card.get()) c->transform().SetLocalEulerZ(degrees);
      },
      {{0, 0}, {t, DeckMotion::kTossTurn}});
  toss->AddCurve(
      [card](float scale) {
        if (engine::GameObject* c = card.get()) c->transform().SetLocalScale({scale, scale, 1});
      },
      {{0, 1}, {t * 0.2f, 1.1f}, {t, 0.85f}});
  // The card stays opaque for 0.3 s and fades over the last 0.1 s. The value goes to the deck, and
  // DeckView copies it to the canvas group in LateUpdate.
  toss->AddCurve(
      [owner](float alpha) {
        if (GameDeck* d = owner.get()) d->floaterAlpha = alpha;
      },
      {{0, 1}, {t * 0.75f, 1}, {t, 0}});
  return toss;
}

// One half of the stack, riffled out to a side and back twice.
void AddRiffle(engine::TimelineAsset& shuffle, engine::GameObject* half, float side) {
  const engine::Ref<engine::GameObject> card(half);
  // The rest position is read once, here, and the curves add offsets to it, so the half must
  // already stand in its place.
  const engine::Vector3 rest = half->transform().localPosition();
  const float t = DeckMotion::kShuffleSeconds;
  // The left half (side -1) goes 62 units left, level, turned 7 degrees; the right half goes 62
  // right, 10 up, turned -7. The lift keeps the two from moving as mirror images.
  const float out = 62 * side, lift = side > 0 ? 10.f : 0.f, turn = -7 * side;
  shuffle.AddCurve(
      [card, rest](float dx) {
        if (engine::GameObject* c = card.get()) {
          const engine::Vector3 p = c->transform().localPosition();
          c->transform().SetLocalPosition({rest.x + dx, p.y, p.z});
        }
      },
      {{0, 0}, {t * 0.2f, out}, {t * 0.4f, 0}, {t * 0.6f, out}, {t * 0.8f, 0}});
  shuffle.AddCurve(
      [card, rest](float dy) {
        if (engine::GameObject* c = card.get()) {
          const engine::Vector3 p = c->transform().localPosition();
          c->transform().SetLocalPosition({p.x, rest.y + dy, p.z});
        }
      },
      {{0, 0}, {t * 0.2f, lift}, {t * 0.4f, 0}, {t * 0.6f, lift}, {t * 0.8f, 0}});
  shuffle.AddCurve(
      [card](float degrees) {
        if (engine::GameObject* c = card.get()) c->transform().SetLocalEulerZ(degrees);
      },
      {{0, 0}, {t * 0.2f, turn}, {t * 0.4f, 0}, {t * 0.6f, turn}, {t * 0.8f, 0}});
  // The halves are back at rest at 0.4 s and stay active until 0.425 s, so they vanish only after
  // the last riffle has closed.
  shuffle.AddActivation(half, 0, t * 0.85f);
}

}  // namespace

engine::PlayableDirector* DeckMotion::BuildShuffle(GameDeck* deck) {
  engine::GameObject* stack = deck ? deck->cardDeck.get() : nullptr;
  CardGui* flipper = deck ? deck->flipperCardGui.get() : nullptr;
  if (!stack || !flipper) return nullptr;
  engine::GameObject* parent = stack->transform().parent()->gameObject();
  const engine::Vector2 at = UiKit::CentreOf(stack);
  const engine::Vector2 size = flipper->transform().rect().size();
  auto shuffle = std::make_shared<engine::TimelineAsset>();
  shuffle->name = "deckShuffle";
  shuffle->duration = kShuffleSeconds;
  // Over the stack picture, under its count.
  int index = stack->transform().GetSiblingIndex();
  // The index grows before each use: with the stack at 4, the left half goes to 5 and the right to
  // 6, and what stood above the stack moves up over both.
  for (const float side : {-1.f, 1.f}) {
    engine::Image* half =
        UiKit::Picture(side < 0 ? "ShuffleLeft" : "ShuffleRight", parent, at, size, "1cardStack");
    // The picture fills the flip card's rectangle even if its own proportions differ, and it takes
    // no taps from what lies beneath.
    half->preserveAspect = false;
    half->raycastTarget = false;
    half->transform().SetSiblingIndex(++index);
    half->gameObject()->SetActive(false);
    AddRiffle(*shuffle, half->gameObject(), side);
  }
  auto* player = parent->AddComponent<engine::PlayableDirector>();
  player->playableAsset = std::move(shuffle);
  player->SetEnabled(false);
  return player;
}

// Without a deck or floater nothing is built. The view, skip helper and flip are each optional:
// the toss is set up first, so it exists even when there is no CardFlip.
void DeckMotion::Build(GameDeck* deck, CardFlip* flip, DeckView* view) {
  if (!deck) return;
  CardGui* floater = deck->floaterCardGui.get();
  if (!floater) return;
  engine::GameObject* card = floater->gameObject();
  deck->director = deck->gameObject()->AddComponent<engine::PlayableDirector>();
  deck->cardToss = CardToss(deck, card);
  deck->cardTossSeconds = kTossSeconds;

  SkipHelper* skip = deck->skipHelper.get();
  if (skip) {
    skip->deck = deck;
    skip->floaterPivot = card->transform().pivot();
    skip->returnSeconds = kReturnSeconds;
  }
  // DeckView scales this offset and adds it to the face-up card's position each frame; at a scale
  // of 0.5 the return starts 340 right and 150 up.
  if (view) view->skipReturnFrom = kTossEnd;
  if (!flip) return;
  if (skip) skip->cardFlip = flip;

  // The undone skip's card glides back from the toss's end and settles on its place.
  flip->cardReturn.tweens = {
      AddMove(card, Move({kTossEnd.x, kRestY + kTossEnd.y}, {0, kRestY}, kReturnSeconds, true, easeOutBack),
              "cardReturnMove")};
  // The card that turned back stays face down on the stack meanwhile.
  flip->cardReturn.faces = {{0, true, false}};
  flip->cardReturn.onTop = false;
  // The move begins at x 680, y 366, the very point where the toss leaves the floater, so no reset
  // to rest comes first.
  flip->cardReturn.resetFirst = false;

  // Without the flip card or the face-up card, the return above still stands, but the flips keep
  // their units and no slide is made.
  engine::GameObject* flipper = flip->cardFront.get();
  if (!flipper || !deck->activeCardGui) return;
  // The face-up card turns over on its way back: the flip starts where it lies.
  flip->flipToDeck.startAt = deck->activeCardGui->gameObject();
  // The flips' moves are laid out in canvas units; in the deck's own units they hold at any
  // window size (a world point is a screen pixel).
  const engine::Vector2 origin = UiKit::CentreOf(flipper->transform().parent()->gameObject());
  for (CardFlip::Timeline* timeline : {&flip->flipToActive, &flip->flipToDeck}) {
    for (const engine::Ref<TweenBase>& tween : timeline->tweens) {
      auto* move = dynamic_cast<TranslateTweenSO*>(tween.get());
      TranslateTweenSettings* s = move ? move->GetSettings().get() : nullptr;
      // Other tween kinds, splines and moves already local are left alone. Setting localMove below
      // also marks a move as converted, so settings shared by both timelines, or met again later,
      // are not shifted twice.
      if (!s || s->localMove || s->moveUsingSpline) continue;
      s->localMove = true;
      // With the parent's centre at (540, 300), a canvas point of (640, 300) becomes (100, 0).
      s->xEndPos -= origin.x;
      s->yEndPos -= origin.y;
      s->xStartPos -= origin.x;
      s->yStartPos -= origin.y;
    }
  }

  // The flip card slides face up from the face-up place onto the stack.
  const engine::Vector3 stack = flipper->transform().localPosition();
  // Both points are local positions used in one move of the flip card, so the two cards' parents
  // must share the same local space.
  const engine::Vector3 faceUp = deck->activeCardGui->transform().localPosition();
  flip->slideToDeck.tweens = {
      AddMove(flipper, Move({faceUp.x, faceUp.y}, {stack.x, stack.y}, kSlideSeconds, true, easeInOutQuad),
              "slideToDeckMove")};
  flip->slideToDeck.startAt = deck->activeCardGui->gameObject();
  flip->slideToDeck.faces = {{0, false, false}};
}

}  // namespace game
