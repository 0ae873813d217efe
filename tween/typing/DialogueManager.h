#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tween/typing/DialogueVertexAnimator.h"

namespace game {

// Types its own message into its text box when clicked.
class DialogueManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> textBox;
  std::string text;
  std::unique_ptr<DialogueVertexAnimator> dialogueVertexAnimator;
  engine::RoutineHandle typeRoutine;

  void Awake() override;
  // Plays text from its start.
  void Click();
  void PlayDialogue(const std::string& message);
  void DisableText();
};

}  // namespace game
