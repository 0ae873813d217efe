/*
 * Plain value holding the two sprites, three colours and height that style a button; copies share
 * the sprites through shared_ptr, and a default-built one has null sprites, fully transparent
 * colours and height 0.
 */
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace game {

// A button style of a theme.
struct ThemeButton {
  std::shared_ptr<engine::Sprite> Mask;
  std::shared_ptr<engine::Sprite> Image;
  engine::Color Color{0, 0, 0, 0};
  engine::Color FontColor{0, 0, 0, 0};
  engine::Color OutlineColor{0, 0, 0, 0};
  // Recorded; no widget applies it.
  int PreferedHeight = 0;

  ThemeButton() = default;
  ThemeButton(std::shared_ptr<engine::Sprite> mask, std::shared_ptr<engine::Sprite> image,
              engine::Color color, engine::Color fontColor, engine::Color outlineColor, int preferedHeight)
      : Mask(std::move(mask)),
        Image(std::move(image)),
        Color(color),
        FontColor(fontColor),
        OutlineColor(outlineColor),
        PreferedHeight(preferedHeight) {}
};

}  // namespace game
