#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class WordManager;

// The level's found words under the board, oldest first; the strip shows while there is one.
class FoundWordsView final : public engine::Behaviour {
 public:
  // Builds the strip on the canvas and hands its list text to the word keeper.
  static FoundWordsView* Build(engine::GameObject* canvas, WordManager* words);
  void LateUpdate() override;

  engine::Ref<WordManager> words;
  engine::Ref<engine::GameObject> strip;
};

}  // namespace game
