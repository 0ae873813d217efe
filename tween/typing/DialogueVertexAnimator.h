#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "tween/typing/DialogueCommand.h"
#include "tween/typing/TextAnimInfo.h"

namespace game {

class TypingProgress;

// Types a cleaned message into one text box and moves its characters' corners every frame:
// each character grows from its centre as it appears, tagged stretches shake or wave.
class DialogueVertexAnimator {
 public:
  explicit DialogueVertexAnimator(engine::Text* textBox);

  bool textAnimating = false;
  bool stopAnimating = false;
  engine::Ref<engine::Text> textBox;

  static constexpr float CHAR_ANIM_TIME = 0.07f;
  static constexpr float NOISE_MAGNITUDE_ADJUSTMENT = 0.06f;
  static constexpr float NOISE_FREQUENCY_ADJUSTMENT = 15.f;
  static constexpr float WAVE_MAGNITUDE_ADJUSTMENT = 0.06f;
  static constexpr engine::Color clear{0, 0, 0, 0};
  static constexpr engine::Vector3 vecZero{0, 0, 0};

  // The typing routine, not yet started: the caller starts it on one of its components and
  // keeps the handle. It runs on unscaled time and keeps animating after the last character,
  // until its owner stops it. onFinish runs when every character is shown.
  engine::Routine AnimateTextIn(std::vector<DialogueCommand> commands, std::string processedMessage,
                                std::function<void()> onFinish);

  void SkipToEndOfCurrentMessage();

  // Takes the animation start and end commands out of the list and pairs them in order of
  // appearance; unequal counts are logged and give no stretch.
  static std::vector<TextAnimInfo> SeparateOutTextAnimInfo(std::vector<DialogueCommand>& commands);

  // The shake and wave offset of character j at that time; overlapping stretches add up.
  static engine::Vector3 GetAnimPosAdjustment(const std::vector<TextAnimInfo>& textAnimInfo, int j,
                                              float fontSize, float time);

  // How far a character has grown, 0 before it appears to 1 after CHAR_ANIM_TIME.
  static float Growth(float startTime, float now);

  // Writes every visible character's colour and corners into the text box's meshes from the
  // laid-out copy, then pushes them to what is drawn.
  static void ApplyVertices(engine::Text& box, const std::vector<engine::TextMeshInfo>& laidOut,
                            const TypingProgress& progress, const std::vector<TextAnimInfo>& stretches,
                            float now);

 private:
  void FinishRun(const std::function<void()>& onFinish);
};

}  // namespace game
