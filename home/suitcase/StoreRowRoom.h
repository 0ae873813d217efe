#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// Makes room on the store screen for a row shown above its boxes: while the row is on, the
// boxes draw closer together towards the bottom of the screen (each moved and scaled by the
// same factor around a point at the bottom); once the row is hidden they glide back to their
// places, so the screen never jumps under the player's finger.
class StoreRowRoom : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> movers;
  // The point the boxes gather towards, in their parent's anchored units, and by how much.
  engine::Vector2 towards{0, 0};
  float factor = 1;
  static constexpr float kReturnSeconds = 0.35f;

  void OnEnable() override { Apply(true); }
  void OnDisable() override { Apply(false); }

 private:
  void Apply(bool makeRoom);
  // Ends a glide back still on its way at the boxes' own places.
  void FinishReturn();
  struct Kept {
    engine::Vector2 position;
    engine::Vector3 scale;
  };
  std::vector<Kept> kept_;
  std::vector<int32_t> returns_;
  bool applied_ = false;
};

}  // namespace game
