// The attention loops on the fixed clock, as a player sees them on the home screen: the reward
// button's pulse, sweep and sparkles, the shaking suitcase and the play button's hops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/Timeline.h"
#include "engine/tweening/Tweens.h"
#include "tests/support/TestApp.h"
#include "tests/tween/HomeAttentionLoops.h"
#include "tests/tween/LogCapture.h"
#include "tween/components/ScaleTween.h"
#include "tween/sequences/ButtonSequence.h"

using namespace game;
using tweentest::Element;
using tweentest::HomeAttentionLoops;

namespace {

struct LoopsTest : ::testing::Test {
  // The shake's development keys would read whatever key state an earlier test left behind.
  bool keys = std::exchange(ShakeTween::developerKeys, false);
  ~LoopsTest() override { ShakeTween::developerKeys = keys; }
  vtest::TestApp app;
  HomeAttentionLoops home;
  int64_t start = 0;
  void Begin() {
    start = engine::Time::frameCount;
    home.Start();
  }
  // Runs to the given frame counted from Begin().
  void To(int64_t frame) { app.RunFrames(static_cast<int>(start + frame - engine::Time::frameCount)); }
  float ShineX() { return home.shine.t().localPosition().x; }
};

}  // namespace

TEST_F(LoopsTest, RewardButtonPulsesThenSweepsThenWaitsAndGoesAgain) {
  app.RunFrames(1);  // resting scale and shine captured
  Begin();
  To(30);
  EXPECT_FLOAT_EQ(home.reward.sx(), 1);  // SequenceDelay: nothing for 0.5 s
  const int32_t firstPulse = home.pulse->pulseTweenID;
  ASSERT_NE(firstPulse, 0);
  To(36);
  EXPECT_NEAR(home.reward.sx(), 1.1f, 1e-3);  // the pulse from the build on
  EXPECT_NEAR(home.sparkleA.angle(), 180, 0.1);
  EXPECT_FLOAT_EQ(ShineX(), 0);  // the sweep waits for the pulse's 0.2 s
  To(42 + 15);
  EXPECT_NEAR(ShineX(), 60, 1e-3);
  // Completion at LoopDelay + the sweep's 0.5 s (frame 150), the next cycle 0.5 s later.
  To(179);
  EXPECT_EQ(home.pulse->pulseTweenID, firstPulse);
  To(180);
  EXPECT_NE(home.pulse->pulseTweenID, firstPulse);
  // The last cycle's endless pulse went with it: one pulse writes the scale, not two.
  EXPECT_FALSE(engine::Tweens::IsTweening(firstPulse));
  To(186);
  EXPECT_NEAR(home.reward.sx(), 1.1f, 1e-3);
}

TEST_F(LoopsTest, RewardButtonStops) {
  app.RunFrames(1);
  Begin();
  // Before the first cycle: the pending call goes, and even a forced stop sets nothing.
  To(10);
  home.rewardLoop->Stop(true);
  To(300);
  EXPECT_FLOAT_EQ(home.reward.sx(), 1);
  EXPECT_FALSE(home.rewardLoop->stopOnCompleteCall);

  // A plain stop freezes the pulse and the sweep where they are; the sparkles spin on.
  home.rewardLoop->Play();
  To(300 + 30 + 21);
  home.rewardLoop->Stop(false);
  const float scale = home.reward.sx(), shine = ShineX(), angle = home.sparkleA.angle();
  To(400);
  EXPECT_FLOAT_EQ(home.reward.sx(), scale);
  EXPECT_FLOAT_EQ(ShineX(), shine);
  EXPECT_NE(home.sparkleA.angle(), angle);

  // A forced stop puts everything back at rest, and Play does nothing until the next enabling.
  home.rewardLoop->Play();
  To(400 + 40);
  home.rewardLoop->Stop(true);
  EXPECT_FLOAT_EQ(home.reward.sx(), 1);
  EXPECT_FLOAT_EQ(ShineX(), 0);
  EXPECT_FLOAT_EQ(home.sparkleA.sx(), 0);
  home.rewardLoop->Play();
  To(700);
  EXPECT_FLOAT_EQ(home.reward.sx(), 1);
  home.reward.obj->SetActive(false);
  home.reward.obj->SetActive(true);
  home.rewardLoop->Play();
  To(700 + 36);
  EXPECT_NEAR(home.reward.sx(), 1.1f, 1e-3);
}

TEST_F(LoopsTest, RewardButtonRestartWhileACallIsPendingBuildsOneChain) {
  app.RunFrames(1);
  Begin();
  To(10);
  home.rewardLoop->RestartAnimation();  // the first call (due at 30) is replaced by one due at 40
  To(35);
  EXPECT_FLOAT_EQ(home.reward.sx(), 1);
  To(46);
  EXPECT_NEAR(home.reward.sx(), 1.1f, 1e-3);
  // One chain: cycles every 2.5 s, so six builds in 15 s, each leaving one pulse behind it.
  std::vector<int32_t> pulses;
  for (int64_t f = 47; f < 47 + 900; ++f) {
    To(f);
    if (pulses.empty() || pulses.back() != home.pulse->pulseTweenID)
      pulses.push_back(home.pulse->pulseTweenID);
  }
  EXPECT_EQ(pulses.size(), 7u);  // the current one and six rebuilt
}

TEST_F(LoopsTest, SuitcaseShakesAtEachBuildAndAForcedStopEndsAfterOneMoreCycle) {
  app.RunFrames(1);
  Begin();
  To(30);
  EXPECT_FLOAT_EQ(home.suitcase.angle(), 0);
  const int32_t firstShake = home.shake->shakeTweenID;
  To(36);
  EXPECT_GT(home.suitcase.angle(), 5);  // the shake's first swing, no delay of its own
  // Completion at loopDelay + the shake's 0.5 s = 2.5 s after the build; the next 0.5 s later.
  To(209);
  EXPECT_EQ(home.shake->shakeTweenID, firstShake);
  To(210);
  EXPECT_NE(home.shake->shakeTweenID, firstShake);
  EXPECT_FALSE(engine::Tweens::IsTweening(firstShake));

  tweentest::LogCapture log;
  home.suitcaseLoop->Stop(true);
  EXPECT_FLOAT_EQ(home.suitcase.angle(), 0);
  home.suitcaseLoop->Play();
  To(210 + 30);
  const int32_t lastCycle = home.suitcaseLoop->sequenceID;
  const int32_t lastShake = home.shake->shakeTweenID;
  To(210 + 30 + 150);
  EXPECT_TRUE(log.Has(engine::LogType::Log, "STOP IT! Stop id was: " + std::to_string(lastCycle)));
  To(210 + 30 + 400);
  EXPECT_EQ(home.shake->shakeTweenID, lastShake);  // no cycle after it
  home.suitcaseLoop->Enable();
  home.suitcaseLoop->Restart();
  To(210 + 30 + 400 + 31);
  EXPECT_NE(home.shake->shakeTweenID, lastShake);
}

TEST_F(LoopsTest, PlayButtonHopsTwice) {
  app.RunFrames(1);
  EXPECT_EQ(home.hops->bounceTweens.size(), 2u);
  home.play.obj->SetActive(false);
  home.play.obj->SetActive(true);
  EXPECT_EQ(home.hops->bounceTweens.size(), 2u);  // refilled, not grown
  app.RunFrames(1);
  Begin();
  // Up 0 to 0.2 s, down to 0.4 s, rest, up again 0.7 to 0.9 s, down to 1.1 s.
  const std::pair<int, float> expected[] = {{6, 5},  {12, 10}, {18, 5}, {24, 0}, {36, 0},
                                            {48, 5}, {54, 10}, {60, 5}, {66, 0}, {90, 0}};
  for (auto [frame, y] : expected) {
    To(frame);
    EXPECT_NEAR(home.play.t().localPosition().y, y, 1e-3) << "frame " << frame;
  }
  // Stopped mid-hop by leaving the screen: back at rest.
  home.hops->Play();
  To(100);
  home.play.obj->SetActive(false);
  EXPECT_FLOAT_EQ(home.play.t().localPosition().y, 0);

  // Without its two bounces it says so and does nothing.
  Element bare("Bare");
  auto* none = bare.Add<DoubleBounceSequence>();
  bare.Wake();
  tweentest::LogCapture log;
  none->Play();
  none->Stop(true);
  none->Restart();
  EXPECT_FALSE(log.lines.empty());
}

// An hour of the home screen: the loops keep rebuilding themselves, and the live tweens and
// routines stay at what one cycle needs.
TEST_F(LoopsTest, AnHourOfAttentionLoopsKeepsTheTweenAndRoutineCountsFlat) {
  app.RunFrames(1);
  Begin();
  auto& routines = app.engine().routines();
  To(60 * 5);  // past the end of the first cycle of every loop
  const int tweens0 = engine::Tweens::Count();
  const size_t routines0 = routines.count();
  int maxTweens = tweens0;
  size_t maxRoutines = routines0;
  for (int minute = 1; minute <= 60; ++minute) {
    for (int s = 0; s < 60; s += 5) {
      home.hops->Play();  // the scene replays the hops now and then
      To(300 + (static_cast<int64_t>(minute - 1) * 60 + s + 5) * 60);
      maxTweens = std::max(maxTweens, engine::Tweens::Count());
      maxRoutines = std::max(maxRoutines, routines.count());
    }
  }
  EXPECT_LE(maxTweens, tweens0 + 4);
  EXPECT_LE(maxRoutines, routines0 + 2);
  // And the button is still alive on screen: it pulses in its cycle.
  bool pulsed = false;
  for (int i = 0; i < 150 && !pulsed; ++i) {
    app.RunFrames(1);
    pulsed = home.reward.sx() > 1.05f;
  }
  EXPECT_TRUE(pulsed);
}

namespace {

// A play button whose timeline pulses it at 0 and sweeps its shine at 0.5 s.
struct TimelineButton {
  Element button{"Play"};
  Element shine{"Shine", button.obj};
  Element spare{"Spare", button.obj};
  PulseTween* pulse;
  PolishTween* polish;
  ScaleTween* other;
  ButtonSequence* seq;
  engine::PlayableDirector* director;

  TimelineButton() {
    pulse = button.Add<PulseTween>(
        [](PulseTween& p) { p.pulseTweenSettings = std::make_shared<PulseTweenSettings>(); });
    polish = shine.Add<PolishTween>([](PolishTween& p) {
      p.polishTweenSettings = std::make_shared<PolishTweenSettings>();
      p.polishTweenSettings->TranslateX = 100;
    });
    other = spare.Add<ScaleTween>([](ScaleTween& s) {
      s.scaleTweenSettings.MinScaleX = s.scaleTweenSettings.MinScaleY = 1;
      s.scaleTweenSettings.MaxScaleX = s.scaleTweenSettings.MaxScaleY = 2;
      s.scaleTweenSettings.ScaleDuration = 1;
    });
    director = button.obj->AddComponent<engine::PlayableDirector>();
    seq = button.Add<ButtonSequence>([this](ButtonSequence& s) {
      s.playable = director;
      s.animationTweens = {engine::Ref<TweenBase>(), polish, pulse, other};
    });
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->AddSignal(0, [this] { seq->PlayPulse(); }).AddSignal(0.5, [this] { seq->PlayPolish(); });
    asset->duration = 2;
    director->playableAsset = asset;
    shine.Wake();
    spare.Wake();
    button.Wake();
  }
};

}  // namespace

TEST(ButtonSequence, TimelineSignalsPlayTheTweensByKindAndStopLeavesTheButtonAtRest) {
  vtest::TestApp app;
  TimelineButton b;
  EXPECT_EQ(b.seq->polishTweens.size(), 1u);
  EXPECT_EQ(b.seq->pulseTweens.size(), 1u);
  EXPECT_TRUE(b.seq->sparkleTweens.empty() && b.seq->bounceTweens.empty() && b.seq->shakeTweens.empty());
  app.RunFrames(1);

  b.seq->StartAnimations();
  EXPECT_TRUE(b.seq->IsPlaying());
  app.RunFrames(6);
  EXPECT_NEAR(b.button.sx(), 1.1f, 1e-3);
  EXPECT_FLOAT_EQ(b.shine.t().localPosition().x, 0);
  app.RunFrames(30 + 12);
  EXPECT_GT(b.shine.t().localPosition().x, 10);
  b.other->Play();
  app.RunFrames(10);

  // Started again while animating: everything back at rest first, the timeline from 0.
  const int32_t pulseBefore = b.pulse->pulseTweenID;
  b.seq->StartAnimations();
  EXPECT_FLOAT_EQ(b.shine.t().localPosition().x, 0);
  EXPECT_NE(b.pulse->pulseTweenID, pulseBefore);  // the signal at 0 fired again
  app.RunFrames(20);

  b.seq->StopAnimations();
  EXPECT_FALSE(b.seq->IsPlaying());
  app.RunFrames(60);
  EXPECT_FLOAT_EQ(b.button.sx(), 1);
  EXPECT_FLOAT_EQ(b.shine.t().localPosition().x, 0);
  EXPECT_EQ(b.director->time(), 0);
}
