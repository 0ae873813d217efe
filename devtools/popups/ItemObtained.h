#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A toast of an item received; it goes at the first press anywhere or when its
// animation ends.
class ItemObtained final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> Tx_Amount;

  void Setup(std::shared_ptr<engine::Sprite> icon, const std::string& amount);
  void Update() override;
  void DestroySelf();
};

}  // namespace game
