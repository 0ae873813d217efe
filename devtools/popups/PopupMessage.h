#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// A picture shown as a message over everything.
class PopupMessage final : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> MainImage;

  void Setup(std::shared_ptr<engine::Sprite> mainImgTexture);
  void OnClose();
};

}  // namespace game
