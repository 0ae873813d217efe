#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "board/ScoreManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace game {

// What a scored word shows on the board: its points rise and fade over the row, with a
// burst of sparkles. The score keeper's turn goes on at once, as without a popup: the
// show runs beside the turn and never holds it.
class ScorePopups final : public engine::Behaviour, public IScorePresentation {
 public:
  void ShowPopup(int score, engine::Vector3 position, int baseScore, int bonusScore, engine::Color color,
                 std::function<void()> done) override;
  void ShowHighScoreWord(const WordScoreBucket& bucket, std::function<void()> done) override;

  engine::Ref<engine::Text> pointsText;
  engine::Ref<engine::ParticleSystem> sparkles;
  // Where the points end, above where they start, in canvas units.
  float rise = 120.f;
  engine::Color gold{1, 1, 1, 1};
  // The score keeper's colour of a boosted word, kept as it is.
  std::optional<engine::Color> boostColor;

 private:
  int32_t tweens_[3] = {0, 0, 0};
};

}  // namespace game
