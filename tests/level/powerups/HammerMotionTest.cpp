/*
 * Plays whole hammer strikes in the game scene and watches the hammer's pieces while they move,
 * once against a box in the left half of a row and once against one in the right half. A shared
 * helper stocks the hammer, taps it and its target, and reads the sequence's phase log to tell how
 * far the motion has come. The poses in between are gone once a strike is over, so peaks and flags
 * are gathered while the scene runs and judged afterwards. Both strikes must end in the same rest
 * pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/turn/ScoreManager.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "level/powerups/HammerSequence.h"
#include "level/powerups/LetterBoxTweenObject.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// One hammer in stock, on level 17: row 1 reads DOG in four boxes, row 2 holds a locked C.
struct HammerRun {
  GameSceneFixture scene;
  vtest::SoundRecorder sounds;

  // The stock is written before a test calls Play, so the level already starts with it.
  HammerRun() {
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetInt("NumCoins", 500);
    platform::Prefs::SetString("Items", "105=1");
  }
  const HammerSequence& Sequence() const { return *scene.gm().GetAnimatedHammer(); }
  // An empty name gives the hammer itself, a name the child under it: "Head" becomes
  // "HammerSequence/Hammer/Head".
  engine::GameObject* Part(const std::string& name) const {
    return scene.Find(name.empty() ? "HammerSequence/Hammer" : "HammerSequence/Hammer/" + name);
  }
  // A strike counts as over only when all four hold: the scene is ready, the sequence has stopped,
  // the trigger is cleared and the score has finished counting up.
  bool Settled() const {
    return scene.Ready() && !Sequence().IsRunning() && !scene.gm().hammerTriggered &&
           !ScoreManager::instance->scoreIsTickingUp;
  }
  // True as soon as the log holds the phase, and still true after the phase has ended while the
  // entry stays there. To catch one phase alone, a caller also asks that the next one is not
  // logged yet.
  bool InPhase(const std::string& phase) const {
    const auto& log = Sequence().PhaseLog();
    return std::find(log.begin(), log.end(), "HS - " + phase) != log.end();
  }
  // Row and box count from zero: Strike(1, 2) arms the hammer and taps Row1's Box2, the third box.
  // The two frames in between let the first tap take effect before the target is tapped.
  void Strike(int row, int box) {
    scene.TapButton("PowerupBar/HammerButton");
    scene.app.RunFrames(2);
    scene.TapButton("Board/Row" + std::to_string(row) + "/Boxes/Box" + std::to_string(box) + "/HammerTarget");
    scene.app.RunFrames(1);
  }
};

// What a run must leave behind on the hammer's pieces: the rest pose, hidden.
void ExpectHammerAtRest(const HammerRun& run) {
  const HammerSequence& seq = run.Sequence();
  // A failed ASSERT here leaves only this function; the calling test carries on after it.
  engine::GameObject* hammer = seq.hammerGO.get();
  ASSERT_NE(hammer, nullptr);
  EXPECT_FALSE(hammer->activeSelf());
  const engine::Transform& t = hammer->transform();
  // The comparisons are exact, so the pose has to be set back to its starting values, not merely
  // brought close to them.
  EXPECT_EQ(t.localPosition().x, seq.hammerGOStartPosition.x);
  EXPECT_EQ(t.localPosition().y, seq.hammerGOStartPosition.y);
  EXPECT_EQ(t.localEulerZ(), seq.hammerGOStartZRotation);
  EXPECT_EQ(t.localEulerY(), 0.f) << "not mirrored";
  EXPECT_EQ(t.localScale().x, 1.f);
  EXPECT_EQ(t.pivot().y, 0.5f);
  EXPECT_EQ(run.Part("Glow")->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
  for (const char* name : {"Handle", "Head"}) {
    SCOPED_TRACE(name);
    const engine::Transform& p = run.Part(name)->transform();
    EXPECT_EQ(p.localPosition().x, 0.f);
    EXPECT_EQ(p.localPosition().y, 0.f);
    EXPECT_EQ(p.localEulerZ(), 0.f);
    EXPECT_EQ(p.localScale().x, 1.f);
    EXPECT_EQ(p.localScale().y, 1.f);
    EXPECT_EQ(p.pivot().x, 0.5f);
    EXPECT_EQ(p.pivot().y, 0.5f);
    EXPECT_TRUE(run.Part(name)->GetComponent<engine::Image>()->enabled());
  }
  EXPECT_FALSE(run.Part("Flip")->activeSelf());
  EXPECT_EQ(run.Part("Flip")->transform().localEulerY(), 0.f);
  EXPECT_FALSE(run.scene.Visible("HammerClickBlocker"));
  // The burst rests the opposite way round from the target paths: it is at -180 while they are at
  // 0.
  EXPECT_EQ(seq.hammerImpactBurstParticles->transform().localEulerY(), -180.f) << "mirrored at rest";
  for (engine::GameObject* c :
       {seq.hammerFlyTargets.get(), seq.hammerHandleAndHeadSwingDownMovementTargets.get()})
    EXPECT_EQ(c->transform().localEulerY(), 0.f);
}

TEST(HammerMotion, TheHandleAndHeadSwingAsOnePieceOntoTheCardAndComeBackToRest) {
  HammerRun run;
  ASSERT_TRUE(run.scene.Play(17));
  // Counted before the hammer is armed, as the baseline for the last check. That check accepts a
  // lower count too, since other tweens may end in the meantime.
  const int tweensAtRest = engine::Tweens::Count();
  run.scene.TapButton("PowerupBar/HammerButton");
  run.scene.app.RunFrames(2);
  // Waiting above the board, tilted, glowing: the handle and the head are seen.
  EXPECT_TRUE(run.scene.Visible("HammerSequence/Hammer/Handle"));
  EXPECT_TRUE(run.scene.Visible("HammerSequence/Hammer/Head"));
  EXPECT_EQ(run.Part("")->transform().localEulerZ(), 20.f);
  EXPECT_TRUE(run.Sequence().hammerGlowParticles->isPlaying());
  run.scene.TapButton("Board/Row1/Boxes/Box0/HammerTarget");

  engine::GameObject* handle = run.Part("Handle");
  engine::GameObject* head = run.Part("Head");
  // Taken once before the blow, as the fixed point that tells which side the hammer is on.
  const engine::Vector3 card =
      run.scene.Box(1, 0)->gameObject()->GetComponent<LetterBoxTweenObject>()->GetCardBoxPosition();
  // Each starts at its rest value, angles at 0 and scales at 1, so a piece that never moves fails
  // the limits on swing, squash and growth.
  float swing = 0, apart = 0, squash = 1, grow = 1;
  bool struckFromTheRight = false, burst = false, shrunk = false;
  ASSERT_TRUE(run.scene.app.RunUntil(
      [&] {
        // This is the handle's own turn; the 20 degree tilt checked above sits on the hammer, its
        // parent.
        swing = std::max(swing, handle->transform().localEulerZ());
        // Keeps the widest gap of the whole swing, because both pieces are back at 0 by the end
        // and would agree there anyway.
        apart =
            std::max(apart, std::abs(handle->transform().localEulerZ() - head->transform().localEulerZ()));
        squash = std::min(squash, head->transform().localScale().y);
        grow = std::max(grow, run.Part("")->transform().localScale().x);
        // Limits the samples to the time between the impact and the lift, since the hammer's
        // position while flying in or leaving says nothing about the side it strikes from.
        if (run.InPhase("AnimateHammerImpact") && !run.InPhase("AnimateHammerLiftUp")) {
          struckFromTheRight |= run.Part("")->transform().position().x > card.x;
          burst |= run.Sequence().hammerImpactBurstParticles->isPlaying();
        }
        // Has to be caught on the way: the head is back at full scale once the hammer is at rest.
        shrunk |= run.InPhase("AnimateHammerShrinkOut") && head->transform().localScale().x < 0.5f;
        return run.Settled();
      },
      8.f));
  EXPECT_GT(swing, 70.f) << "the swing turns the hammer well over onto the card";
  EXPECT_LT(apart, 0.01f) << "handle and head turn together";
  EXPECT_LT(squash, 0.9f) << "the head flattens at the blow";
  EXPECT_GT(grow, 1.3f) << "it grows as it flies";
  EXPECT_TRUE(struckFromTheRight) << "a box in the left half is struck from its right";
  EXPECT_TRUE(burst);
  EXPECT_TRUE(shrunk) << "and it shrinks away";
  EXPECT_EQ(run.sounds.Count("PlopEnhanced"), 1);
  EXPECT_EQ(run.sounds.Count("hammerHit"), 1);
  EXPECT_FALSE(run.scene.Visible("HammerSequence/Hammer"));
  ExpectHammerAtRest(run);
  // The bursts may outlast the sequence, so they get two more seconds before they must be dead.
  run.scene.app.RunFor(2.f);
  EXPECT_FALSE(run.Sequence().hammerImpactBurstParticles->IsAlive()) << "the bursts have died away";
  EXPECT_FALSE(run.Sequence().hammerShrinkOutBurstParticles->IsAlive());
  EXPECT_LE(engine::Tweens::Count(), tweensAtRest) << "no tween of the hammer runs on";
}

TEST(HammerMotion, ABoxInTheRightHalfIsStruckFromTheLeftByTheHammerTurnedOver) {
  HammerRun run;
  ASSERT_TRUE(run.scene.Play(17));
  run.Strike(1, 2);  // the G of DOG., past the middle of four boxes
  const HammerSequence& seq = run.Sequence();
  engine::GameObject* hammer = run.Part("");
  // The flip clip shows at the pop in place of the two pictures; the paths are mirrored at once.
  ASSERT_TRUE(run.scene.app.RunUntil([&] { return run.Part("Flip")->activeSelf(); }, 2.f));
  EXPECT_FALSE(run.Part("Handle")->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(run.Part("Head")->GetComponent<engine::Image>()->enabled());
  // A half turn about Y swaps left and right, so a path point to the right of its parent's centre
  // falls as far to the left.
  EXPECT_EQ(seq.hammerFlyTargets->transform().localEulerY(), -180.f);
  EXPECT_EQ(seq.hammerHandleAndHeadLiftUpMovementTargets->transform().localEulerY(), -180.f);
  EXPECT_EQ(seq.hammerImpactBurstParticles->transform().localEulerY(), 0.f) << "the burst plays unmirrored";
  ASSERT_TRUE(run.scene.app.RunUntil([&] { return !run.Part("Flip")->activeSelf(); }, 2.f));
  EXPECT_EQ(hammer->transform().localEulerY(), -180.f) << "the clip ends with the hammer turned over";
  EXPECT_TRUE(run.Part("Head")->GetComponent<engine::Image>()->enabled());

  const engine::Vector3 card =
      run.scene.Box(1, 2)->gameObject()->GetComponent<LetterBoxTweenObject>()->GetCardBoxPosition();
  bool struckFromTheLeft = false;
  ASSERT_TRUE(run.scene.app.RunUntil(
      [&] {
        // The same window as in the left-half strike, with the comparison reversed.
        if (run.InPhase("AnimateHammerImpact") && !run.InPhase("AnimateHammerLiftUp"))
          struckFromTheLeft |= hammer->transform().position().x < card.x;
        return run.Settled();
      },
      8.f));
  EXPECT_TRUE(struckFromTheLeft);
  EXPECT_EQ(run.scene.Box(1, 2)->GetCard(), nullptr) << "the card is knocked off";
  // Here the check also proves that the half turns of this strike were undone, so the next one
  // starts unmirrored.
  ExpectHammerAtRest(run);
}

}  // namespace
}  // namespace game
