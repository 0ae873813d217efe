/*
 * Builds the power-up part of the level's canvas in code: item buttons, fan and hammer targets,
 * the hammer's animation, the Revaved figures, the letter picker, the offer popup and the card
 * flip. Build runs one helper for each piece, and each helper stores what it made in fields of the
 * GameManager, through which play reaches it later. The item buttons come first, because the fan
 * takes its resting place from one and the offer popup copies the references to all four. The
 * game's rows must be filled in beforehand, since the fan and hammer pieces are attached to them.
 * Click handlers hold Refs and test them before use.
 */
#include "level/powerups/PowerupScene.h"

#include <algorithm>
#include <memory>

#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/cards/WildCard.h"
#include "board/rows/GameRow.h"
#include "board/rows/HammerPowerupTarget.h"
#include "board/rows/LetterBox.h"
#include "board/turn/UndoManager.h"
#include "engine/media/Timeline.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/game/GameManager.h"
#include "level/powerups/AnimateRevaved.h"
#include "level/powerups/AnimatedFTB.h"
#include "level/powerups/GameRowTweenObject.h"
#include "level/powerups/HammerPowerupHelper.h"
#include "level/powerups/HammerSequence.h"
#include "level/powerups/LetterBoxTweenObject.h"
#include "level/powerups/PowerUpBtn.h"
#include "level/powerups/PowerupOfferPopup.h"
#include "level/powerups/PowerupTimer.h"
#include "level/powerups/RowFanBtn.h"
#include "level/powerups/ThinkingDotAnimation.h"
#include "level/presentation/CardFlip.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/PolishTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTweenSO.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/settings/TweenRecipes.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// Edge of a letter box in canvas units. The hammer's targets use it as it is, and the fan's band
// spans six boxes plus 90, which makes it 870 wide.
constexpr float kBoxSize = 130.f;

// ---- Tween settings of the scene ----

std::shared_ptr<ScaleTweenSettings> ScaleTo(float x, float y, float seconds, TweenEaseType ease,
                                            float delay = 0) {
  // A fresh object for each call, so a caller can turn its own copy into a ping-pong pulse without
  // touching another tween.
  auto s = std::make_shared<ScaleTweenSettings>();
  s->MaxScaleX = x;
  s->MaxScaleY = y;
  s->ScaleDuration = seconds;
  s->ScaleDelay = delay;
  // One pass: clamp with a count of 1 (a count of 0 would loop on).
  s->ScaleLoopCount = 1;
  s->LoopType = clamp;
  s->LTTypeScale = ease;
  return s;
}

// Plays one pass unless the caller changes it, as the hammer's teeter does with four ping-pong
// passes.
std::shared_ptr<RotateTweenSettings> RotateBy(float degrees, float seconds, TweenEaseType ease) {
  auto s = std::make_shared<RotateTweenSettings>();
  s->ZAngle = degrees;
  s->Duration = seconds;
  s->LoopCount = 1;
  s->LoopType = clamp;
  s->EaseType = ease;
  return s;
}

// Holds the timing and the spline flag but no points. For the hammer's parts the points are
// separate containers given to the HammerSequence. Positions are in world space; localPath in
// HammerPieces switches that to local.
std::shared_ptr<TranslateTweenSettings> WorldPath(float seconds, TweenEaseType ease) {
  auto s = std::make_shared<TranslateTweenSettings>();
  s->localMove = false;
  s->moveUsingSpline = true;
  s->translateDuration = seconds;
  s->translateLoopCount = 1;
  s->leanTweenLoop = clamp;
  s->leanTweenEase = ease;
  return s;
}

// The name tells apart the scale tweens that share one object; the hammer alone carries seven. The
// component is returned so that a caller can store it, or point its `go` at another object than
// the one it sits on.
ScaleTweenSO* AddScale(engine::GameObject* on, std::shared_ptr<ScaleTweenSettings> settings,
                       const char* name) {
  auto* tween = on->AddComponent<ScaleTweenSO>();
  tween->go = on;
  tween->TweenName = name;
  tween->scaleTweenSettings = std::move(settings);
  return tween;
}

RotateTweenSO* AddRotate(engine::GameObject* on, std::shared_ptr<RotateTweenSettings> settings,
                         const char* name) {
  auto* tween = on->AddComponent<RotateTweenSO>();
  tween->go = on;
  tween->TweenName = name;
  tween->rotateTweenSettings = std::move(settings);
  return tween;
}

// Serves straight moves as well as splines: the card flip passes settings from MoveTo through
// here.
TranslateTweenSO* AddPath(engine::GameObject* on, std::shared_ptr<TranslateTweenSettings> settings,
                          const char* name) {
  auto* tween = on->AddComponent<TranslateTweenSO>();
  tween->go = on;
  tween->TweenName = name;
  tween->SetSettings(std::move(settings));
  return tween;
}

// A container of empty points for a path.
engine::GameObject* PathPoints(const std::string& name, engine::GameObject* parent, int count) {
  // The points all start on one spot. The containers for the hammer's strokes get real positions
  // from movePoints as soon as they are made, while those for the flight, the falling card and the
  // lock are handed over as they are here.
  engine::GameObject* container = Kit::Rect(name, parent, {540, 990}, {10, 10});
  for (int i = 0; i < count; ++i) Kit::Rect("Point" + std::to_string(i), container, {540, 990}, {4, 4});
  return container;
}

// ---- The item buttons ----

struct ButtonSpec {
  const char* name;
  ItemIDs id;
};

// Turns a button that the bar already holds into a working power-up button and registers it with
// the game. When the bar has no child of that name, nothing is added and the game's field for that
// button keeps its value.
void ItemButton(engine::GameObject* bar, const ButtonSpec& spec, GameManager* game) {
  engine::Transform* found = bar->transform().Find(spec.name);
  if (!found) return;
  engine::GameObject* object = found->gameObject();
  const Vector2 at = Kit::CentreOf(object);
  auto* button = object->AddComponent<PowerUpBtn>();
  button->powerupInfo.ID = spec.id;
  // The shimmer: a band of light that waits beside the button, out of its clip, and sweeps
  // across it once when the button's polish plays.
  engine::GameObject* shine = Kit::Rect("Shine", object, at, {112, 112});
  shine->AddComponent<engine::RectMask2D>();
  constexpr float kShineTravel = 100.f;
  // Half the clip is 56 wide and half the band is 32. A centre 100 to the left therefore puts the
  // band's right edge at -68, which is 12 outside the clip, so nothing shows at rest. A wider band
  // or a shorter travel would leave a sliver in view.
  engine::Image* band =
      Kit::Picture("Band", shine, at - Vector2{kShineTravel, 0}, {64, 128}, "shine", {1, 1, 1, 0.85f});
  // Lets the picture fill the whole 64 by 128. The band is taller than the 112 of the clip, so its
  // upper and lower ends stay cut off.
  band->preserveAspect = false;
  auto* polish = band->gameObject()->AddComponent<PolishTween>();
  auto sweep = std::make_shared<PolishTweenSettings>();
  sweep->TranslateX = kShineTravel;
  sweep->PolishDuration = 0.6f;
  sweep->PolishLoopCount = 1;
  sweep->LTLTPolish = clamp;
  sweep->LTTTranslate = easeInOutQuad;
  polish->polishTweenSettings = sweep;
  button->polishTween = polish;
  // The owned count on a pill at the top right, the price with a coin in its place.
  engine::GameObject* count =
      Kit::Panel("Count", object, at + Vector2{48, 50}, {64, 48}, Kit::PanelKind::Pill)->gameObject();
  button->itemsRemainingText =
      Kit::Label("Text", count, at + Vector2{48, 50}, 60, Role::Caption, "", UiStyle::kOnDark);
  button->itemsRemainingHolder = count;
  engine::GameObject* cost =
      Kit::Panel("Cost", object, at + Vector2{40, 50}, {96, 48}, Kit::PanelKind::Pill)->gameObject();
  Kit::Picture("Coin", cost, at + Vector2{12, 50}, {34, 34}, "coin", UiStyle::kGold);
  button->coinCostText =
      Kit::Label("Text", cost, at + Vector2{54, 50}, 50, Role::Caption, "", UiStyle::kGold);
  button->itemCostHolder = cost;
  // Measured from the button's centre, the price pill covers x from -8 to 88 and the count pill
  // from 16 to 80. They overlap, as does the free pill, so one of the three should show at a time;
  // the count is the one that starts visible.
  cost->SetActive(false);
  engine::GameObject* free =
      Kit::Panel("Free", object, at + Vector2{40, 50}, {96, 48}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("Text", free, at + Vector2{40, 50}, 90, Role::Caption, "FREE", UiStyle::kGreen);
  button->freeUseGui = free;
  free->SetActive(false);
  // How long the free use lasts, on a pill in place of the caption.
  engine::GameObject* countdown =
      Kit::Panel("Countdown", object, at + Vector2{0, -40}, {126, 48}, Kit::PanelKind::Pill)->gameObject();
  auto* timer = countdown->AddComponent<PowerupTimer>();
  timer->rewardExpireText =
      Kit::Label("Text", countdown, at + Vector2{0, -40}, 116, Role::Caption, "", UiStyle::kGreen);
  timer->powerUpBtn = button;
  // A button without a Text child leaves the timer's caption unset. Where there is one, the
  // countdown lies in its place, so the timer needs it to switch between the two.
  if (engine::Transform* caption = object->transform().Find("Text")) timer->caption = caption->gameObject();
  button->rewardTimer = timer;
  countdown->SetActive(false);
  if (auto* press = object->GetComponent<engine::Button>()) {
    press->SetInteractable(true);
    // The press goes to Execute and not straight to the power-up's action. The Ref is looked up at
    // the moment of the click, so a press does nothing once the button component is gone.
    engine::Ref<PowerUpBtn> ref(button);
    press->onClick.AddPersistentListener([ref] {
      if (PowerUpBtn* b = ref.get()) b->Execute();
    });
  }
  engine::Ref<GameManager> gm(game);
  // Undo is wired by its own method. For the other three, onUseItem just opens a choice; the
  // power-up itself is applied by a second tap on a letter, a box or a row, whose handlers are set
  // up in LetterPicker, HammerPieces and FanPieces.
  switch (spec.id) {
    case ItemIDs::Undo: {
      button->WireUndo(false);
      game->undoBtn = button;
      game->undoBtnGroup = object->AddComponent<engine::CanvasGroup>();
      break;
    }
    case ItemIDs::WildCard:
      button->onUseItem.AddPersistentListener([gm] {
        if (GameManager* g = gm.get()) g->ShowLetterPicker(true);
      });
      game->wildCardBtn = button;
      break;
    case ItemIDs::Hammer:
      button->onUseItem.AddPersistentListener([gm] {
        if (GameManager* g = gm.get()) g->ShowHammerTargets(true);
      });
      game->hammerBtn = button;
      break;
    // The fan lands here. So would an id added to Build's list without a case of its own, and it
    // would then replace the fan in smashBtn.
    default:
      button->onUseItem.AddPersistentListener([gm] {
        if (GameManager* g = gm.get()) g->ShowFanTargets(true);
      });
      game->smashBtn = button;
      break;
  }
}

// A clear cover under the board that takes the taps off the targets: it puts the choice away.
engine::GameObject* CancelCover(const std::string& name, engine::GameObject* canvas,
                                engine::GameObject* board, std::function<void()> cancel) {
  // The cover is created as the canvas's last child and then takes over the board's index, which
  // moves the board one place up. With the board at 3, the cover becomes 3 and the board 4, so the
  // board and its targets stay above it and a tap that misses them reaches the cover. The board
  // must not be null.
  engine::Image* cover = Kit::FullScreen(name, canvas, {0.05f, 0.07f, 0.16f, 0.45f});
  auto* press = cover->gameObject()->AddComponent<engine::Button>();
  press->onClick.AddPersistentListener(std::move(cancel));
  cover->transform().SetSiblingIndex(board->transform().GetSiblingIndex());
  cover->gameObject()->SetActive(false);
  return cover->gameObject();
}

// ---- The wild card ----

void LetterPicker(const PowerupScene::Parts& parts, GameManager* game) {
  // Builds the letter dialog and, apart from it, the card that flies to the face-up place. The
  // keys call WildCardPowerUp with their letter, while CANCEL just asks the game to put the picker
  // away.
  Kit::DialogParts dialog = Kit::Dialog("LetterPicker", parts.canvas, {540, 1000}, {980, 1060}, "WILD CARD");
  game->letterPicker = dialog.root;
  auto* group = dialog.body->AddComponent<engine::CanvasGroup>();
  Kit::Label("Prompt", dialog.body, {540, 1370}, 880, Role::Body, "Pick the letter your card becomes",
             UiStyle::kInkSoft);
  engine::Ref<GameManager> gm(game);
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    const int column = i % 6, line = i / 6;
    const float offset = line == 4 ? 2.f : 0.f;  // the last two letters sit in the middle
    // Columns are 140 apart around x 540: A stands at 190 and F at 890, and the shifted Y and Z at
    // 470 and 610. Lines go down from 1250 to 690. The last line's keys end at 628 and CANCEL
    // begins at 620 + 0 below them, so there is no room for another line.
    const Vector2 at{540.f + 140.f * (static_cast<float>(column) + offset - 2.5f),
                     1250.f - 140.f * static_cast<float>(line)};
    engine::Button* key =
        Kit::MakeButton("Letter" + letter, dialog.body, at, {124, 124}, Kit::ButtonKind::Secondary, letter);
    key->onClick.AddPersistentListener([gm, letter] {
      if (GameManager* g = gm.get()) g->WildCardPowerUp(letter);
    });
  }
  engine::Button* close =
      Kit::MakeButton("CloseButton", dialog.body, {540, 560}, {360, 120}, Kit::ButtonKind::Danger, "CANCEL");
  close->onClick.AddPersistentListener([gm] {
    if (GameManager* g = gm.get()) g->ShowLetterPicker(false);
  });
  dialog.root->SetActive(false);

  // The flight: the new card leaves the letter, grows over the board, lands face up.
  engine::GameObject* flightObject = Kit::Rect("WildCardFlight", parts.canvas, {540, 990}, {10, 10});
  auto* flight = flightObject->AddComponent<WildCard>();
  CardGui* card = parts.cardPicture("WildCard", flightObject, {540, 990}, 124);
  card->gameObject()->SetActive(false);
  flight->wildCardGui = card;
  flight->floaterCard = card->gameObject();
  flight->activeCardPos = parts.faceUpCard;
  flight->letterPickerDialog = dialog.root;
  flight->letterPickerGroup = group;
  // The burst goes off where the card lands. Without a face-up card it falls back to a fixed
  // place, and activeCardPos stays empty.
  const Vector2 faceUp = parts.faceUpCard ? Kit::CentreOf(parts.faceUpCard) : Vector2{540, 300};
  flight->poofEffect = Kit::Burst("Poof", flightObject, faceUp, Kit::BurstKind::Sparkle);
  game->flyingWildCard = flight;
}

// ---- The fan ----

void FanPieces(const PowerupScene::Parts& parts, GameManager* game, engine::GameObject* fanButton) {
  // Makes one cover for cancelling, one fan and one wind burst for the whole board, then gives
  // each row its own tap target, aim point and three cards. The fan button may be null, in which
  // case the fan starts from a fixed place.
  engine::Ref<GameManager> gm(game);
  game->fanTargets = CancelCover("FanCover", parts.canvas, parts.board, [gm] {
    if (GameManager* g = gm.get()) g->ShowFanTargets(false);
  });
  const Vector2 fanHome = fanButton ? Kit::CentreOf(fanButton) : Vector2{765, 78};
  // All rows point at this same fan and the same wind, so just one row can play its animation at a
  // time.
  engine::GameObject* fan = Kit::Picture("Fan", parts.canvas, fanHome, {150, 150}, "smash")->gameObject();
  engine::GameObject* wind =
      Kit::Burst("Wind", parts.canvas, {540, 990}, Kit::BurstKind::Sparkle)->gameObject();
  wind->SetActive(false);
  fan->SetActive(false);
  for (const engine::Ref<GameRow>& ref : game->gameRows) {
    GameRow* row = ref.get();
    // An empty row is skipped and adds nothing to smashBtns, so a position in that list need not
    // equal the position in gameRows. The listener below goes by rowNum for that reason too.
    if (!row) continue;
    engine::GameObject* rowObject = row->gameObject();
    const Vector2 rowAt = Kit::CentreOf(rowObject);
    // The row's own target: a band over its boxes with the fan's mark.
    engine::Button* target =
        Kit::MakeButton("FanTarget", rowObject, rowAt + Vector2{0, 20}, {6 * kBoxSize + 90, kBoxSize + 24},
                        Kit::ButtonKind::Secondary, "");
    // The tint is see-through, so the letters under the band can still be read while a row is
    // being chosen.
    target->targetGraphic->SetColor({1, 0.9f, 0.45f, 0.35f});
    // The band's left edge lies at -435 from the row's centre. The mark is 80 wide and centred at
    // -470, so it stands beside the boxes and overlaps the band by just 5.
    Kit::Picture("Icon", target->gameObject(), rowAt + Vector2{-470, 20}, {80, 80}, "smash");
    // Captured by value in the listener: if a row were renumbered after the build, its target
    // would still fire the old number.
    const int rowNum = row->rowNum;
    auto* rowFan = target->gameObject()->AddComponent<RowFanBtn>();
    rowFan->fanTargets.AddPersistentListener([gm, rowNum] {
      if (GameManager* g = gm.get()) g->SmashPowerUp(rowNum);
    });
    engine::Ref<RowFanBtn> rowFanRef(rowFan);
    // The tap goes through RowFanBtn, whose fanTargets event carries the row number on to
    // SmashPowerUp.
    target->onClick.AddPersistentListener([rowFanRef] {
      if (RowFanBtn* b = rowFanRef.get()) b->ExecuteFanTargets();
    });
    // The targets are children of their rows and not of the cover, so hiding the cover leaves them
    // alone. They are collected in smashBtns to be switched separately.
    target->gameObject()->SetActive(false);
    game->smashBtns.push_back(target->gameObject());
    // Sits on the fan's mark, left of the boxes. The row's three cards are its children and start
    // from that spot, hidden until they are needed.
    engine::GameObject* aim =
        Kit::Rect("FanTarget" + std::to_string(rowNum), rowObject, rowAt + Vector2{-470, 20}, {10, 10});
    row->flyingFanTarget = aim;
    row->flyingFanObject = fan;
    row->windObject = wind;
    for (int i = 0; i < 3; ++i) {
      CardGui* card = parts.cardPicture("FanCard" + std::to_string(i), aim, rowAt + Vector2{-470, 20}, 124);
      card->gameObject()->SetActive(false);
      row->fanPowerUpCards.emplace_back(card);
    }
  }
}

// ---- The hammer ----

void HammerPieces(const PowerupScene::Parts& parts, GameManager* game) {
  // Works in three stages: the cover with a target and tweens for each box, the shake and pulse
  // for each row, and then the hammer with its paths, bursts and click blocker. The HammerSequence
  // gets the hammer and its paths, while each box and row keeps the tweens for its own reaction.
  engine::Ref<GameManager> gm(game);
  // The cover carries the overlay's controller: showing one shows the other.
  engine::GameObject* overlay = CancelCover("HammerCover", parts.canvas, parts.board, [gm] {
    if (GameManager* g = gm.get()) g->ShowHammerTargets(false);
  });
  auto* helper = overlay->AddComponent<HammerPowerupHelper>();
  game->hammerPowerupHelper = helper;
  // Each box carries its own target, so the target follows the box wherever the layout puts it.
  for (LetterBox* box : parts.boxes) {
    engine::GameObject* boxObject = box->gameObject();
    const Vector2 at = Kit::CentreOf(boxObject);
    engine::Button* aim =
        Kit::MakeButton("HammerTarget", boxObject, at, {kBoxSize, kBoxSize}, Kit::ButtonKind::Secondary, "");
    // Translucent like the fan's band, so the box's letter stays visible under the target.
    aim->targetGraphic->SetColor({1, 0.55f, 0.35f, 0.45f});
    auto* target = aim->gameObject()->AddComponent<HammerPowerupTarget>();
    target->targetLetterBox = box;
    engine::Ref<HammerPowerupTarget> ref(target);
    aim->onClick.AddPersistentListener([ref] {
      if (HammerPowerupTarget* t = ref.get()) t->HammerTargetLetterBox();
    });
    aim->gameObject()->SetActive(false);
    // Both lists grow in the same pass, so one index means the same box in each. Keep the two
    // calls together.
    helper->hammerTargets.emplace_back(target);
    helper->boxTargets.emplace_back(aim->gameObject());
    // The box's tween object: the card is knocked off along a path, or jumps while a lock pops.
    auto* tweens = boxObject->AddComponent<LetterBoxTweenObject>();
    tweens->letterBox = box;
    // A box without a card still gets its target and its tween object; just the card tweens stay
    // empty.
    engine::GameObject* card = box->cardGui ? box->cardGui->gameObject() : nullptr;
    if (card) {
      tweens->hammerCardPulseOff =
          AddScale(card, ScaleTo(1.15f, 1.15f, 0.12f, easeOutQuad), "hammerCardPulseOff");
      tweens->hammerCardTwistOff = AddRotate(card, RotateBy(-25, 0.12f, easeOutQuad), "hammerCardTwistOff");
      // The 0.12 s twist and the 0.43 s spin below add up to the 0.55 s of this fall. A twist
      // followed by the spin thus ends together with a fall that began at the same moment; change
      // the three times as a set.
      tweens->hammerCardFallDown = AddPath(card, WorldPath(0.55f, easeInQuad), "hammerCardFallDown");
      tweens->hammerCardFallRotate =
          AddRotate(card, RotateBy(-160, 0.43f, easeInQuad), "hammerCardFallRotate");
      auto* jump = card->AddComponent<XYTranslateTween>();
      jump->go = card;
      auto jumpSettings = std::make_shared<XYTranslateTweenSettings>();
      jumpSettings->XYDirection = Tweenums::Up;
      jumpSettings->XYTranslateMagnitude = 28;
      // The time is for one pass, so up and down take 0.32 s, about as long as the lock's pop of
      // 0.3 s.
      jumpSettings->XYTranslateDuration = 0.16f;
      jumpSettings->XYTranslateLoopCount = 2;  // up and back down
      jumpSettings->LTLTXYTranslate = pingPong;
      jumpSettings->LTTXYTranslate = easeOutQuad;
      jump->xYTranslateSettings = jumpSettings;
      tweens->hammerCardJump = jump;
    }
    // A box with no lock holder gets no pop tween. For the others the lock shrinks to nothing,
    // with an ease that swells it a little first.
    if (engine::GameObject* lock = tweens->GetLockHolder()) {
      tweens->hammerLockPopAway = AddScale(lock, ScaleTo(0, 0, 0.3f, easeInBack), "hammerLockPopAway");
    }
  }
  overlay->SetActive(false);

  // Each row shakes sideways and pulses when the hammer strikes one of its boxes. The rows have
  // no holder of their own: each row stands for its holder.
  for (const engine::Ref<GameRow>& rowRef : game->gameRows) {
    GameRow* row = rowRef.get();
    if (!row) continue;
    engine::GameObject* rowObject = row->gameObject();
    auto* shake = rowObject->AddComponent<XYTranslateTween>();
    shake->go = rowObject;
    shake->TweenName = "hammerRowHolderImpactShake";
    auto shakeSettings = std::make_shared<XYTranslateTweenSettings>();
    shakeSettings->XYDirection = Tweenums::Right;
    shakeSettings->XYTranslateMagnitude = 16;
    shakeSettings->XYTranslateDuration = 0.3f;
    shakeSettings->XYTranslateLoopCount = 1;
    shakeSettings->LTLTXYTranslate = clamp;
    shakeSettings->LTTXYTranslate = easeShake;  // out, across and back: it ends where it began
    shake->xYTranslateSettings = shakeSettings;
    // Two passes of 0.1 s bring the row back to its size after 0.2 s, within the 0.3 s of the
    // shake. The settings are changed before AddScale hands them to the tween.
    auto pulseSettings = ScaleTo(1.05f, 1.05f, 0.1f, easeOutQuad);
    pulseSettings->ScaleLoopCount = 2;  // out and back
    pulseSettings->LoopType = pingPong;
    auto* rowTweens = rowObject->AddComponent<GameRowTweenObject>();
    rowTweens->rowHolder = rowObject;
    rowTweens->hammerRowHolderImpactShake = shake;
    rowTweens->hammerRowHolderImpactPulse = AddScale(rowObject, pulseSettings, "hammerRowHolderImpactPulse");
  }

  // The hammer waits above the board; its click blocker holds the board while it plays.
  engine::GameObject* holder = Kit::Rect("HammerSequence", parts.canvas, {540, 990}, {10, 10});
  auto* sequence = holder->AddComponent<HammerSequence>();
  // A handle and a head on one canvas, so both turn about the grip near the handle's end; the
  // strike squashes the head against its top edge, the side that meets the card.
  sequence->hammerHeadImpactAltPivot = {0.5f, 0.97f};
  const Vector2 rest{540, 1510}, size{110, 170};
  // The parent carries what moves the hammer as a whole: pop, flight, teeter and growth. Handle
  // and head have tweens of their own for the blow. The glow is created before them and so is
  // drawn behind.
  engine::GameObject* hammer = Kit::Rect("Hammer", holder, rest, size);
  engine::GameObject* glow =
      Kit::Picture("Glow", hammer, rest, {260, 260}, "sparkle", UiStyle::kGold)->gameObject();
  glow->AddComponent<engine::CanvasGroup>();
  engine::GameObject* handle = Kit::Picture("Handle", hammer, rest, size, "hammer_handle")->gameObject();
  engine::GameObject* head = Kit::Picture("Head", hammer, rest, size, "hammer_head")->gameObject();
  // The flip clip: the hammer turns over about its upright axis while it pops off.
  engine::GameObject* flip = Kit::Rect("Flip", hammer, rest, size);
  Kit::Picture("Handle", flip, rest, size, "hammer_handle");
  Kit::Picture("Head", flip, rest, size, "hammer_head");
  auto* director = flip->AddComponent<engine::PlayableDirector>();
  auto clip = std::make_shared<engine::TimelineAsset>();
  clip->name = "HammerFlip";
  engine::Ref<engine::GameObject> flipRef(flip);
  // Turns the flip pair from 0 to 180 degrees in 0.3 s, edge-on when it passes 90. The curve
  // writes through a Ref, so it changes nothing if the clip outlives the object.
  clip->AddCurve(
      [flipRef](float degrees) {
        if (engine::GameObject* f = flipRef.get()) f->transform().SetLocalEulerY(degrees);
      },
      {{0, 0}, {0.3, 180}});
  director->playableAsset = clip;
  // Keeps the pair at 180 degrees when the clip has run out, where it would otherwise return to
  // its starting pose.
  director->extrapolationMode = engine::DirectorWrapMode::Hold;

  // The hammer's own tweens, in the order the sequence finds them.
  AddScale(hammer, ScaleTo(1.2f, 1.2f, 0.15f, easeOutBack), "hammerPopOff");
  // Two passes of 0.22 s take 0.44 s, just inside the 0.45 s of hammerFlyToCard, so the hammer is
  // back at its flying size as it arrives. The teeter's four passes of 0.11 s come to the same
  // 0.44 s.
  auto growShrink = ScaleTo(1.45f, 1.45f, 0.22f, easeOutQuad);
  growShrink->ScaleLoopCount = 2;  // out and back over the flight
  growShrink->LoopType = pingPong;
  AddScale(hammer, growShrink, "hammerFlyGrowShrink");
  // The 0.16 s here and the 0.09 s of the next line equal the pull-back and swing times of handle
  // and head further down. Change them together, or the growth drifts away from the stroke.
  AddScale(hammer, ScaleTo(1.3f, 1.3f, 0.16f, easeOutQuad), "hammerPullBackGrow");
  AddScale(hammer, ScaleTo(1.1f, 1.1f, 0.09f, easeInQuad), "hammerSwingDownShrink");
  AddScale(hammer, ScaleTo(1.25f, 1.25f, 0.2f, easeOutQuad), "hammerLiftUpGrow");
  // The component stays on the hammer, among the tweens the sequence looks through, but acts on
  // the handle alone. The next line does the same for the head, which takes 0.04 s longer to
  // vanish.
  AddScale(hammer, ScaleTo(0, 0, 0.16f, easeInBack), "hammerHandleShrinkOut")->go = handle;
  AddScale(hammer, ScaleTo(0, 0, 0.2f, easeInBack), "hammerHeadShrinkOut")->go = head;
  AddRotate(hammer, RotateBy(-20, 0.18f, easeOutQuad), "hammerTwistOff");
  auto teeter = RotateBy(9, 0.11f, easeInOutQuad);
  teeter->LoopCount = 4;  // a rock each way and back, ending upright
  teeter->LoopType = pingPong;
  AddRotate(hammer, teeter, "hammerFlyTeeter");
  auto* floatOff = hammer->AddComponent<XYTranslateTween>();
  floatOff->go = hammer;
  floatOff->TweenName = "hammerFloatOff";
  floatOff->xYTranslateSettings = TweenRecipes::Rise(40, 0.15f, easeOutQuad);
  AddPath(hammer, WorldPath(0.45f, easeInOutQuad), "hammerFlyToCard");
  auto glowFade = std::make_shared<AlphaTweenSettings>();
  // The alpha the tween ends at, whatever the field's name suggests: 0 makes the glow fade out.
  glowFade->MaxAlpha = 0;
  glowFade->AlphaDuration = 0.15f;
  glowFade->AlphaLoopCount = 1;
  glowFade->LTTAlpha = easeInQuad;
  auto* glowTween = glow->AddComponent<AlphaTween>();
  glowTween->go = glow;
  glowTween->TweenName = "hammerGlowFadeOut";
  glowTween->alphaTweenSettings = glowFade;

  // Handle and head: a pull back from the card, a swing through a quarter turn and more onto
  // it, and a lift. The same angles for both keep them one piece; the paths are shared.
  const auto localPath = [](float seconds, TweenEaseType ease) {
    auto s = WorldPath(seconds, ease);
    s->localMove = true;
    return s;
  };
  for (engine::GameObject* part : {handle, head}) {
    const std::string name = part == handle ? "Handle" : "Head";
    AddPath(part, localPath(0.16f, easeOutQuad), ("hammer" + name + "PullBackMovement").c_str());
    AddPath(part, localPath(0.09f, easeInQuad), ("hammer" + name + "SwingDownMovement").c_str());
    AddPath(part, localPath(0.22f, easeOutQuad), ("hammer" + name + "LiftUpMovement").c_str());
    AddRotate(part, RotateBy(-35, 0.16f, easeOutQuad), ("hammer" + name + "PullBackRotate").c_str());
    // Taken one after the other, the turns of -35, 120 and -55 bring the parts to -35, 85 and 30
    // degrees. Each has the same duration as the movement of its stroke.
    AddRotate(part, RotateBy(120, 0.09f, easeInQuad), ("hammer" + name + "SwingDownRotate").c_str());
    AddRotate(part, RotateBy(-55, 0.22f, easeOutQuad), ("hammer" + name + "LiftUpRotate").c_str());
  }
  // On the head's 110 by 170 this gives 132 by about 122, wider and flatter, and back again in
  // 0.12 s. The handle has no such tween and keeps its shape.
  auto squash = ScaleTo(1.2f, 0.72f, 0.06f, easeOutQuad);
  squash->ScaleLoopCount = 2;  // flattened against the card, then back
  squash->LoopType = pingPong;
  AddScale(head, squash, "hammerHeadImpactSquashStretch");

  sequence->hammerGO = hammer;
  sequence->hammerFlyTargets = PathPoints("HammerFlyTargets", holder, 5);
  sequence->cardFallTargets = PathPoints("CardFallTargets", holder, 6);
  sequence->lockJumpAwayTargets = PathPoints("LockJumpAwayTargets", holder, 4);
  // Points in the hammer's own units, from its grip; the last is doubled to end the path.
  const auto movePoints = [holder](const std::string& name, std::initializer_list<engine::Vector3> points) {
    engine::GameObject* container = PathPoints(name, holder, static_cast<int>(points.size()));
    int i = 0;
    // The container was made with as many children as there are points, so GetChild finds one for
    // each. The local position set here replaces the canvas position that PathPoints gave.
    for (const engine::Vector3& p : points) container->transform().GetChild(i++)->SetLocalPosition(p);
    return container;
  };
  // Each stroke starts where the one before it ends: the swing at (16, 10) and the lift at (-12,
  // -16). If an end point is moved, move the next list's first point too, or the parts jump
  // between strokes.
  sequence->hammerHandleAndHeadPullBackMovementTargets =
      movePoints("HammerPullBackTargets", {{0, 0, 0}, {8, 6, 0}, {16, 10, 0}, {16, 10, 0}});
  sequence->hammerHandleAndHeadSwingDownMovementTargets =
      movePoints("HammerSwingDownTargets", {{16, 10, 0}, {4, -4, 0}, {-12, -16, 0}, {-12, -16, 0}});
  sequence->hammerHandleAndHeadLiftUpMovementTargets =
      movePoints("HammerLiftUpTargets", {{-12, -16, 0}, {-4, 12, 0}, {6, 36, 0}, {6, 36, 0}});
  // A child of the hammer, so it travels with it. The two bursts below hang from the holder
  // instead, which lets them play on when the hammer shrinks away or is hidden.
  sequence->hammerGlowParticles = Kit::Burst("GlowParticles", hammer, rest, Kit::BurstKind::Sparkle);
  sequence->hammerImpactBurstParticles =
      Kit::Burst("ImpactBurst", holder, {540, 990}, Kit::BurstKind::Sparkle);
  sequence->hammerShrinkOutBurstParticles =
      Kit::Burst("ShrinkOutBurst", holder, {540, 990}, Kit::BurstKind::Sparkle);
  // Clear but full-screen, and created after the board's pieces and the hammer, so while active it
  // lies over them and takes their taps. The panels and dialogs that Build makes afterwards are
  // placed above it.
  engine::GameObject* blocker =
      Kit::FullScreen("HammerClickBlocker", parts.canvas, UiStyle::kClear)->gameObject();
  blocker->SetActive(false);
  sequence->clickBlockerGO = blocker;
  flip->SetActive(false);
  hammer->SetActive(false);
  game->animatedHammer = sequence;
}

// ---- The Revaved boost's panel ----

void RevavedPanel(const PowerupScene::Parts& parts, GameManager* game) {
  // Builds the hint panel with its three contents, and beside it the figure that walks in. The
  // panel starts both inactive and with alpha 0, so showing it takes a switch to active as well as
  // a change of alpha.
  const Vector2 at{540, 520};
  engine::GameObject* panel =
      Kit::Panel("RevavedPanel", parts.canvas, at, {760, 96}, Kit::PanelKind::Pill)->gameObject();
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  // The panel lets taps through to what lies under it, even when it is fully visible.
  group->blocksRaycasts = false;
  Kit::Picture("Revaved", panel, at + Vector2{-330, 0}, {84, 84}, "helpingHand");
  engine::GameObject* searching = Kit::Rect("Searching", panel, at, {600, 90});
  auto* dots = searching->AddComponent<ThinkingDotAnimation>();
  for (int i = 0; i < 3; ++i) {
    engine::Text* dot = Kit::Label("Dot" + std::to_string(i), searching,
                                   at + Vector2{-40.f + 40.f * static_cast<float>(i), 0}, 40, Role::Heading,
                                   "•", UiStyle::kGold);
    dots->dots.emplace_back(dot);
  }
  engine::GameObject* none = Kit::Rect("NoWord", panel, at, {600, 90});
  Kit::Label("Text", none, at, 560, Role::Body, "No word for this card", UiStyle::kOnDarkSoft);
  engine::GameObject* word = Kit::Rect("Word", panel, at, {600, 90});
  Kit::Label("Caption", word, at + Vector2{-150, 0}, 160, Role::Caption, "TRY", UiStyle::kOnDarkSoft);
  game->revavedWord = Kit::Label("Text", word, at + Vector2{60, 0}, 360, Role::Number, "", UiStyle::kGold);
  // The three contents share one place, so one of them may show at a time. Searching is the one
  // left active here, and the order in this list is how the game tells them apart.
  game->revavedModes = {searching, none, word};
  none->SetActive(false);
  word->SetActive(false);
  game->wordTipDiag = group;
  panel->SetActive(false);

  // The figure walks in to the panel when the level starts with the boost, and comes up from the
  // deck with each word it finds.
  engine::GameObject* walk = Kit::Rect("RevavedWalk", parts.canvas, at, {10, 10});
  auto* walkIn = walk->AddComponent<AnimateRevaved>();
  engine::GameObject* figure = Kit::Picture("Revaved", walk, at, {150, 150}, "helpingHand")->gameObject();
  figure->SetActive(false);
  walkIn->revaved = figure;
  // Walks to the picture inside the panel, which is found by the name it was given above. The
  // result is used without a test, so the two names must stay equal.
  walkIn->targets.emplace_back(&panel->transform().Find("Revaved")->gameObject()->transform());
  // Start and end lie 700 to either side of the panel's centre at 540, at x -160 and 1240. At 150
  // wide the figure is then off the left edge when it sets out, its right side being at -85.
  walkIn->startSpline = &Kit::Rect("StartSpline", walk, {-160, at.y}, {10, 10})->transform();
  walkIn->endSpline = &Kit::Rect("EndSpline", walk, {1240, at.y}, {10, 10})->transform();
  // Without a deck, or a deck without its card object, deckPos keeps its initial value.
  if (parts.deck && parts.deck->cardDeck) walkIn->deckPos = &parts.deck->cardDeck->transform();
  walkIn->adjustment = 12;
  game->animateRevaved = walkIn;
}

// ---- The first-time Revaved bonus ----

std::shared_ptr<AlphaTweenSettings> FadeTo(float alpha, float seconds) {
  // MaxAlpha is the end value, so 1 fades in and 0 fades out. The tokens of the bonus use one of
  // each.
  auto s = std::make_shared<AlphaTweenSettings>();
  s->MaxAlpha = alpha;
  s->AlphaDuration = seconds;
  s->AlphaLoopCount = 1;
  return s;
}

// Gives just an end point, in world space and without a spline, so the object sets out from where
// it is. A caller that needs a fixed start has to switch on startX and startY, as the card's way
// home does.
std::shared_ptr<TranslateTweenSettings> MoveTo(float x, float y, float seconds, TweenEaseType ease) {
  auto s = std::make_shared<TranslateTweenSettings>();
  s->localMove = false;
  s->xEndPos = x;
  s->yEndPos = y;
  s->translateDuration = seconds;
  s->translateLoopCount = 1;
  s->leanTweenLoop = clamp;
  s->leanTweenEase = ease;
  return s;
}

// The figure waits left of the canvas, flies to its perch, and later leaves on the right. Its
// three tokens wait unseen at the perch, each with its own flight, pulse, fades and particles.
// AnimatedFTB gets all of these and the three pairs of before and after pictures.
void RevavedBonus(const PowerupScene::Parts& parts, GameManager* game) {
  const Vector2 perch{230, 1250};
  engine::GameObject* holder = Kit::Rect("RevavedBonus", parts.canvas, {540, 1250}, {10, 10});
  auto* bonus = holder->AddComponent<AnimatedFTB>();
  engine::Image* revaved = Kit::Picture("Revaved", holder, {-220, 1250}, {220, 220}, "revavedBefore3");
  // Hides the picture but leaves its object active, since the tweens and the particle trail sit on
  // that object.
  revaved->SetEnabled(false);
  engine::GameObject* figure = revaved->gameObject();
  bonus->revavedGO = revaved;
  bonus->revavedBeforeSpriteFirst = engine::Sprite::Load("revavedBefore1");
  bonus->revavedAfterSpriteFirst = engine::Sprite::Load("revavedAfter1");
  bonus->revavedBeforeSpriteSecond = engine::Sprite::Load("revavedBefore2");
  bonus->revavedAfterSpriteSecond = engine::Sprite::Load("revavedAfter2");
  bonus->revavedBeforeSpriteThird = engine::Sprite::Load("revavedBefore3");
  bonus->revavedAfterSpriteThird = engine::Sprite::Load("revavedAfter3");
  bonus->revavedTiltIn = AddRotate(figure, RotateBy(-15, 0.45f, easeOutQuad), "revavedTiltIn");
  bonus->revavedTiltOut = AddRotate(figure, RotateBy(25, 0.45f, easeInQuad), "revavedTiltOut");
  // The flight in takes 0.45 s, the same as the tilt in, so the two end together when started
  // together. The ease overshoots the perch slightly and settles back.
  auto* flyIn = figure->AddComponent<TranslateTweenSO>();
  flyIn->go = figure;
  flyIn->SetSettings(MoveTo(perch.x, perch.y, 0.45f, easeOutBack));
  bonus->revavedFlyIn = flyIn;
  auto* flyOut = figure->AddComponent<TranslateTweenSO>();
  flyOut->go = figure;
  flyOut->SetSettings(MoveTo(1320, 1330, 0.5f, easeInQuad));
  bonus->revavedFlyOut = flyOut;
  bonus->revavedFlyInParticleTrail = Kit::Burst("Trail", figure, {-220, 1250}, Kit::BurstKind::Sparkle);
  engine::GameObject* tokens = Kit::Rect("Tokens", holder, perch, {10, 10});
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* token =
        Kit::Picture("Token" + std::to_string(i), tokens, perch, {96, 96}, "star", UiStyle::kGold)
            ->gameObject();
    // The tokens are active from the start but fully transparent, so they come into view through
    // their fade-in and not through SetActive.
    token->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* flight = token->AddComponent<TranslateToTween>();
    flight->go = token;
    // No end point is set here: the settings give timing and ease, and the destination must be
    // supplied before the flight starts.
    auto settings = std::make_shared<TranslateToTweenSettings>();
    settings->Duration = 0.5f;
    settings->LoopCount = 1;
    settings->LoopType = clamp;
    settings->EaseType = easeInOutQuad;
    flight->translateToTweenSettings = settings;
    // The six bonus lists are filled once for each token in the same pass, so index 1 is the
    // second token in all of them. An entry left out of one list would shift the tokens after it.
    bonus->bonusTranslateTos.emplace_back(flight);
    // Up to 1.4 and back takes two passes of 0.15 s, which is as long as the 0.3 s fade-out.
    auto pulse = ScaleTo(1.4f, 1.4f, 0.15f, easeOutQuad);
    pulse->LoopType = pingPong;
    pulse->ScaleLoopCount = 2;
    bonus->bonusPulses.emplace_back(AddScale(token, pulse, "bonusPulse"));
    auto* fadeIn = token->AddComponent<AlphaTween>();
    fadeIn->go = token;
    fadeIn->alphaTweenSettings = FadeTo(1, 0.15f);
    bonus->bonusFadeIns.emplace_back(fadeIn);
    auto* fadeOut = token->AddComponent<AlphaTween>();
    fadeOut->go = token;
    fadeOut->alphaTweenSettings = FadeTo(0, 0.3f);
    bonus->bonusFadeOuts.emplace_back(fadeOut);
    engine::ParticleSystem* trail = Kit::Burst("Trail", token, perch, Kit::BurstKind::Sparkle);
    trail->gameObject()->SetActive(false);
    bonus->bonusParticleTrails.emplace_back(trail);
    bonus->bonusParticleBursts.emplace_back(Kit::Burst("Burst", token, perch, Kit::BurstKind::Sparkle));
  }
  game->animatedFTB = bonus;
}

// ---- The flip of the next card ----

std::shared_ptr<TranslateTweenSettings> MoveTo(float x, float y, float seconds, TweenEaseType ease);

// The flipper turns about its middle as it goes between the stack and the face-up place: half
// a turn to its edge, half a turn back with the other face showing.
void CardFlipPieces(const PowerupScene::Parts& parts, GameManager* game) {
  GameDeck* deck = parts.deck;
  CardGui* flipper = deck ? deck->flipperCardGui.get() : nullptr;
  // Without a flipper or a face-up card there is no flip: the game's cardFlip and the deck's
  // animation callback are left as they were.
  if (!flipper || !parts.faceUpCard) return;
  engine::GameObject* card = flipper->gameObject();
  const Vector2 stack = Kit::CentreOf(card), faceUp = Kit::CentreOf(parts.faceUpCard);
  // How much larger the face-up place is than the flipper: widths of 124 and 100 would give 1.24.
  // The lower limit of 1 on the divisor prevents a division by zero for a card with no width.
  const float grow =
      parts.faceUpCard->transform().rect().width / std::max(1.f, card->transform().rect().width);
  auto* flip = card->AddComponent<CardFlip>();
  flip->cardFront = card;
  flip->cardGui = flipper;
  // The back is a child of the card, so it narrows, grows and moves with it and needs no tweens of
  // its own.
  engine::Image* back = Kit::Picture("Back", card, stack, card->transform().rect().size(), "1cardStack");
  back->preserveAspect = false;
  back->gameObject()->SetActive(false);
  flip->cardBack = back->gameObject();
  constexpr float kHalf = 0.15f;       // off the stack: 0.3 s in all
  constexpr float kHalfBack = 0.175f;  // back onto it: 0.35 s
  // The first tween narrows the card to nothing in 0.15 s while its height stays at 1. The second
  // waits those 0.15 s and then opens it at the larger size. The move runs under both for the full
  // 0.3 s.
  flip->flipToActive.tweens = {
      AddScale(card, ScaleTo(0, 1, kHalf, easeInQuad), "flipToActiveEdge"),
      AddScale(card, ScaleTo(grow, grow, kHalf, easeOutQuad, kHalf), "flipToActiveFace"),
      AddPath(card, MoveTo(faceUp.x, faceUp.y, 2 * kHalf, easeOutQuad), "flipToActiveMove")};
  // The faces change at kHalf, the moment the card's width is 0, so the swap is not seen. A change
  // to kHalf moves tweens and swap together.
  flip->flipToActive.faces = {{0, true, true}, {kHalf, false, false}};
  auto home = MoveTo(stack.x, stack.y, 2 * kHalfBack, easeInOutQuad);
  // The start is fixed at the face-up place because the flipper normally rests on the stack;
  // without it, the card would travel from the stack to the stack.
  home->startX = home->startY = true;
  home->xStartPos = faceUp.x;
  home->yStartPos = faceUp.y;
  // The way back narrows the card at the larger height, `grow`, and then opens it at size 1, the
  // reverse of the way out. The faces again change at the halfway point, here 0.175 s.
  flip->flipToDeck.tweens = {
      AddScale(card, ScaleTo(0, grow, kHalfBack, easeInQuad), "flipToDeckEdge"),
      AddScale(card, ScaleTo(1, 1, kHalfBack, easeOutQuad, kHalfBack), "flipToDeckBack"),
      AddPath(card, home, "flipToDeckMove")};
  flip->flipToDeck.faces = {{0, false, false}, {kHalfBack, true, true}};
  game->cardFlip = flip;
  // Read once, after the tweens above are in place. If they change later, the deck's value has to
  // be set again.
  deck->flipToDeckSeconds = flip->GetFlipToDeckTime();
  engine::Ref<CardFlip> ref(flip);
  engine::Ref<GameDeck> deckRef(deck);
  // The deck calls this with true to start the flip and with false to clear it. Both Refs are
  // tested, since the callback is stored in the deck and may run after the flip component is gone.
  deck->flipToDeckAnimation = [ref, deckRef](bool starts) {
    CardFlip* f = ref.get();
    if (!f) return;
    if (!starts) {
      f->ClearAnimation();
      return;
    }
    // The face-up card turns over onto the stack.
    if (GameDeck* d = deckRef.get()) f->SetCardGui(d->GetActiveCard());
    f->FlipCardToDeck(nullptr);
  };
}

// ---- The offer ----

void OfferPopup(const PowerupScene::Parts& parts, GameManager* game) {
  // The popup component sits on the dialog's root, which is also the object it shows and hides.
  // Texts start empty and icons hidden, because DisplayPopup fills them in each time an offer is
  // made.
  Kit::DialogParts dialog = Kit::Dialog("PowerupOfferPopup", parts.canvas, {540, 1000}, {920, 1000}, "");
  auto* popup = dialog.root->AddComponent<PowerupOfferPopup>();
  popup->targetPopup = dialog.root;
  popup->headerText = dialog.title;
  // Must stay in the order of PowerupOffer::PictureIndex, which picks an icon by its position: Fan
  // 0, Hammer 1, Undo 2, Wild Card 3.
  for (const char* icon : {"smash", "hammer", "undo", "cardSwap"}) {
    engine::Image* picture =
        Kit::Picture(std::string("Icon_") + icon, dialog.body, {540, 1230}, {220, 220}, icon);
    picture->gameObject()->SetActive(false);
    popup->spriteIcons.emplace_back(picture->gameObject());
  }
  popup->percentOffText =
      Kit::Label("PercentOff", dialog.body, {760, 1320}, 240, Role::Heading, "", UiStyle::kCoral);
  popup->powerupCountText =
      Kit::Label("PowerupCount", dialog.body, {430, 1060}, 200, Role::BigNumber, "", UiStyle::kInk);
  Kit::Picture("Coin", dialog.body, {600, 1060}, {64, 64}, "coin", UiStyle::kGold);
  popup->coinCountText = Kit::Label("CoinCount", dialog.body, {700, 1060}, 180, Role::BigNumber, "",
                                    UiStyle::kInk, TextAnchor::MiddleLeft);
  popup->descriptionTextOne =
      Kit::Label("DescriptionOne", dialog.body, {540, 940}, 820, Role::Body, "", UiStyle::kInk);
  popup->descriptionTextTwo =
      Kit::Label("DescriptionTwo", dialog.body, {540, 870}, 820, Role::Body, "", UiStyle::kInkSoft);
  engine::Button* close = Kit::MakeButton("CloseButton", dialog.body, {540, 660}, {420, 130},
                                          Kit::ButtonKind::Secondary, "NO THANKS");
  engine::Ref<PowerupOfferPopup> ref(popup);
  // NO THANKS runs ClosePopup, which reports the offer as refused. Hiding the root directly would
  // skip that report and the refresh of the coin text.
  close->onClick.AddPersistentListener([ref] {
    if (PowerupOfferPopup* p = ref.get()) p->ClosePopup();
  });
  // Copied here once, so the item buttons must already be registered. A button the bar did not
  // have leaves its reference as the game holds it, and the popup then has no button to target for
  // that power-up.
  popup->undoPower = game->undoBtn;
  popup->wildCardPower = game->wildCardBtn;
  popup->fanPower = game->smashBtn;
  popup->hammerPower = game->hammerBtn;
  dialog.root->SetActive(false);
  game->powerupOfferPopup = popup;
}

}  // namespace

// Meant to run once for a scene: each call creates new objects and appends to the game's lists,
// such as smashBtns and coinTextList, without clearing them.
void PowerupScene::Build(const Parts& parts, GameManager* game) {
  // Tested before the first object is made, so a missing canvas, game or card maker leaves the
  // scene unchanged. The power-up bar, the deck and the face-up card may be absent, and the
  // helpers then leave out what depends on them.
  if (!parts.canvas || !game || !parts.cardPicture) return;
  engine::GameObject* fanButton = nullptr;
  if (parts.powerupBar) {
    for (const ButtonSpec& spec :
         {ButtonSpec{"UndoButton", ItemIDs::Undo}, ButtonSpec{"WildCardButton", ItemIDs::WildCard},
          ButtonSpec{"HammerButton", ItemIDs::Hammer}, ButtonSpec{"FanButton", ItemIDs::Fan}})
      ItemButton(parts.powerupBar, spec, game);
    // Adds the bar's coin label to the game's coin texts, next to those other parts may have put
    // there.
    if (engine::Transform* coins = parts.powerupBar->transform().Find("CoinCount/Value"))
      game->coinTextList.emplace_back(coins->gameObject()->GetComponent<engine::Text>());
    if (engine::Transform* fan = parts.powerupBar->transform().Find("FanButton"))
      fanButton = fan->gameObject();
  }
  // Creation order is also drawing order on the canvas: the letter picker and the offer popup come
  // after the covers, the hammer and its click blocker, and so open above them.
  FanPieces(parts, game, fanButton);
  HammerPieces(parts, game);
  RevavedPanel(parts, game);
  RevavedBonus(parts, game);
  LetterPicker(parts, game);
  OfferPopup(parts, game);
  CardFlipPieces(parts, game);
}

}  // namespace game
