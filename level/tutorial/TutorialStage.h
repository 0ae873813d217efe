#pragma once

#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/tutorial/TutorialGuide.h"

namespace game {

class CardDrag;

// The script of one tutorial level, placed in the game scene by the tutorial host: it rigs the
// deck, sets each step up (its text, masks, pointers, hidden objects and live hotspots) and on
// every report decides whether the step is done, the player ran out of cards, or the script ended.
class TutorialStage final : public engine::Behaviour {
 public:
  // The step texts, a JSON array of strings in step order.
  std::string tutorialText;
  engine::Ref<engine::Text> tutorialTextObject;
  std::vector<CardReplacer> replacementCards;
  TutorialGuide tutorial;
  engine::Ref<CardDrag> cardDragTarget;
  engine::Ref<engine::GameObject> tryAgainButton;
  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::GameObject> loginBtn;
  engine::Ref<engine::Button> invisibleStoreButton;
  bool displayDelayed = false;
  float delayTime = 0.f;
  std::vector<TutorialGoal> tutorialGoals;
  int stepNum = 0;
  bool outOfCards = false;
  std::string goalCompletedEvent;

  void Start() override;
  void TutorialStart();
  void TurnOffObjectsAtStart();
  void AdvanceStep(TutorialAdvanceEvent aEvent);
  void UpdateGoal(GoalNames goalName, int amount);
  float CheckForDelay() const { return displayDelayed ? delayTime : 0.f; }
  // The stage's skip button: asks first, since a skip throws the first tutorials away.
  void AskToSkipTutorial();
  // The player leaves the first tutorials for the home screen; never moves a player back.
  void SkipTutorial();
  // The stage's sign-in button: the settings screen over the game scene, back to this stage.
  void LoadSettingsForSignIn();
  // Hides the sign-in button once the player is signed in.
  void CheckLogin();
  void TryAgainClicked();
  void SetupStoreButton();
  // The step on screen (the last one once lost or done).
  const Step* CurrentStep() const;

 private:
  void ReplaceCardsInDeck();
  void SetupTutorialBoxes();
  void SetupStepText();
  void SetupStep();
  void SetTextObject(const Step& step);
  // Sizes the guide's bubble to its words and puts its button on the lower edge.
  void FitTextBox();
  void TakeOnce(Step& step);
  void EnterLostState();
  // Whether the deck has run out for a step still waiting; clears the skip mark.
  bool OutOfCardsTest();

  bool askingToSkip_ = false;
};

}  // namespace game
