#include "level/tutorial/TutorialManager.h"

#include <algorithm>

#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "board/BoardServices.h"
#include "board/cards/CardDrag.h"
#include "board/words/WordDefinition.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/TutorialStage.h"
#include "platform/settings/SettingsStore.h"
#include "tween/typing/DialogueManager.h"
#include "tween/ui/MovingPointer.h"

namespace game {

engine::Ref<TutorialManager> TutorialManager::i;
int TutorialManager::TutLevelChangeBG = 4;
std::vector<GameSceneObjects> TutorialManager::tutorialTracking;
std::optional<std::string> TutorialManager::levelListOverride;

namespace {

// The list is ours, but read as any outside text: capped, and a wrong entry is skipped.
std::vector<std::string> ParseLevelList(const std::string& text) {
  std::vector<std::string> list;
  std::string why;
  const std::optional<engine::Json> json = engine::ParseJson(text, &why, {64 * 1024, 4});
  if (!json || !json->is_array()) {
    engine::Debug::LogError("TutorialManager: the tutorial level list is not a list of levels" +
                            (why.empty() ? std::string() : ": " + why));
    return list;
  }
  for (const engine::Json& entry : *json) {
    if (entry.is_string()) list.push_back(entry.get<std::string>());
  }
  return list;
}

// The last tutorial level won: the win's party with its own cheer, then a word on what comes
// next before the trip starts at home.
engine::Routine TutorialEndParty(engine::Ref<GameManager> game) {
  if (GameManager* g = game.get()) {
    g->ToggleClickBlocker(true);
    if (engine::GameObject* party = g->confetti.get()) party->SetActive(true);
    BoardServices::PlayAudio("win", 0.8f);
    BoardServices::PlayAudio("confettiPop", 0.8f);
    if (DialogueManager* cheer = g->textAnimController.get()) {
      cheer->text = "<anim:wave>Tutorial complete!</anim>";
      cheer->Click();
    }
  }
  co_await engine::WaitForSeconds{2.5f};
  GameManager* g = game.get();
  if (!g) co_return;
  if (DialogueManager* cheer = g->textAnimController.get()) cheer->DisableText();
  PopupService::ShowPopup("You're ready to travel!",
                          "You know every move now. Your trip around the world starts here: "
                          "new places, bigger words and daily challenges.",
                          "LET'S GO", [game](int) {
                            if (GameManager* next = game.get()) next->LoadHomeScene(false);
                          });
}

}  // namespace

void TutorialManager::Awake() {
  i = engine::Ref<TutorialManager>(this);
  tutorialTracking.clear();
  BoardServices::SetTutorial(this);
}

void TutorialManager::OnDestroy() {
  if (i.get() == this) i.reset();
  if (BoardServices::Tutorial() == this) BoardServices::SetTutorial(nullptr);
}

void TutorialManager::Update() { ReleaseWaiting(); }

bool TutorialManager::IsTutorialLevel(int level) const {
  const std::string number = std::to_string(level);
  return std::find(tutorialLevelList.begin(), tutorialLevelList.end(), number) != tutorialLevelList.end();
}

void TutorialManager::CheckForTutorial(std::function<void()> callback) {
  tutorialLevelList = ParseLevelList(levelListOverride.value_or(tutorialLevelListJson));
  const Level* level = GameManager::currentLevelData ? &*GameManager::currentLevelData : nullptr;
  const std::optional<int> number = level ? level->levelNumber : std::nullopt;
  if (!number || !IsTutorialLevel(*number)) {
    RemoveHost();
    if (callback) callback();
    return;
  }
  engine::Ref<TutorialManager> self(this);
  const int n = *number;
  ResourceHelper::GetTutorialStage("Tut" + std::to_string(n), [self, n, callback](GameObjectTemplate stage) {
    if (TutorialManager* host = self.get()) host->StageArrived(stage, n, callback);
  });
}

void TutorialManager::StageArrived(const GameObjectTemplate& stage, int level,
                                   const std::function<void()>& callback) {
  engine::GameObject* created = stage ? stage.Instantiate(&transform()) : nullptr;
  TutorialStage* script = created ? created->GetComponent<TutorialStage>() : nullptr;
  if (!script) {
    // The level must not wait behind its fade for a stage that will never come.
    engine::Debug::LogError("TutorialManager: the tutorial of level " + std::to_string(level) +
                            " cannot be loaded; the level plays without it");
    if (created) engine::DestroyImmediate(created);
    RemoveHost();
    if (callback) callback();
    return;
  }
  currentStage = engine::Ref<TutorialStage>(script);
  script->TurnOffObjectsAtStart();
  // Leaving one of the first tutorial levels costs no heart.
  if (level <= tutLevelEnd) platform::Prefs::DeleteKey("InGameScene");
  if (callback) callback();
}

void TutorialManager::RemoveHost() {
  if (i.get() == this) i.reset();
  if (BoardServices::Tutorial() == this) BoardServices::SetTutorial(nullptr);
  waiting_.clear();
  gameObject()->SetActive(false);
}

void TutorialManager::FadeInTutorial() {
  TutorialStage* stage = currentStage.get();
  if (!stage || !(stage->CheckForDelay() > 0.f)) return;
  auto* group = stage->gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) return;
  engine::Ref<TutorialStage> shown(stage);
  engine::Tweens::Alpha(group->gameObject(), 1.f, 0.7f).SetDelay(0.5f).SetOnComplete([shown] {
    // The board has settled under the stage: the hands find their boxes again.
    TutorialStage* s = shown.get();
    if (!s) return;
    for (MovingPointer* hand : s->gameObject()->GetComponentsInChildren<MovingPointer>())
      hand->SetWithTransformsAndPlay(hand->Targets, hand->DelayBeforeMovement);
  });
}

void TutorialManager::AdvanceStep(TutorialAdvanceEvent aEvent, bool advanceStep) {
  allowAdvanceStep = advanceStep;
  AdvanceStepPause(aEvent);
}

void TutorialManager::AdvanceStepPause(TutorialAdvanceEvent aEvent) {
  // A report that finds the permission takes it at once; the others wait in the order queued.
  if (allowAdvanceStep) {
    allowAdvanceStep = false;
    Deliver(aEvent);
    return;
  }
  waiting_.push_back(aEvent);
}

void TutorialManager::ReleaseWaiting() {
  if (!allowAdvanceStep || waiting_.empty()) return;
  const TutorialAdvanceEvent next = waiting_.front();
  waiting_.pop_front();
  allowAdvanceStep = false;
  Deliver(next);
}

void TutorialManager::Deliver(TutorialAdvanceEvent aEvent) {
  TutorialStage* stage = currentStage.get();
  if (!stage) return;
  engine::Debug::Log("TutorialManager: report " + std::to_string(static_cast<int>(aEvent)) +
                     " reaches step " + std::to_string(stage->stepNum));
  stage->AdvanceStep(aEvent);
}

void TutorialManager::SkipWaitDelay(TutorialAdvanceEvent aEvent) { StartCoroutine(WaitForDealtCard(aEvent)); }

engine::Routine TutorialManager::WaitForDealtCard(TutorialAdvanceEvent aEvent) {
  co_await engine::WaitWhile{[] {
    const GameManager* game = GameManager::instance.get();
    return game && game->skipExecuted;
  }};
  allowAdvanceStep = true;
  AdvanceStepPause(aEvent);
}

void TutorialManager::ToggleGameSceneObjects(GameSceneObjects sceneObject, bool status) {
  if (engine::GameObject* object = GetRelatedGameobject(sceneObject)) object->SetActive(status);
  if (status) {
    const auto at = std::find(tutorialTracking.begin(), tutorialTracking.end(), sceneObject);
    if (at != tutorialTracking.end()) tutorialTracking.erase(at);
  } else {
    tutorialTracking.push_back(sceneObject);
  }
}

engine::GameObject* TutorialManager::GetRelatedGameobject(GameSceneObjects sceneObject) const {
  for (const SceneObjects& entry : objectsInScene) {
    if (entry.objectKey == sceneObject) return entry.targetObject.get();
  }
  return nullptr;
}

CardDrag* TutorialManager::GetCardDrag() const { return cardDrag.get(); }

bool TutorialManager::HidesCardPointValue() const {
  return std::find(tutorialTracking.begin(), tutorialTracking.end(), GameSceneObjects::CardPointValue) !=
         tutorialTracking.end();
}

void TutorialManager::UpdateGoal(GoalNames goalName, int amount) {
  if (TutorialStage* stage = currentStage.get()) stage->UpdateGoal(goalName, amount);
}

void TutorialManager::TutorialComplete(bool endLevel, int levelNumCompleted) {
  GameManager* game = GameManager::instance.get();
  if (!endLevel) {
    RemoveHost();
    if (LevelServices::CurrentLevel() == 19) {
      engine::GameObject* panel = GetRelatedGameobject(GameSceneObjects::WordDefinition);
      if (WordDefinition* words = panel ? panel->GetComponent<WordDefinition>() : nullptr) words->Init("kip");
    }
    tutorialTracking.clear();
    if (game) {
      game->CheckForWin(false);
      game->TriggerHelpingHand(false);
    }
    return;
  }
  AppAnalytics::SetFirebaseUserProperty("lastLevelNumberCompleted", std::to_string(levelNumCompleted));
  const int next = levelNumCompleted + 1;
  LevelServices::SetCurrentLevel(next);
  if (!game) return;
  // Every way out of a finished tutorial level reports it won, the last one before normal
  // play too, so its win is never lost.
  if (GameManager::levelAnalyticData) GameManager::levelAnalyticData->endResult = "win";
  if (GameManager::levelResults) GameManager::levelResults->winStatus = "W";
  game->LogLevelEnd();
  if (!IsTutorialLevel(next)) {
    // The party takes the stage: the last step's bubble and the header's buttons go.
    gameObject()->SetActive(false);
    game->StartCoroutine(TutorialEndParty(engine::Ref<GameManager>(game)));
    return;
  }
  if (next == TutLevelChangeBG) {
    game->TransitionAnimation();
  } else if (next == 6) {
    engine::Ref<GameManager> self(game);
    game->PlayGameSceneSuitcaseReward(20, [self] {
      if (GameManager* g = self.get()) g->ReloadScene();
    });
  } else {
    game->ReloadScene();
  }
}

void TutorialManager::TutorialLost() {
  if (GameManager* game = GameManager::instance.get()) game->ReloadScene();
}

namespace {
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("TutorialManager", [] {
  TutorialManager::i.reset();
  TutorialManager::TutLevelChangeBG = 4;
  TutorialManager::tutorialTracking.clear();
  TutorialManager::levelListOverride.reset();
});
}  // namespace

}  // namespace game
