/*
 * Expands a seed into four words of state and steps them on each draw; the integer, float and
 * shape helpers all feed on that 64-bit draw. A stream's results therefore depend on its seed and
 * on the order of calls made to it. The game's two shared streams start from different seeds, and
 * a registered reset takes both back to them.
 */
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
constexpr uint64_t kRulesSeed = 0xA11CE, kPresentationSeed = 0xB0B;
}  // namespace

void RandomStream::Seed(uint64_t seed) {
  for (auto& v : s_) v = SplitMix(seed);
}

uint64_t RandomStream::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Draws at or above the largest usable multiple of span are retried, because a bare remainder
  // would favour low values. With span 10 the limit ends in 610 and the top six draws are
  // rejected.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float RandomStream::Value() {
  // Keeps the top 24 bits, as many as a float holds exactly, and divides by 16777215 so that both
  // 0 and 1 can come out.
  return static_cast<float>(static_cast<double>(NextU64() >> 40) / static_cast<double>((1ULL << 24) - 1));
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 RandomStream::InsideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.f) return v;
  }
}

Vector2 RandomStream::InsideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (v.x * v.x + v.y * v.y <= 1.f) return v;
  }
}

RandomStream& Random::Rules() {
  static RandomStream s(kRulesSeed);
  return s;
}
RandomStream& Random::Presentation() {
  static RandomStream s(kPresentationSeed);
  return s;
}
void Random::SeedAll(uint64_t seed) {
  Rules().Seed(seed);
  Presentation().Seed(seed ^ 0x9e3779b97f4a7c15ULL);
}

namespace {
// Each run starts from the same default streams until it seeds its own.
[[maybe_unused]] const bool kReset = StaticState::Register("Random", [] {
  Random::Rules().Seed(kRulesSeed);
  Random::Presentation().Seed(kPresentationSeed);
});
}  // namespace

}  // namespace engine
