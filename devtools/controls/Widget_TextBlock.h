#pragma once
#include <memory>
#include <optional>
#include <string>

#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace game {

// A line of text on an optional background panel, with an optional icon before it.
class Widget_TextBlock final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx;
  // Carries a horizontal layout group.
  engine::Ref<engine::Image> Img_BackgroundPanel;
  // Carries a layout element.
  engine::Ref<engine::Image> Icon;

  void Setup(const std::string& text, engine::TextAnchor align, const ThemeFont& themeFont);
  void Setup(const std::string& text, const ThemeFont& themeFont);
  // Shows or hides the text and icon; empty clears them, else a missing value keeps what is there.
  void Setup(bool isOn, bool isEmpty, const std::optional<std::string>& textString,
             std::shared_ptr<engine::Sprite> iconSprite, std::shared_ptr<engine::Sprite> bgSprite);
  void SetupAsHeaderStarText(const std::string& starText);
  void SetText(const std::string& text);
  void SetText(const std::string& textString, float fontSize, engine::Color fontColor,
               engine::TextAnchor alignment);
  void Paint(const ThemeFont& themeFont);
  void SetBackgroundColor(engine::Color color);
  void RaycastTargetEnabled(bool isOn);
  void SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col);
  void SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col, float width, float spacing);
  void SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col, float width, float height,
               float spacing);
  void SetCanvasSortingOrderOverride(int sortingOrder);
  void SetStyle_LeftAndRightAligned();
  void DisableFullWidth();
  void SetFullWidthBackgroundColor(engine::Color color);
  void SetPadding(const engine::RectOffset& padding);
};

}  // namespace game
