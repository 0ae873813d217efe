// The hammer's target in the tutorial: the scripted press is reported after its wait even though
// the hammer hides the target at once.
#include "board/rows/HammerPowerupTarget.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/BoardServices.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardScene.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

struct Watching : testing_support::QuietTutorial {
  std::vector<TutorialAdvanceEvent> reports;
  void Report(TutorialAdvanceEvent event, bool /*advance*/) override { reports.push_back(event); }
};

TEST(HammerTarget, TheTutorialsPressIsReportedAfterItsWaitThoughTheTargetIsHidden) {
  vtest::TestApp app;
  Watching tutorial;
  BoardServices::SetTutorial(&tutorial);
  auto* target = engine::CreateObject("HammerTarget", nullptr)->AddComponent<HammerPowerupTarget>();
  target->TutorialDown();
  target->gameObject()->SetActive(false);
  app.RunFor(3.f);
  EXPECT_TRUE(tutorial.reports.empty()) << "not before its 3.1 seconds";
  app.RunFor(0.3f);
  EXPECT_EQ(tutorial.reports, std::vector<TutorialAdvanceEvent>{TutorialAdvanceEvent::HammerDown});
  EXPECT_TRUE(app.HasLog("HAMMER: TutorialDown"));
  BoardServices::SetTutorial(nullptr);
}

}  // namespace
}  // namespace game
