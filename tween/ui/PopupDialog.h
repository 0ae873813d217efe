#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "tween/ui/PopupHeader.h"

namespace game {

// A dialog with a header.
class PopupDialog : public engine::Behaviour {
 public:
  engine::Ref<PopupHeader> header;
  void SetHeader(const std::string& text) {
    if (header) header->SetText(text);
  }
};

}  // namespace game
