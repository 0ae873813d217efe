/*
 * Checks particle motion by numbers that follow from one confetti setup. The first test starts the
 * burst and samples the same particles at three later moments of the app's clock: still rising,
 * falling and fading, then gone. The second plays it twice from one seed under a lower particle
 * cap and compares the final positions pair by pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/media/ParticleSystem.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

// A burst of confetti: 40 pieces thrown up within 60 degrees, falling, fading out.
ParticleSystem* Confetti() {
  auto* ps = CreateObject("Confetti")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->main.startLifetime = {1.0f, 1.5f};
  ps->main.startSpeed = {400, 800};
  ps->main.startSize = {10, 20};
  ps->main.gravity = {0, -1000};
  ps->main.startColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  ps->shape.angle = 90;
  ps->shape.spread = 60;
  ps->lifetime.hold = 0.5f;
  ps->lifetime.endColor = {1, 1, 1, 0};
  ps->rateOverTime = 0;
  ps->bursts = {{0, 40}};
  return ps;
}

std::vector<Vector2> Positions(const ParticleSystem& ps) {
  std::vector<Vector2> out;
  for (const auto& p : ps.particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST(ParticleMotion, ABurstFliesUpWithinItsSpreadThenGravityBringsItDownAndItFades) {
  vtest::TestApp app;
  ParticleSystem* ps = Confetti();
  ps->Play();
  app.Step();
  ASSERT_EQ(ps->particleCount(), 40);
  for (const auto& p : ps->particles()) {
    // Thrown within 30 degrees of straight up, at 400 to 800 units a second.
    EXPECT_GT(p.velocity.y, 0.f);
    // 0.578 is just above the tangent of 30 degrees (0.5774), so the bound is the edge of the 60
    // degree spread plus rounding.
    EXPECT_LE(std::abs(p.velocity.x), p.velocity.y * 0.578f);
    EXPECT_GE(p.velocity.magnitude(), 399.f);
    EXPECT_LE(p.velocity.magnitude(), 801.f);
  }
  // The slowest piece starts upward at about 400 * cos 30 = 346 and loses only 100 in this time,
  // so even that one is still above its start.
  app.RunFor(0.1f);
  for (const auto& p : ps->particles()) {
    EXPECT_GT(p.position.y, 0.f);
    EXPECT_TRUE(p.color == Color(1, 0, 0, 1) || p.color == Color(0, 0, 1, 1));
    EXPECT_EQ(p.CurrentColor(ps->lifetime).a, 1.f);  // still within the held half of its life
  }
  app.RunFor(0.8f);
  int falling = 0, fading = 0;
  for (const auto& p : ps->particles()) {
    falling += p.velocity.y < 0;
    fading += p.CurrentColor(ps->lifetime).a < 1.f;
  }
  EXPECT_EQ(falling, ps->particleCount());  // 800 up at most, 1000 down per second
  EXPECT_EQ(fading, ps->particleCount());
  app.RunFor(0.7f);
  EXPECT_EQ(ps->particleCount(), 0);  // the longest life is 1.5 s
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleMotion, TheMaxCountCapsBurstsAndRatesAndTheSameSeedGivesTheSameFlight) {
  auto run = [] {
    vtest::TestApp app;
    Random::SeedAll(99);
    ParticleSystem* ps = Confetti();
    ps->main.maxParticles = 25;
    ps->rateOverTime = 100;
    ps->main.duration = 0.5f;
    ps->Play();
    // The burst of 40 alone passes the cap of 25, and the shortest life is 1 s, so no piece dies
    // within 0.3 s and the count stays exactly 25.
    app.RunFor(0.3f);
    EXPECT_EQ(ps->particleCount(), 25);
    return Positions(*ps);
  };
  const std::vector<Vector2> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}
