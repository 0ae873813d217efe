#pragma once
// Small builders for UI test scenes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A root canvas: with the headless 1080x1920 screen its units are screen pixels.
inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
  auto* go = engine::CreateObject(name);
  go->AddComponent<engine::Canvas>();
  return go;
}

// A rect anchored at its parent's bottom-left corner: pos is its bottom-left in the parent.
inline engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
  auto* go = engine::CreateObject(name, &parent->transform());
  auto& t = go->transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
  return go;
}

inline engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                engine::Vector2 size, engine::Color color = {1, 1, 1, 1}) {
  auto* img = MakeRect(name, parent, pos, size)->AddComponent<engine::Image>();
  img->SetColor(color);
  return img;
}

}  // namespace uitest
