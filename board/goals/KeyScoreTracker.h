#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

// The daily challenge's keys in play: one lights each time the score reaches the next threshold
// (0, 500, 1000, 1500); an undo that lowers the score takes keys back. The daily end reads how
// many were earned.
class KeyScoreTracker final : public engine::Behaviour, public IUndo {
 public:
  static constexpr int kKeys = 4;

  void InitializeKeyTracker();
  void CheckKeyEarned();
  void Undo() override;
  void SetKeysInstantWin() { currentKeysEarned = kKeys; }
  int GetKeysEarned() const { return currentKeysEarned; }
  // The key shows as earned (what the player sees of it).
  bool KeyShownEarned(int index) const;

  std::vector<int> keyEarnAmounts;
  std::array<engine::Ref<engine::Image>, kKeys> keys{};
  std::shared_ptr<engine::Sprite> solidKey;
  std::shared_ptr<engine::Sprite> outlineKey;
  int currentKeysEarned = 0;

 private:
  int Threshold(int index) const;
  void LightKey(int index);
};

}  // namespace game
