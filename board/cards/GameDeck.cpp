#include "board/cards/GameDeck.h"

#include "board/BoardLog.h"
#include "board/Level.h"
#include "board/PopupCanvas.h"
#include "board/cards/CardGui.h"
#include "board/cards/DeckBuilder.h"
#include "board/cards/SkipHelper.h"
#include "board/turn/UndoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Parse.h"
#include "engine/tweening/Tweens.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {
const engine::Color kWhite{1, 1, 1, 1};
}

void GameDeck::BuildInitialDeck() {
  const Level* level = BoardServices::Game().CurrentLevelData();
  DeckBuilder builder;
  builder.SetSuccessCallback([this](std::vector<Card> generated) { SetupInitialDeck(std::move(generated)); });
  if (!level) {
    BoardLogError("GameDeck: no level to build a deck for");
    builder.ConvertOverrideStringListToCards({});
    return;
  }
  if (level->deckOverride) {
    builder.ConvertOverrideStringListToCards(*level->deckOverride);
  } else {
    builder.InitializeDeck(level->deck_cardCount, level->deck_excludeDoubleLetterCards,
                           level->deck_doubleLetterCardsCount, level->deck_tripleLetterCardsCount);
  }
}

void GameDeck::SetupInitialDeck(std::vector<Card> generated) {
  deckOfCards = std::move(generated);
  ModifyDeckSize(std::to_string(deckOfCards.size()));
}

void GameDeck::DrawFaceUp(bool turnOn) {
  const Card* card = GetActiveCard();
  if (activeCardGui) activeCardGui->UpdateCardGui(card, 0, turnOn);
  if (floaterCardGui) floaterCardGui->UpdateCardGui(card, 0, turnOn);
}

void GameDeck::SetActiveCard(const Action& noCardsCallback, bool userWon, bool registerUndo) {
  if (activeCard) {
    if (registerUndo) UndoManager::Register(this);
    previousActiveCard = *activeCard;
  }
  if (deckOfCards.empty()) {
    activeCard.reset();
    if (noCardsCallback && !userWon) noCardsCallback();
    if (activeCardGui) activeCardGui->TurnOffCard();
  } else {
    activeCard = deckOfCards.front();
    deckOfCards.erase(deckOfCards.begin());
    DrawFaceUp(!userWon);
    UpdateDeckSprite();
    const int left = static_cast<int>(deckOfCards.size());
    if (left > 0) {
      SetCountText(std::to_string(left + (userWon ? 1 : 0)));
    } else if (userWon) {
      SetCountText("1");
    } else {
      SetCountText("0");
      ToggleDeck(false);
    }
  }
  BoardServices::Game().RoundEnded();
}

void GameDeck::SetCountText(std::string text) {
  cardCountTxt = std::move(text);
  if (engine::Text* label = cardCountLabel.get()) label->SetText(cardCountTxt);
}

void GameDeck::ToggleDeck(bool on) {
  cardDeckShown = on;
  if (engine::GameObject* stack = cardDeck.get()) stack->SetActive(on);
}

void GameDeck::ReplaceCardInDeck(const Card& newCard, int index) {
  if (index < 0 || index >= static_cast<int>(deckOfCards.size())) {
    BoardLogWarning("GameDeck: no card at " + std::to_string(index) + " to replace");
    return;
  }
  deckOfCards[static_cast<std::size_t>(index)] = newCard;
}

void GameDeck::Level16TutMultiplier(int amount) {
  if (deckOfCards.empty()) return;
  deckOfCards.front().SetWordMultiplier(1);
  deckOfCards.front().SetLetterMultiplier(amount);
}

void GameDeck::TrimDeckTo(int amount) {
  if (amount < 0) amount = 0;
  if (static_cast<int>(deckOfCards.size()) > amount)
    deckOfCards.erase(deckOfCards.begin() + amount, deckOfCards.end());
  if (!deckOfCards.empty()) ToggleDeck(true);
  SetCountText(std::to_string(GetDeckSizeRemaining()));
}

void GameDeck::DestroyDeck() {
  deckOfCards.clear();
  activeCard.reset();
  if (activeCardGui) activeCardGui->TurnOffCard();
  ToggleDeck(false);
  SetCountText("0");
}

std::string GameDeck::StackPictureFor(int cards, int image) {
  if (cards > 2) return image == 3 ? std::string() : "3cardStack";
  if (cards == 2) return "2cardStack";
  if (cards == 1) return "1cardStack";
  return {};
}

void GameDeck::UpdateDeckSprite() {
  const int cards = static_cast<int>(deckOfCards.size());
  const std::string picture = StackPictureFor(cards, currentImage);
  if (picture.empty()) return;
  deckSprite = picture;
  currentImage = cards > 2 ? 3 : cards;
}

void GameDeck::ModifyDeckSize(const std::string& count) {
  UpdateDeckSprite();
  SetCountText(count);
  if (engine::ParseInteger<int>(count).value_or(0) > 0) ToggleDeck(true);
}

void GameDeck::ChangeDeckSpriteBeforeFlip() {
  const int smaller = static_cast<int>(deckOfCards.size()) - 1;
  ModifyDeckSize(std::to_string(smaller));
  const std::string picture = StackPictureFor(smaller, currentImage);
  if (!picture.empty()) {
    deckSprite = picture;
    currentImage = smaller > 2 ? 3 : smaller;
  }
}

void GameDeck::SetFlippedGuiNewCard() {
  if (flipperCardGui && !deckOfCards.empty()) flipperCardGui->UpdateCardGui(&deckOfCards.front(), 0, true);
}

void GameDeck::SetFlipperGui() {
  if (flipperCardGui) flipperCardGui->UpdateCardGui(GetActiveCard(), 0, true);
}

void GameDeck::ToggleUpdateXray(bool on) {
  if (!xrayBoostActive || !xrayCardGui) return;
  if (on && !deckOfCards.empty()) {
    xrayCardGui->UpdateCardGui(&deckOfCards.front(), 0, true);
  } else if (!on) {
    xrayCardGui->TurnOffCard();
  }
}

engine::Vector3 GameDeck::FloaterPosition() const {
  return floaterCardGui ? floaterCardGui->transform().position() : engine::Vector3{};
}

void GameDeck::SetFloaterPosition(engine::Vector3 position) {
  if (floaterCardGui) floaterCardGui->transform().SetPosition(position);
}

engine::Vector3 GameDeck::ActiveCardPosition() const {
  return activeCardGui ? activeCardGui->transform().position() : engine::Vector3{};
}

void GameDeck::ResetFloaterCard() {
  floaterAlpha = 0.f;
  if (floaterCardGui) {
    floaterCardGui->transform().SetLocalPosition({0, 66, 0});
    floaterCardGui->transform().SetLocalEulerZ(0);
  }
}

void GameDeck::Fly(engine::Vector3 to, Action arrived) {
  // Depth only orders the drawing (a refused card flies at z 90); the time is the distance on the board.
  const engine::Vector3 from = FloaterPosition();
  const float seconds =
      engine::Vector2::Distance({from.x, from.y}, {to.x, to.y}) / distancePerWorldUnit * kSecondsPerUnit;
  if (!(seconds > 0.f)) {
    SetFloaterPosition(to);
    if (arrived) arrived();
    return;
  }
  if (CardGui* floater = floaterCardGui.get()) {
    engine::Tweens::Move(floater->gameObject(), to, seconds).SetOnComplete(std::move(arrived));
  } else {
    engine::Tweens::DelayedCall(gameObject(), seconds, std::move(arrived));
  }
}

void GameDeck::AnimateCardIntoPlace(engine::Vector3 animateTo, Action callback) {
  floaterAlpha = 1.f;
  if (activeCardGui) activeCardGui->TurnOffCard();
  const engine::Vector3 start = FloaterPosition();
  engine::Ref<GameDeck> self(this);
  Fly(animateTo, [self, start, callback = std::move(callback)] {
    GameDeck* deck = self.get();
    if (!deck) return;
    deck->floaterAlpha = 0.f;
    deck->SetFloaterPosition(start);
    if (callback) callback();
  });
}

void GameDeck::AnimateCardIntoPlaceRejected(engine::Vector3 animateTo, LetterBoxStatus status,
                                            Action callback) {
  floaterAlpha = 1.f;
  engine::Vector3 start = FloaterPosition();
  start.z = 90;
  SetFloaterPosition(start);
  if (activeCardGui) activeCardGui->TurnOffCard();
  engine::Ref<GameDeck> self(this);
  Fly(animateTo, [self, status, callback = std::move(callback)]() mutable {
    if (GameDeck* deck = self.get()) deck->FlyBackRejected(status, std::move(callback));
  });
}

// At the box the refused card shows why, then flies back onto the face-up card.
void GameDeck::FlyBackRejected(LetterBoxStatus status, Action callback) {
  if (duplicateLetterCanvas) duplicateLetterCanvas->DisplayDuplicatePopup(status);
  engine::Ref<GameDeck> self(this);
  Fly(ActiveCardPosition(), [self, callback = std::move(callback)] {
    GameDeck* deck = self.get();
    if (!deck) return;
    deck->floaterAlpha = 0.f;
    if (deck->activeCardGui) deck->activeCardGui->TurnOnCard();
    if (callback) callback();
  });
}

void GameDeck::AnimateCardToHome(engine::Vector3 animateFrom, const Card& cardAnimation,
                                 engine::Color cardColor, Action callback) {
  // The card dealt after the placement leaves the face-up place on the flip card.
  if (activeCardGui) activeCardGui->TurnOffCard();
  SetFloaterPosition(animateFrom);
  if (floaterCardGui) {
    floaterCardGui->UpdateCardGui(&cardAnimation, 0, true);
    floaterCardGui->ChangeColor(cardColor);
  }
  floaterAlpha = 1.f;
  StartCoroutine(HomeFlight(animateFrom, std::move(callback)));
}

engine::Routine GameDeck::HomeFlight(engine::Vector3 from, Action callback) {
  co_await FlipToDeck([this] {
    ToggleDeck(true);
    UpdateDeckSprite();
    if (flipperCardGui) flipperCardGui->UpdateCardGui(GetActiveCard(), 0, true);
  });
  if (floaterCardGui) floaterCardGui->ChangeColor(kWhite);
  SetFloaterPosition(from);
  const engine::Vector3 home = restingPos + engine::Vector3{0, 0.4623f, 0};
  engine::Ref<GameDeck> self(this);
  Fly(home, [self, callback = std::move(callback)]() mutable {
    if (GameDeck* deck = self.get()) deck->LandedHome(std::move(callback));
  });
}

void GameDeck::LandedHome(Action callback) {
  floaterAlpha = 0.f;
  if (callback) callback();
  SetFloaterPosition(ActiveCardPosition());
  DrawFaceUp(true);
}

void GameDeck::AnimateToDeck(Action completion) { StartCoroutine(FlipToDeck(std::move(completion))); }

engine::Routine GameDeck::FlipToDeck(Action completion) {
  if (flipToDeckAnimation) flipToDeckAnimation(true);
  co_await engine::WaitForSeconds{flipToDeckSeconds};
  if (flipToDeckAnimation) flipToDeckAnimation(false);
  if (completion) completion();
  if (flipperCardGui) flipperCardGui->TurnOffCard();
}

void GameDeck::AfterContinue(const Action& cardDrawAfter) {
  if (flipperCardGui && !deckOfCards.empty()) flipperCardGui->UpdateCardGui(&deckOfCards.front(), 0, false);
  UpdateDeckSprite();
  ToggleDeck(true);
  if (cardDrawAfter) cardDrawAfter();
}

void GameDeck::AddAdditionalCards(const Action& cardDrawAfter, int extraCards) {
  BoardLog("clickedbuttn ");
  const char* key =
      BoardServices::Game().Mode() == GameModes::Daily ? "DailyContinueCardCount" : "ContinueCardCount";
  const std::vector<Card> cards =
      DeckBuilder::GenerateExtraCards(extraCards + platform::Prefs::GetInt(key, 5));
  deckOfCards.insert(deckOfCards.end(), cards.begin(), cards.end());
  AfterContinue(cardDrawAfter);
}

void GameDeck::AddAdditionalRewardedCards(const Action& cardDrawAfter, int timesWatchedAd,
                                          bool shouldRewardRemainder) {
  const bool first = timesWatchedAd == 1 && !shouldRewardRemainder;
  // The five cards are made once per continue; a later call without the first finds them too.
  if (first || rewardedCards.size() < 5) rewardedCards = DeckBuilder::GenerateExtraCards(5);
  std::vector<int> indices;
  if (timesWatchedAd == 1) {
    indices = shouldRewardRemainder ? std::vector<int>{2, 3, 4} : std::vector<int>{0, 1};
  } else if (timesWatchedAd == 2) {
    indices = shouldRewardRemainder ? std::vector<int>{3, 4} : std::vector<int>{2};
  } else if (timesWatchedAd == 3) {
    indices = {3, 4};
  } else {
    BoardLogWarning("GameDeck: no rewarded cards for video " + std::to_string(timesWatchedAd));
  }
  for (int i : indices) {
    if (i < static_cast<int>(rewardedCards.size()))
      deckOfCards.push_back(rewardedCards[static_cast<std::size_t>(i)]);
  }
  AfterContinue(cardDrawAfter);
}

void GameDeck::SkipCard(Action callback) {
  if (!activeCard) {
    BoardLogWarning("GameDeck: no face-up card to skip");
    return;
  }
  StartCoroutine(SkipRoutine(std::move(callback)));
}

engine::Routine GameDeck::SkipRoutine(Action callback) {
  ResetFloaterCard();
  floaterAlpha = 1.f;
  engine::PlayableDirector* player = director.get();
  if (player && cardToss) player->playableAsset = cardToss;
  if (activeCardGui) activeCardGui->TurnOffCard();
  if (player && cardToss) player->Play();
  previousActiveCard = *activeCard;
  if (skipHelper) skipHelper->RegisterToUndo(*previousActiveCard);
  UndoManager::Register(this);
  if (callback) callback();
  const float seconds = player && cardToss ? static_cast<float>(cardToss->Length()) : cardTossSeconds;
  if (seconds > 0.f) co_await engine::WaitForSeconds{seconds};
  if ((player = director.get())) {
    // Rewound, so the floater takes the toss's first pose, and emptied.
    player->SetTime(0);
    player->Stop();
    player->Evaluate();
    player->playableAsset.reset();
  }
  ResetFloaterCard();
}

void GameDeck::AddWildCard(const Card& wildCard) {
  activeCard = Card(wildCard.CardLetters(), 1, 1);
  DrawFaceUp(true);
}

void GameDeck::LetterSwapPowerUp(const std::string& letters) {
  if (!activeCard) return;
  activeCard->SetCardLetters(letters);
  DrawFaceUp(true);
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
}

void GameDeck::WordBuffPowerUp() {
  if (!activeCard) return;
  activeCard->SetWordMultiplier(3);
  activeCard->SetLetterMultiplier(1);
  DrawFaceUp(true);
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
}

void GameDeck::AddLetterMultiplier(int amount, bool clearUndo) {
  if (!activeCard) return;
  activeCard->SetWordMultiplier(1);
  activeCard->SetLetterMultiplier(amount);
  DrawFaceUp(true);
  if (clearUndo) {
    if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  }
}

void GameDeck::Undo() {
  const bool xray = xrayBoostActive;
  if (xray && xrayCardGui) xrayCardGui->TurnOffCard();
  // After the last card was dealt there is no face-up card to put back.
  if (activeCard) deckOfCards.insert(deckOfCards.begin(), *activeCard);
  activeCard = previousActiveCard;
  DrawFaceUp(false);
  if (xray) ToggleUpdateXray(true);
  ToggleDeck(true);
  SetCountText(std::to_string(deckOfCards.size()));
  const UndoManager* undo = UndoManager::instance.get();
  if (undo && undo->GetUndoingStatus()) {
    if (activeCardGui) activeCardGui->TurnOffCard();
    StartCoroutine(ShowFaceUpWhenUndone());
  }
}

engine::Routine GameDeck::ShowFaceUpWhenUndone() {
  co_await engine::WaitWhile{[] {
    const UndoManager* undo = UndoManager::instance.get();
    return undo && undo->GetUndoingStatus();
  }};
  if (activeCardGui && activeCard) activeCardGui->TurnOnCard();
}

}  // namespace game
