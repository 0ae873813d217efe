#pragma once

namespace game {

// Builds the testers' scene "Test" (see TestingCode): its pages behind a row of tabs.
class TestScene {
 public:
  static constexpr const char* kName = "Test";
  static void Register();
};

}  // namespace game
