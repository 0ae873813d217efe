/*
 * Gives the rules one shared random source, chosen on each call: the override if set, otherwise
 * the engine's stream.
 */
#include "board/cards/RulesRandom.h"

#include "engine/core/Random.h"

namespace game {
namespace {

// The engine's seedable rules stream.
class EngineRulesRandom final : public IRandom {
 public:
  int Range(int min, int maxExclusive) override { return engine::Random::Rules().Range(min, maxExclusive); }
};

// Not owned, so the caller must keep it alive until it is replaced.
IRandom* g_override = nullptr;

}  // namespace

IRandom& RulesRandom() {
  static EngineRulesRandom engineStream;
  return g_override ? *g_override : engineStream;
}

void SetRulesRandom(IRandom* random) { g_override = random; }

}  // namespace game
