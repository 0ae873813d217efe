// The tutorial host's door: reports wait for an advance permission and reach the stage in the
// order they were queued, one per grant; the tracking list of hidden objects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "level/tutorial/TutorialManager.h"
#include "level/tutorial/TutorialStage.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

using E = TutorialAdvanceEvent;

// A host with a stage of steps that each end at any report.
struct Host {
  vtest::TestApp app;
  TutorialManager* host = nullptr;
  TutorialStage* stage = nullptr;

  explicit Host(int steps = 6) {
    engine::GameObject* object = engine::CreateObject("TutorialManager");
    host = object->AddComponent<TutorialManager>();
    engine::GameObject* script = engine::CreateObject("Stage", &object->transform());
    stage = script->AddComponent<TutorialStage>();
    stage->tutorial.TutorialSteps.resize(static_cast<std::size_t>(steps));
    host->currentStage = stage;
    app.RunFrames(1);
  }
  // The reports that reached the stage, by number, in order.
  std::vector<std::string> Reached() const {
    std::vector<std::string> out;
    const std::string prefix = "TutorialManager: report ";
    for (const auto& [type, line] : app.logs()) {
      if (line.rfind(prefix, 0) == 0)
        out.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
    }
    return out;
  }
};

TEST(TutorialManager, ReportsQueuedBeforeAGrantReachTheStageInOrderOnePerGrant) {
  Host h;
  h.host->AdvanceStepPause(E::CardSkipped);
  h.host->AdvanceStepPause(E::CardPlacementStarted);
  h.host->AdvanceStepPause(E::HammerUp);
  h.app.RunFrames(5);
  EXPECT_TRUE(h.Reached().empty());
  EXPECT_EQ(h.stage->stepNum, 0);

  h.host->AllowAdvanceStep();  // a grant without a report, as the score popup gives
  h.app.RunFrames(3);
  EXPECT_EQ(h.Reached(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(h.stage->stepNum, 1);
  EXPECT_EQ(h.host->WaitingReports(), 2u);

  h.host->AllowAdvanceStep();
  h.app.RunFrames(1);
  h.host->AllowAdvanceStep();
  h.app.RunFrames(1);
  EXPECT_EQ(h.Reached(), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(h.stage->stepNum, 3);
  // A grant with nobody waiting is kept for the next report, which takes it at once.
  h.host->AllowAdvanceStep();
  h.app.RunFrames(2);
  EXPECT_EQ(h.Reached().size(), 3u);
  h.host->AdvanceStepPause(E::UndoAdvancedDelay);
  EXPECT_EQ(h.Reached().back(), "9");
  EXPECT_EQ(h.host->WaitingReports(), 0u);
}

TEST(TutorialManager, AReportSentWithItsGrantGoesFirstAndBeforeTheSenderContinues) {
  Host h;
  h.host->Report(E::CardPlacementStarted, false);  // a placement from level 4 on waits
  h.host->AdvanceStep(E::CheckAdvancement, true);  // the row's own report takes its grant
  EXPECT_EQ(h.Reached(), (std::vector<std::string>{"11"}));
  EXPECT_EQ(h.stage->stepNum, 1);
  h.app.RunFrames(3);
  EXPECT_EQ(h.Reached().size(), 1u);
  h.host->AllowAdvanceStep();
  h.app.RunFrames(1);
  EXPECT_EQ(h.Reached(), (std::vector<std::string>{"11", "2"}));
}

TEST(TutorialManager, AReportWithoutAStageIsDropped) {
  Host h;
  h.host->currentStage = nullptr;
  h.host->AdvanceStep(E::AdvanceBtnPressed, true);
  h.host->AdvanceStepPause(E::CardSkipped);
  h.host->AllowAdvanceStep();
  h.app.RunFrames(2);
  EXPECT_TRUE(h.Reached().empty());
  EXPECT_EQ(h.host->WaitingReports(), 0u);
}

TEST(TutorialManager, TheTrackingListCountsEachHidingAndHoldsAKeyWithoutAnObject) {
  Host h;
  engine::GameObject* panel = engine::CreateObject("ScoreBar");
  h.host->objectsInScene.push_back({GameSceneObjects::ScorePanel, panel});
  h.host->ToggleGameSceneObjects(GameSceneObjects::ScorePanel, false);
  h.host->ToggleGameSceneObjects(GameSceneObjects::ScorePanel, false);
  h.host->ToggleGameSceneObjects(GameSceneObjects::CardPointValue, false);  // no object: a key only
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(h.host->HidesCardPointValue());
  h.host->ToggleGameSceneObjects(GameSceneObjects::ScorePanel, true);
  EXPECT_TRUE(panel->activeSelf());
  // Hidden twice, shown once: still held.
  EXPECT_EQ(TutorialManager::tutorialTracking,
            (std::vector<GameSceneObjects>{GameSceneObjects::ScorePanel, GameSceneObjects::CardPointValue}));
  h.host->ToggleGameSceneObjects(GameSceneObjects::GoalPanel, true);  // never hidden: nothing to remove
  h.host->ToggleGameSceneObjects(GameSceneObjects::CardPointValue, true);
  h.host->ToggleGameSceneObjects(GameSceneObjects::ScorePanel, true);
  EXPECT_TRUE(TutorialManager::tutorialTracking.empty());
  EXPECT_FALSE(h.host->HidesCardPointValue());
}

}  // namespace
}  // namespace game
