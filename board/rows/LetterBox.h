#pragma once

#include <optional>
#include <string>

#include "board/BoardServices.h"
#include "board/TutorialHandlers.h"
#include "board/cards/Card.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class CardGui;
class GameRow;
class LetterBoxLockHelper;

// One space of a row: takes the face-up card or refuses it, holds its own copy,
// and has its row read the word.
class LetterBox : public engine::Behaviour,
                  public IUndo,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public ITutorialUpHandler,
                  public ITutorialDownHandler,
                  public ITutorialEnterHandler,
                  public ITutorialExitHandler,
                  public ITutorialActiveHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The tap, from the pointer routing.
  void OnPointerDown(engine::PointerEventData&) override { OnPointerDown(); }
  void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
  void OnPointerEnter(engine::PointerEventData&) override { OnPointerEnter(); }
  void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }
  void OnPointerDown();
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerUp();
  // The drag: the dragged card's trigger enters or leaves this box.
  void OnDragTriggerEnter();
  void OnDragTriggerExit();
  void OnDragTarget();
  void TutorialEnter() override { OnPointerEnter(); }
  void TutorialExit() override { OnPointerExit(); }
  void TutorialDown() override { OnPointerDown(); }
  void TutorialUp() override { OnPointerUp(); }
  void TutorialActive() override { isActiveForTutorial = true; }
  void TutorialInActive() override { isActiveForTutorial = false; }

  void CardPlacementStarted();
  void PlaceCard();
  void Undo() override;

  void AssignGameRow(GameRow* row);
  GameRow* GetGameRow() const;
  void PlaceStartingCard(const std::optional<Card>& startCard, bool updateGui);
  void SetCardOnBox(const std::optional<Card>& card) { cardOnBox = card; }
  const Card* GetCard() const { return cardOnBox ? &*cardOnBox : nullptr; }
  void UpdateCardGui();
  void UpdateStartGui();
  void UpdateCardColor(engine::Color color);
  void FadeCardColor(engine::Color color);
  void RemoveCard();
  void SmashCard() {}
  // The fan: the fan card picture stands in for the box's card while the fan blows it away,
  // then goes back to its place, hidden.
  void ActivateFanCard();
  void ResetFlyingCard();
  void SetupNullStartingFanCard();
  engine::GameObject* GetFanCard() const;
  CardGui* GetFanCardGui() const;
  void TurnOnCard();

  void SetLetterMultiplier(int amount);
  void SetWordMultiplier(int amount);
  void DisableMultiplierText();
  int GetLetterMultiplier() const { return letterMultiplier; }
  int GetWordMultiplier() const { return wordMultiplier; }
  void SetRevavedBonus(int amount, bool isAnimated);

  void SetupLock(int count);
  void AddToLock(int amount);
  void RemoveZodezazLock();
  void RemoveLock();
  void CheckLock();
  int GetLockCount() const;
  // The lock picture: the scene's, else the card picture's lock badge.
  engine::GameObject* GetLockHolder() const;

  void CheckIfValidForZodezaz();
  static void UpdateLastLetterBox(LetterBox* box);

  void HammerBox();
  void AnimateCardPopup(bool lastStar);

  void WildCardSelect() { SetHighlight(true); }
  void WildCardUnselect() { SetHighlight(false); }
  void WildCardPlacement() { SetHighlight(false); }

  // Where the card picture stands (flights go there).
  engine::Vector3 CardPosition() const;
  // Forgets the press and the last box (a new game scene).
  static void ResetShared();

  std::optional<Card> cardOnBox;
  engine::Ref<CardGui> cardGui;
  engine::Ref<CardGui> fanCardGui;
  engine::Ref<LetterBoxLockHelper> lockHelper;
  std::string multiplierText;
  bool multiplierTextShown = false;
  bool cardInBoxOverlayShown = false;
  int letterMultiplier = 1;
  int wordMultiplier = 1;
  engine::Ref<GameRow> gameRow;
  bool isSelected = false;
  std::optional<Card> previousCard;
  bool isActiveForTutorial = false;
  // The scene's highlight picture and multiplier label, where it has them.
  engine::Ref<engine::Image> cardInBoxOverlay;
  engine::Ref<engine::Text> multiplierLabel;
  // Played where the card pops at scoring.
  engine::Ref<engine::ParticleSystem> lightPulse;
  engine::Ref<engine::ParticleSystem> poof;
  engine::Ref<engine::GameObject> lockHolder;

  static engine::Ref<engine::GameObject> clickedOn;
  static engine::Ref<LetterBox> lastLetterBox;

 private:
  void SetHighlight(bool on);
  engine::Vector3 fanCardHome_{};
  bool fanCardActive_ = false;
  void ShowMultiplierText(bool shown);
  void Refuse(LetterBoxStatus status);
  // The placement tests of a tap and a drop; true when the card may go in.
  bool AcceptsFaceUpCard();
  void ClearPress();
  engine::Routine CardPopup(bool lastStar);
  engine::GameObject* PopTarget() const;
  void Punch();
  void CancelPop();
  void PulseLock();
  int32_t punchId_ = 0;
  int32_t lockPulseId_ = 0;
  int32_t popIds_[6] = {};
  // Where the popping card rests; read when a pop starts from rest.
  engine::Vector3 popRestPosition_{};
  bool popping_ = false;
};

}  // namespace game
