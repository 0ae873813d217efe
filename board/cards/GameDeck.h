#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/cards/Card.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/Timeline.h"
#include "engine/ui/Text.h"

namespace game {

class CardGui;
class PopupCanvas;
class SkipHelper;

// The deck in play: the cards to come, the face-up card, the previous face-up
// card for undo, and the stack picture with its count.
class GameDeck : public engine::Behaviour, public IUndo {
 public:
  using Action = std::function<void()>;

  void BuildInitialDeck();
  void SetupInitialDeck(std::vector<Card> generated);
  void SetActiveCard(const Action& noCardsCallback, bool userWon, bool registerUndo);
  const Card* GetActiveCard() const { return activeCard ? &*activeCard : nullptr; }
  int GetDeckSizeRemaining() const { return static_cast<int>(deckOfCards.size()) + (activeCard ? 1 : 0); }
  int GetSideDeckRemaining() const { return static_cast<int>(deckOfCards.size()); }
  void ReplaceCardInDeck(const Card& newCard, int index);
  void Level16TutMultiplier(int amount);
  void TrimDeckTo(int amount);
  void DestroyDeck();

  void ModifyDeckSize(const std::string& count);
  void UpdateDeckSprite();
  void ChangeDeckSpriteBeforeFlip();
  void ToggleDeck(bool on);
  void WildCardDeckChange() { ToggleDeck(true); }
  void SetFlippedGuiNewCard();
  void SetFlipperGui();
  void ToggleUpdateXray(bool on);
  void ResetFloaterCard();
  // The stack picture for n cards, or empty when the picture stays.
  static std::string StackPictureFor(int cards, int currentImage);

  void AnimateCardIntoPlace(engine::Vector3 animateTo, Action callback);
  void AnimateCardIntoPlaceRejected(engine::Vector3 animateTo, LetterBoxStatus status, Action callback);
  void AnimateCardToHome(engine::Vector3 animateFrom, const Card& cardAnimation, engine::Color cardColor,
                         Action callback);
  void AnimateToDeck(Action completion);

  void AddAdditionalCards(const Action& cardDrawAfter, int extraCards);
  void AddAdditionalRewardedCards(const Action& cardDrawAfter, int timesWatchedAd,
                                  bool shouldRewardRemainder);

  void SkipCard(Action callback);

  void AddWildCard(const Card& wildCard);
  void LetterSwapPowerUp(const std::string& letters);
  void WordBuffPowerUp();
  void AddLetterMultiplier(int amount, bool clearUndo);
  bool CheckForWordMultiplier() const { return activeCard && activeCard->WordMultiplier() == 3; }

  // Takes back the turn's deal: the face-up card goes back on top, the previous one is face up.
  void Undo() override;

  std::optional<Card> activeCard;
  std::optional<Card> previousActiveCard;
  std::vector<Card> deckOfCards;
  std::vector<Card> rewardedCards;
  engine::Ref<CardGui> activeCardGui;
  engine::Ref<CardGui> floaterCardGui;
  engine::Ref<CardGui> flipperCardGui;
  engine::Ref<CardGui> xrayCardGui;
  bool cardDeckShown = true;
  std::string cardCountTxt;
  // The scene's stack object and its count text, where it has them.
  engine::Ref<engine::GameObject> cardDeck;
  engine::Ref<engine::Text> cardCountLabel;
  std::string deckSprite;
  int currentImage = 3;
  engine::Ref<SkipHelper> skipHelper;
  engine::Ref<PopupCanvas> duplicateLetterCanvas;
  bool xrayBoostActive = false;
  float floaterAlpha = 0.f;
  // Where the card rests on the board (the undo flight ends just above it).
  engine::Vector3 restingPos;
  // The skip's toss of the floater, played on the director; without one the skip waits
  // cardTossSeconds.
  engine::Ref<engine::PlayableDirector> director;
  std::shared_ptr<engine::TimelineAsset> cardToss;
  // Scene timings of the card toss and the flip onto the stack.
  float cardTossSeconds = 0.5f;
  float flipToDeckSeconds = 0.35f;
  // The flip card's own turn onto the stack, where the scene has one: called as the flip starts
  // (true) and when it has ended (false).
  std::function<void(bool)> flipToDeckAnimation;

  // Board distance of one world unit of the card flights (a pixel canvas sets about 100).
  float distancePerWorldUnit = 1.f;
  static constexpr float kSecondsPerUnit = 0.06f;

 private:
  void SetCountText(std::string text);
  engine::Vector3 FloaterPosition() const;
  void SetFloaterPosition(engine::Vector3 position);
  engine::Vector3 ActiveCardPosition() const;
  void DrawFaceUp(bool turnOn);
  void AfterContinue(const Action& cardDrawAfter);
  // The floater flies from where it is to a point; arrived runs on the frame it lands.
  void Fly(engine::Vector3 to, Action arrived);
  void FlyBackRejected(LetterBoxStatus status, Action callback);
  void LandedHome(Action callback);
  engine::Routine HomeFlight(engine::Vector3 from, Action callback);
  engine::Routine SkipRoutine(Action callback);
  engine::Routine FlipToDeck(Action completion);
  // An undo's flight shows the returning card; the face-up place shows it when the flight ends.
  engine::Routine ShowFaceUpWhenUndone();
};

}  // namespace game
