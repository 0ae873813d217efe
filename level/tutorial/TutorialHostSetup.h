#pragma once

namespace engine {
class GameObject;
}

namespace game {

class TutorialManager;

// Puts the tutorial host into the game scene: above the board and its covers, under the
// dialogs, with the registry of the scene objects a stage may hide, show and point at.
class TutorialHostSetup {
 public:
  static TutorialManager* AddToScene(engine::GameObject* canvas, engine::GameObject* managers);
};

}  // namespace game
