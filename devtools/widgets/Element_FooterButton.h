#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One tab of a footer tab bar; its root carries a button.
class Element_FooterButton final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx_text;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Background;
  engine::Ref<engine::GameObject> LoadingIcon;

  void Setup(const std::string& text, std::shared_ptr<engine::Sprite> icon, bool isSelected,
             const std::function<bool()>& isLoaded);
  void SetIcon(std::shared_ptr<engine::Sprite> icon);
  void SetText(const std::string& text);
  void SetAsSelected(bool isSelected);
  // Loaded: pressable with its icon; loading: not pressable, the loading icon in place.
  void loadedState(bool isLoaded);
  void UpdateLoadingStatus(const std::function<bool()>& isLoaded);
};

}  // namespace game
