#pragma once

namespace game {

// Builds the scene "VornaUniversity" from the shipped lessons (see VornaUniversitySceneCode).
class VornaUniversityScene {
 public:
  static constexpr const char* kName = "VornaUniversity";
  static void Register();
};

}  // namespace game
