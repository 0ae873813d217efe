#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// Builds the game scene's level dialogs from the UI kit and wires their buttons: the play
// dialog, the heart dialog, the out-of-cards dialog, the exit dialogs and, on the header bar
// the scene has made, the settings button that opens them.
class LevelDialogs {
 public:
  static void Build(engine::GameObject* canvas, GameManager* game);

 private:
  static void BuildExitButton(engine::GameObject* headerBar, GameManager* game);
};

}  // namespace game
