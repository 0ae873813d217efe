#pragma once

#include <cstdint>
#include <random>

namespace game {

// The random numbers of the rules (deck building, multiplier positions, extra
// cards, fan words). Behind an interface so tests and tools can seed or script it.
class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  virtual int Range(int min, int maxExclusive) = 0;
};

// A seedable stream of its own, for tools and tests.
class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  int Range(int min, int maxExclusive) override {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

// The game's rules stream (the engine's seedable rules stream unless replaced).
IRandom& RulesRandom();
// Replaces the rules stream; nullptr restores the engine's.
void SetRulesRandom(IRandom* random);

}  // namespace game
