#include "level/tutorial/TutorialStage.h"

#include <algorithm>

#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/startup/LoginManager.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "board/cards/Card.h"
#include "board/cards/CardDrag.h"
#include "board/cards/CardGui.h"
#include "board/turn/ScoreManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/SignInScreen.h"
#include "level/tutorial/TutorialBox.h"
#include "level/tutorial/TutorialManager.h"

namespace game {

namespace {

constexpr int kNoSortOverride = -999;
constexpr int kMaxBubbleLines = 4;
constexpr float kBubblePad = 36.f;
constexpr float kBubbleButtonRoom = 56.f;

constexpr const char* kSkipTutorialTitle = "Skip the tutorial?";
constexpr const char* kSkipTutorialMessage =
    "Levels 1 to 7 show you how to play. Skip them and go straight to level 8?";
constexpr const char* kSkipTutorialYes = "SKIP";
constexpr const char* kSkipTutorialNo = "KEEP LEARNING";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetImage(const engine::Ref<engine::GameObject>& object, bool enabled) {
  engine::GameObject* o = object.get();
  if (engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr) image->SetEnabled(enabled);
}

std::string ReplaceScore(std::string text) {
  const Level* level = BoardServices::Game().CurrentLevelData();
  const std::string score = std::to_string(level ? level->winCondition_score : 0);
  const std::string key = "{score}";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + score.size()))
    text.replace(at, key.size(), score);
  return text;
}

// One grant and one use: the stock stays, the lifetime counters and item events record the use.
void RegisterTutorialPowerup(ItemIDs id) {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) return;
  economy->AdjustItems(id, 1, "freshInstallGrant", "");
  economy->AdjustItems(id, -1, "used", "");
}

}  // namespace

void TutorialStage::Start() {
  CheckLogin();
  TutorialStart();
}

void TutorialStage::TutorialStart() {
  ReplaceCardsInDeck();
  SetupTutorialBoxes();
  SetupStepText();
  SetupStep();
  SetupStoreButton();
}

void TutorialStage::TurnOffObjectsAtStart() {
  TutorialManager* host = TutorialManager::i.get();
  if (!host) return;
  for (GameSceneObjects object : tutorial.ObjectsThatStartOff) host->ToggleGameSceneObjects(object, false);
}

void TutorialStage::ReplaceCardsInDeck() {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  for (const CardReplacer& replacer : replacementCards)
    game->ReplaceCardInDeck(Card(replacer.Card, replacer.LetterMultiplier, 1), replacer.DeckIndex);
}

void TutorialStage::SetupTutorialBoxes() {
  for (TutorialBox* box : gameObject()->GetComponentsInChildren<TutorialBox>(true)) box->InitTutorialBox();
}

void TutorialStage::SetupStepText() {
  std::string why;
  const std::optional<engine::Json> texts = engine::ParseJson(tutorialText, &why, {256 * 1024, 4});
  if (!texts || !texts->is_array()) {
    if (!tutorialText.empty())
      engine::Debug::LogError("TutorialStage: the step texts are no list of texts " + why);
    return;
  }
  std::size_t k = 0;
  for (const engine::Json& entry : *texts) {
    const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
    if (k < tutorial.TutorialSteps.size()) {
      tutorial.TutorialSteps[k].StepText = text;
    } else {
      engine::Debug::Log("<color=red>Tutorial Error: tutorial step " + std::to_string(k) +
                         " not found for [" + text + "]</color>");
    }
    ++k;
  }
}

const Step* TutorialStage::CurrentStep() const {
  if (stepNum < 0 || stepNum >= static_cast<int>(tutorial.TutorialSteps.size())) return nullptr;
  return &tutorial.TutorialSteps[static_cast<std::size_t>(stepNum)];
}

void TutorialStage::SetupStep() {
  if (stepNum < 0 || stepNum >= static_cast<int>(tutorial.TutorialSteps.size())) return;
  Step& step = tutorial.TutorialSteps[static_cast<std::size_t>(stepNum)];
  if (!step.LogEventOnStart.empty()) BoardServices::LogEvent(step.LogEventOnStart, {}, true);
  SetTextObject(step);
  for (const auto& on : step.CutOutsToTurnOn) SetShown(on, true);
  for (const auto& off : step.CutOutsToTurnOff) SetShown(off, false);
  FitTextBox();
  TutorialManager* host = TutorialManager::i.get();
  GameManager* game = GameManager::instance.get();
  if (host) {
    for (GameSceneObjects object : step.ObjectsToTurnOn) host->ToggleGameSceneObjects(object, true);
    for (GameSceneObjects object : step.ObjectsToTurnOff) {
      if (object == GameSceneObjects::DeckStack && game) game->tutorialTurnedOffDeck = true;
      host->ToggleGameSceneObjects(object, false);
    }
  }
  for (const auto& box : step.ActiveTargets) {
    if (TutorialBox* b = box.get()) b->StepActive();
  }
  for (const auto& box : step.DeactivateTargets) {
    if (TutorialBox* b = box.get()) b->CompleteStep();
  }
  for (const auto& image : step.ImagesToTurnOn) SetImage(image, true);
  for (const auto& image : step.ImagesToTurnOff) SetImage(image, false);
  // Dragging over the stage moves the board's card: the stage's drag takes its targets over.
  if (CardDrag* drag = cardDragTarget.get()) {
    if (const CardDrag* board = host ? host->GetCardDrag() : nullptr) {
      const auto [active, floater] = board->GetTargets();
      drag->SetTargets(active, floater);
    }
  }
  tutorialGoals.insert(tutorialGoals.end(), step.GoalRequirements.begin(), step.GoalRequirements.end());
  if (step.AutoAdvance && host) host->AdvanceStep(TutorialAdvanceEvent::SetupSetp, true);
}

void TutorialStage::SetTextObject(const Step& step) {
  engine::Text* label = tutorialTextObject.get();
  if (!label) return;
  if (outOfCards) {
    label->SetText(tutorial.LostMessage);
    return;
  }
  engine::GameObject* box = label->gameObject()->parent();
  if (box) {
    box->SetActive(!step.StepText.empty() || !step.Text.empty());
    engine::GameObject* holder = box->parent();
    // The box keeps its x; the step says how high it sits.
    box->transform().SetAnchoredPosition(engine::Vector2{UiKit::CentreOf(box).x, step.TextBoxY} -
                                         UiKit::CentreOf(holder));
    if (step.TextBoxSortOrderOverride != kNoSortOverride && holder) {
      if (auto* canvas = holder->GetComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = step.TextBoxSortOrderOverride;
      }
    }
  }
  label->SetText(!step.Text.empty() ? ReplaceScore(step.Text) : step.StepText);
}

void TutorialStage::FitTextBox() {
  engine::Text* label = tutorialTextObject.get();
  engine::GameObject* box = label ? label->gameObject()->parent() : nullptr;
  if (!box) return;
  // The bubble is as tall as the guide's words, with room for its button when one shows.
  label->transform().SetSizeDelta(
      {label->transform().sizeDelta().x, UiKit::LineHeight(UiStyle::Role::Body, kMaxBubbleLines)});
  label->ForceMeshUpdate();
  const int lines = std::clamp(label->textInfo().lineCount, 1, kMaxBubbleLines);
  const float textHeight = UiKit::LineHeight(UiStyle::Role::Body, lines);
  const bool button = (nextBtn && nextBtn->activeSelf()) || (tryAgainButton && tryAgainButton->activeSelf());
  const float height = textHeight + 2 * kBubblePad + (button ? kBubbleButtonRoom : 0.f);
  box->transform().SetSizeDelta({box->transform().sizeDelta().x, height});
  label->transform().SetSizeDelta({label->transform().sizeDelta().x, textHeight});
  label->transform().SetAnchoredPosition({0, height / 2 - kBubblePad - textHeight / 2});
  // The button sits on the bubble's lower edge.
  for (const engine::Ref<engine::GameObject>& b : {nextBtn, tryAgainButton})
    if (engine::GameObject* o = b.get()) o->transform().SetAnchoredPosition({0, -height / 2 + 8});
}

void TutorialStage::TakeOnce(Step& step) {
  if (!step.GoalCompletedEvent.empty()) {
    goalCompletedEvent = step.GoalCompletedEvent;
    step.GoalCompletedEvent.clear();
  }
  if (!step.LevelCompletedEvent.empty()) {
    if (GameManager* game = GameManager::instance.get()) game->SetLevelEndEvent(step.LevelCompletedEvent);
    step.LevelCompletedEvent.clear();
  }
  if (!step.EventText.empty()) {
    const std::string text = step.EventText;
    step.EventText.clear();
    if (text == "Undo") {
      RegisterTutorialPowerup(ItemIDs::Undo);
    } else if (text == "WildCard") {
      RegisterTutorialPowerup(ItemIDs::WildCard);
    } else if (text == "Fan") {
      RegisterTutorialPowerup(ItemIDs::Fan);
    } else if (text == "Hammer") {
      RegisterTutorialPowerup(ItemIDs::Hammer);
    } else {
      BoardServices::LogEvent(text, {}, true);
    }
  }
}

bool TutorialStage::OutOfCardsTest() {
  TutorialManager* host = TutorialManager::i.get();
  const GameManager* game = GameManager::instance.get();
  const bool afterSkip = host && host->tutorialSkipExecuted;
  if (host) host->tutorialSkipExecuted = false;
  if (!game) return true;
  return afterSkip ? game->DeckIsEmpty() : game->DeckIsEmptyTut();
}

void TutorialStage::AdvanceStep(TutorialAdvanceEvent aEvent) {
  const int n = static_cast<int>(tutorial.TutorialSteps.size());
  if (stepNum >= n) {
    engine::Debug::Log("TutorialStage: AdvanceStep; ERROR: " + std::to_string(static_cast<int>(aEvent)) +
                       " is trying to advance to step index " + std::to_string(stepNum) +
                       " when no steps only has " + std::to_string(n) + " steps");
    return;
  }
  Step& step = tutorial.TutorialSteps[static_cast<std::size_t>(stepNum)];
  TakeOnce(step);
  if (outOfCards) {
    EnterLostState();
    return;
  }
  GameManager* game = GameManager::instance.get();
  if (step.PauseTillGoalsComplete) {
    int remaining = game ? game->GetSideDeckRemaining() : 0;
    if (aEvent == TutorialAdvanceEvent::CardSkipped && game && game->GetActiveCard()) remaining += 1;
    bool deckDone = remaining <= 0;
    if (!step.WordsToSpell.empty()) {
      for (const std::string& word : game ? game->GetWords() : std::vector<std::string>{}) {
        const auto at = std::find(step.WordsToSpell.begin(), step.WordsToSpell.end(), word);
        if (at == step.WordsToSpell.end()) continue;
        step.WordsToSpell.erase(at);
        break;
      }
      if (!step.WordsToSpell.empty()) {
        if (!OutOfCardsTest()) return;
        outOfCards = true;
        deckDone = true;
      }
    }
    if (step.LevelScoreGoal) {
      const ScoreManager* score = ScoreManager::instance.get();
      const int current = score ? score->GetLevelScore() : 0;
      const Level* level = game ? game->CurrentLevelData() : nullptr;
      const int goal = level ? level->winCondition_score : 0;
      const bool met = current >= goal;
      engine::Debug::Log("Tutorial Goal Check: IsLevelScoreMet: [" + std::string(met ? "True" : "False") +
                         "] Score: " + std::to_string(current) + "/" + std::to_string(goal));
      if (!met) {
        if (!deckDone) return;
        outOfCards = true;
      }
    }
    if (step.CardsRemainToAdvance >= 0) {
      engine::Debug::Log("Card Remain check aEvent: [" + std::to_string(static_cast<int>(aEvent)) +
                         "] Cards Remain To Advance: [" + std::to_string(step.CardsRemainToAdvance) +
                         "] Side Deck Remain: [" + std::to_string(remaining) + "] ");
      if (remaining > step.CardsRemainToAdvance) return;
    }
    if (!tutorialGoals.empty()) {
      if (outOfCards) {
        EnterLostState();
        return;
      }
      const bool allMet = std::all_of(tutorialGoals.begin(), tutorialGoals.end(),
                                      [](const TutorialGoal& g) { return g.IsGoalMet(); });
      if (!allMet) {
        if (!OutOfCardsTest()) return;
        engine::Debug::Log("OUT OF CARDS!!!!!");
        outOfCards = true;
        EnterLostState();
        return;
      }
    }
  }
  if (outOfCards) {
    EnterLostState();
    return;
  }
  stepNum += 1;
  if (stepNum == n - 1 && game) game->TurnOfTutorialBlocker();
  if (!goalCompletedEvent.empty()) {
    engine::Debug::Log(goalCompletedEvent);
    BoardServices::LogEvent(goalCompletedEvent, {}, true);
    goalCompletedEvent.clear();
  }
  if (stepNum < n) {
    SetupStep();
    return;
  }
  int completed = 0;
  if (GameManager::levelAnalyticData) {
    completed = engine::ParseInteger<int>(GameManager::levelAnalyticData->levelNumber).value_or(0);
  }
  if (TutorialManager* host = TutorialManager::i.get())
    host->TutorialComplete(tutorial.EndLevelAfterLastStep, completed);
}

void TutorialStage::EnterLostState() {
  const int n = static_cast<int>(tutorial.TutorialSteps.size());
  if (stepNum == n - 1) return;
  stepNum = n - 1;
  SetupStep();
  SetShown(tryAgainButton, true);
  SetShown(nextBtn, false);
  FitTextBox();
  if (GameManager::levelAnalyticData) GameManager::levelAnalyticData->endResult = "loss";
  if (GameManager* game = GameManager::instance.get()) game->LogLevelEnd();
}

void TutorialStage::UpdateGoal(GoalNames goalName, int amount) {
  for (TutorialGoal& goal : tutorialGoals) {
    if (goal.goalName != goalName) continue;
    goal.IncrementGoalAmount(amount);
    return;
  }
}

void TutorialStage::AskToSkipTutorial() {
  if (askingToSkip_) return;
  askingToSkip_ = true;
  engine::Ref<TutorialStage> self(this);
  const PopupService::AlertAnswer answer = PopupService::ShowPopup(
      kSkipTutorialTitle, kSkipTutorialMessage, kSkipTutorialYes, kSkipTutorialNo, [self](int button) {
        TutorialStage* stage = self.get();
        if (!stage) return;
        stage->askingToSkip_ = false;
        if (button == 0) stage->SkipTutorial();
      });
  if (answer == PopupService::AlertAnswer::Refused) askingToSkip_ = false;
}

void TutorialStage::SkipTutorial() {
  // The skip leads past the first tutorials; a later tutorial's skip never sends a player back.
  LevelServices::SetCurrentLevel(std::max(LevelServices::CurrentLevel(), 8));
  if (GameManager* game = GameManager::instance.get()) game->LoadHomeScene(true);
}

void TutorialStage::LoadSettingsForSignIn() {
  ISignInScreen* screen = SignInScreen::Current();
  if (!screen) {
    engine::Debug::Log("TutorialStage: no settings screen to sign in with");
    return;
  }
  engine::Ref<TutorialStage> self(this);
  screen->OpenOverGame([self] {
    if (TutorialStage* stage = self.get()) stage->CheckLogin();
  });
}

void TutorialStage::CheckLogin() {
  const LoginManager* login = LoginManager::i.get();
  if (login && login->isLoggedIn()) SetShown(loginBtn, false);
}

void TutorialStage::TryAgainClicked() {
  if (TutorialManager* host = TutorialManager::i.get()) host->TutorialLost();
}

void TutorialStage::SetupStoreButton() {
  // The in-level store comes with the item buttons; until then a stage's store button stays inert.
  if (engine::Button* store = invisibleStoreButton.get()) store->onClick.RemoveAllListeners();
}

}  // namespace game
