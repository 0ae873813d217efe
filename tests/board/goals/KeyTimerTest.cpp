/*
 * Runs the key timer in a test app whose clock moves on in frames. Keys drop from three to one as
 * the minutes pass, and the timer goes on counting after the last loss. Label and circles are
 * animated, so the key count can be ahead of what is drawn.
 */
#include <gtest/gtest.h>

#include "board/goals/KeyTimer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

TEST(KeyTimer, KeysGoAtOneAndTwoMinutesAndTheTimeKeepsCounting) {
  vtest::TestApp app;
  engine::GameObject* object = engine::CreateObject("KeyTimer", nullptr);
  auto* timer = object->AddComponent<KeyTimer>();
  timer->animatedCircle = engine::CreateObject("Circle", &object->transform())->AddComponent<engine::Image>();
  timer->baseCircle = engine::CreateObject("Base", &object->transform())->AddComponent<engine::Image>();
  timer->keyAmount = engine::CreateObject("Keys", &object->transform())->AddComponent<engine::Text>();
  timer->timerText = engine::CreateObject("Time", &object->transform())->AddComponent<engine::Text>();
  timer->InitializeTimer();
  EXPECT_EQ(timer->keyAmount->text(), "3");
  timer->StartTimer();
  struct Moment {
    float at;
    int keys;
    const char* shown;
  };
  // The moments lie just beside the minute marks, leaving room for the last frame to run past the
  // requested time. Shown seconds are rounded down: 59.9 reads 00:59, and 200 seconds are 3 * 60 +
  // 20, so 03:20.
  for (const Moment& m :
       {Moment{30.f, 3, "00:30"}, Moment{59.9f, 3, "00:59"}, Moment{60.2f, 2, "01:00"},
        Moment{119.9f, 2, "01:59"}, Moment{120.2f, 1, "02:00"}, Moment{200.f, 1, "03:20"}}) {
    SCOPED_TRACE(m.at);
    app.RunUntil([&] { return timer->GetTimerValue() >= m.at; }, 300.f);
    EXPECT_EQ(timer->GetNumOfKeys(), m.keys);
    EXPECT_EQ(timer->timerText->text(), m.shown);
  }
  app.RunFor(1.f);
  // The count changed with its punch; with one key left the circles are gone.
  EXPECT_EQ(timer->keyAmount->text(), "1");
  EXPECT_FALSE(timer->animatedCircle->enabled());
  EXPECT_FALSE(timer->baseCircle->enabled());
}

TEST(KeyTimer, TheCircleEmptiesTowardTheNextLoss) {
  vtest::TestApp app;
  engine::GameObject* object = engine::CreateObject("KeyTimer", nullptr);
  auto* timer = object->AddComponent<KeyTimer>();
  // Only the circle is wired here; the timer has to work with its other parts missing.
  timer->animatedCircle = engine::CreateObject("Circle", &object->transform())->AddComponent<engine::Image>();
  timer->InitializeTimer();
  timer->StartTimer();
  app.RunUntil([&] { return timer->GetTimerValue() >= 30.f; }, 60.f);
  // Half a minute before a loss the circle is half full: (60 - 30) / 60 = 0.5. It refills at each
  // loss, so 90 seconds gives (120 - 90) / 60 = 0.5 again.
  EXPECT_NEAR(timer->animatedCircle->fillAmount(), 0.5f, 0.01f);
  app.RunUntil([&] { return timer->GetTimerValue() >= 90.f; }, 100.f);
  EXPECT_NEAR(timer->animatedCircle->fillAmount(), 0.5f, 0.01f);
  timer->StopTimer();
  const float stopped = timer->GetTimerValue();
  app.RunFor(1.f);
  EXPECT_EQ(timer->GetTimerValue(), stopped);
}

}  // namespace
}  // namespace game
