/*
 * Supplies the random source for the rules: the override if set, else one shared generator seeded
 * with 1.
 */
#include "board/RulesRandom.h"

namespace game {
namespace {

SeededRandom& Fallback() {
    static SeededRandom random(1);
    return random;
}

IRandom* g_override = nullptr;

} // namespace

IRandom& RulesRandom() { return g_override ? *g_override : Fallback(); }

// The pointer is not owned and must stay valid while set; null brings the fallback back.
void SetRulesRandom(IRandom* random) { g_override = random; }

} // namespace game
