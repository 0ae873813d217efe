/*
 * Holds the one current level behind an interface, with a do-nothing level standing in when none
 * is set, so callers need no null check.
 */
#include "app/records/LevelInPlay.h"

namespace game {
namespace {

class NoLevel final : public ILevelInPlay {
 public:
  std::optional<PlayedLevel> Current() const override { return std::nullopt; }
  bool DailyMode() const override { return false; }
  void AddToUnlimitedUsed(ItemIDs, int) override {}
};

ILevelInPlay* g_level = nullptr;

}  // namespace

ILevelInPlay& LevelInPlay::Get() {
  static NoLevel none;
  return g_level ? *g_level : none;
}

void LevelInPlay::Set(ILevelInPlay* level) { g_level = level; }

}  // namespace game
