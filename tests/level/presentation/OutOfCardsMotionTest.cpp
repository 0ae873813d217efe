/*
 * Loses level 2 by skipping its whole deck, then watches the out-of-cards dialog hand over extra
 * cards. The stored settings must be written before the level starts, as they select the layout
 * and the gift. While the pile counts up, each frame updates the highest values seen of
 * short-lived effects. After a pause, the test checks those peaks and that the pile, particles and
 * tap blocker are back at rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/media/ParticleSystem.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// Skips every card of level 2; true once the out-of-cards dialog shows.
bool RunOutOfCards(GameSceneFixture& scene) {
  // The cap of 250 makes a deck that never empties end in a failed wait instead of an endless
  // loop.
  for (int card = 0; card < 250 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    // The last skip may end the level instead of dealing a card, so either outcome ends the wait.
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  // The loop stops as soon as the count reads 0, so one more skip is needed to run out.
  scene.TapButton("DeckBar/SkipButton");
  return scene.app.RunUntil([&] { return scene.FindActive("OutOfCardsDialog") != nullptr; }, 8.f);
}

// Returns null while the dialog, the object or its component is missing, so it can be polled every
// frame.
engine::ParticleSystem* Particles(GameSceneFixture& scene, const std::string& name) {
  engine::GameObject* dialog = scene.FindActive("OutOfCardsDialog");
  engine::GameObject* object = dialog ? GameSceneFixture::FindIn(dialog, name) : nullptr;
  return object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
}

TEST(OutOfCardsMotion, TheExtraCardsSparkleInFlyWithATrailAndKnockThePileAsideThenAllRests) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("NumCoins", 500);
  // A player who lost the last levels: the dialog gives extra cards and shows them arriving.
  platform::Prefs::SetInt("LossesInARow", 2);
  platform::Prefs::SetString("AdsEnabledToContinue", "false");  // no video offer: the plain pile
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(RunOutOfCards(scene));
  engine::GameObject* dialog = scene.FindActive("OutOfCardsDialog");
  engine::GameObject* pile = nullptr;
  ASSERT_TRUE(
      scene.app.RunUntil([&] { return (pile = GameSceneFixture::FindIn(dialog, "Pile0")) != nullptr; }, 3.f))
      << "the plain layout with its pile";
  // Taken before the knock starts, as the final checks compare against this pose exactly.
  const engine::Vector3 restAt = pile->transform().localPosition();
  const engine::Vector3 restScale = pile->transform().localScale();
  engine::ParticleSystem* trail = nullptr;

  // Sparks and swing are gone by the time the count has changed, so their peaks are collected
  // frame by frame.
  int burst = 0, countBurst = 0, trailCount = 0;
  float trailSpread = 0, swing = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        if (engine::ParticleSystem* p = Particles(scene, "CardsToAddBurst"))
          burst = std::max(burst, p->particleCount());
        if (engine::ParticleSystem* p = Particles(scene, "CountBurst"))
          countBurst = std::max(countBurst, p->particleCount());
        if (!trail) trail = Particles(scene, "CardsToAddTrail");
        if (trail) {
          trailCount = std::max(trailCount, trail->particleCount());
          // With no sparks alive, high minus low is hugely negative and the maximum keeps its old
          // value. Sparks at heights 300 and 420 would give a spread of 120.
          float low = 1e9f, high = -1e9f;
          for (const auto& p : trail->particles()) {
            low = std::min(low, p.position.y);
            high = std::max(high, p.position.y);
          }
          trailSpread = std::max(trailSpread, high - low);
        }
        // The absolute value accepts a knock to either side.
        swing = std::max(swing, std::abs(pile->transform().localPosition().x - restAt.x));
        return scene.Read("OutOfCardsDialog/Body/OriginalBody/Plain/Pile0/Counts/Total") == "+10";
      },
      5.f))
      << "the pile counts up by the five extra cards";
  // Leaves time for the pile to settle and the last sparks to die before the rest pose is checked.
  scene.app.RunFor(1.5f);
  EXPECT_GT(burst, 5) << "sparkles as the card appears";
  EXPECT_GT(trailCount, 5) << "a trail behind it in flight";
  EXPECT_GT(trailSpread, 100.f) << "the trail's sparks stay along the path";
  EXPECT_GT(countBurst, 5) << "sparkles at the new count";
  EXPECT_GT(swing, 10.f) << "the pile is knocked sideways";
  // Exact equality is meant: a small leftover offset would add up with every knock.
  EXPECT_EQ(pile->transform().localPosition().x, restAt.x);
  EXPECT_EQ(pile->transform().localScale().x, restScale.x);
  EXPECT_FALSE(Particles(scene, "CardsToAddBurst")->IsAlive());
  EXPECT_FALSE(Particles(scene, "CountBurst")->IsAlive());
  EXPECT_FALSE(trail->IsAlive()) << "the trail ends with the flight";
  EXPECT_FALSE(scene.Visible("OutOfCardsDialog/SequenceBlocker")) << "the dialog takes taps again";
}

}  // namespace
}  // namespace game
