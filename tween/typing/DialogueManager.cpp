/*
 * Types a message into a text box. PlayDialogue stops the typing under way, aims the animator at
 * the current box, splits the message into clean text and timed commands, and starts a routine
 * that plays both.
 */
#include "tween/typing/DialogueManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/components/MonobehaviourExtensions.h"
#include "tween/typing/DialogueUtility.h"

namespace game {

void DialogueManager::Awake() {
  dialogueVertexAnimator = std::make_unique<DialogueVertexAnimator>(textBox.get());
}

void DialogueManager::Click() { PlayDialogue(text); }

void DialogueManager::PlayDialogue(const std::string& message) {
  // Has to come first: the old routine uses the same animator, and its handle is overwritten
  // below.
  MonobehaviourExtensions::EnsureCoroutineStopped(this, typeRoutine);
  // A box wired after creation is the one to type into.
  if (!dialogueVertexAnimator)
    dialogueVertexAnimator = std::make_unique<DialogueVertexAnimator>(textBox.get());
  else if (!(dialogueVertexAnimator->textBox == textBox))
    dialogueVertexAnimator->textBox = textBox;
  // A routine stopped midway cannot clear this flag itself.
  dialogueVertexAnimator->textAnimating = false;
  std::string processed;
  auto commands = DialogueUtility::ProcessInputString(message, processed);
  typeRoutine =
      StartCoroutine(dialogueVertexAnimator->AnimateTextIn(std::move(commands), std::move(processed), {}));
}

void DialogueManager::DisableText() {
  if (engine::Text* box = textBox.get())
    box->gameObject()->SetActive(false);
  else
    engine::Debug::LogWarning("DialogueManager has no text box to hide");
}

}  // namespace game
