#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Builds the tutorial stages from their data (assets/tutorials/TutN.json): the script, its
// texts, the masks over the board, the pointing hand, the hotspots and the buttons, all in the
// kit's style. A stage is an object template named as its data ("Tut" and the level number).
class TutorialStageBuilder {
 public:
  // Registers a template for every shipped stage.
  static void Register();
  // The stage of that data under parent, with its objects tied to the running tutorial host's
  // registry; null, with a log line, when the data is no stage.
  static engine::GameObject* Build(const std::string& data, const std::string& name,
                                   engine::Transform* parent);
};

}  // namespace game
