#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Page;

// The stack of open pages of the page scene: only the top one is shown, and closing the
// last one unloads the scene.
class PageManager final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> canvas;
  // Bottom first; the last is on top.
  std::vector<engine::Ref<Page>> PageStack;

  void Awake() override;
  void AddPageToSceneStack(Page* page);
  void RemoveCurrentPage();
  Page* WhatPageAmIOn() const;
};

}  // namespace game
