#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// The prompt before a day that holds 1 to 3 keys is played again: the keys held, lit, and how
// many they are. Playing again starts the day from no keys.
class ReplayCalendarDay final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Toggle>> keys;  // one per key slot, in order
  engine::Ref<engine::Text> keysleftText;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
