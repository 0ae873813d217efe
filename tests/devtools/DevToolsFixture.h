#pragma once
#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

namespace vtest {

// A headless run with the developer tools registered and a plain scene "Under" (a canvas
// with one button) up, as the scene a developer opens the tools over.
struct DevToolsFixture {
  TestApp app;
  int underTaps = 0;

  explicit DevToolsFixture(TestAppOptions options = {});

  // Every object of the loaded scenes, the persistent one included.
  std::vector<engine::GameObject*> AllObjects() const;
  // The active object of that name that was made last, or null.
  engine::GameObject* Find(const std::string& name) const;
  int CountActive(const std::string& name) const;
  // The texts shown on screen (active, enabled, not empty), in hierarchy order.
  std::vector<std::string> ShownTexts() const;
  bool Shows(const std::string& part) const;
  // Taps the active object of that name (the last made when several).
  void TapNamed(const std::string& name);
  // Waits for the game's alert that says this, reads it and taps its OK.
  void DismissAlert(const std::string& message);
};

}  // namespace vtest
