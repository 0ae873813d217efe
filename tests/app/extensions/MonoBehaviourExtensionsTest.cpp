/*
 * Checks that a delayed call runs once after its delay in game time, and not at all if its object
 * is switched off or destroyed first. Each case schedules the same call, changes one thing a frame
 * later and lets time run on.
 */
#include <gtest/gtest.h>

#include "app/extensions/MonoBehaviourExtensions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestApp.h"

namespace {
struct Popup : engine::Behaviour {};
enum class Meanwhile { Nothing, Deactivated, Destroyed, Paused };
}  // namespace

TEST(MonoBehaviourExtensions, ADelayedCallWaitsGameTimeAndDiesWithItsObject) {
  struct Case {
    const char* name;
    Meanwhile meanwhile;
    float runFor;
    int calls;
  } cases[] = {
      {"called once after its time", Meanwhile::Nothing, 3, 1},
      {"not yet", Meanwhile::Nothing, 1.4f, 0},
      {"object deactivated first", Meanwhile::Deactivated, 3, 0},
      {"object destroyed first", Meanwhile::Destroyed, 3, 0},
      {"game time stopped", Meanwhile::Paused, 3, 0},
  };
  // The call is due after 1.5 seconds. The "not yet" case runs one frame and then 1.4 seconds,
  // which still falls short.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TestApp app;
    auto* popup = engine::CreateObject("Popup")->AddComponent<Popup>();
    app.RunFrames(1);
    int calls = 0;
    game::MonoBehaviourExtensions::Invoke(
        popup, [&] { ++calls; }, 1.5f);
    app.RunFrames(1);
    if (c.meanwhile == Meanwhile::Deactivated) popup->gameObject()->SetActive(false);
    if (c.meanwhile == Meanwhile::Destroyed) engine::Destroy(popup->gameObject());
    if (c.meanwhile == Meanwhile::Paused) engine::Time::timeScale = 0;
    app.RunFor(c.runFor);
    EXPECT_EQ(calls, c.calls);
    // The time scale is global, so the paused case would otherwise stop time for the cases after
    // it.
    engine::Time::timeScale = 1;
  }
  vtest::TestApp app;
  // Without a host there is nothing to run the call on, so the result is false and nothing is
  // scheduled.
  EXPECT_FALSE(game::MonoBehaviourExtensions::UnityInvoke(
      nullptr, [] {}, 1));
  auto* popup = engine::CreateObject("Popup")->AddComponent<Popup>();
  int calls = 0;
  game::MonoBehaviourExtensions::UnityInvoke(
      popup, [&] { ++calls; }, 0.5f);
  app.RunFor(1);
  EXPECT_EQ(calls, 1);
}
