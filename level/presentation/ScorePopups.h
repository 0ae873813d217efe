#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/turn/ScoreManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/presentation/ParticleWithTail.h"
#include "level/presentation/Popup.h"

namespace game {

// What a scored word shows on the board, for the score keeper: a popup from the pool with its
// points (a second one for a bonus), the stars that fly from its cards to the score, and the
// celebration of a high-score word. Every word's popups end it exactly once, whatever the pool
// holds, so the keeper's turn never waits on a lost popup.
class ScorePopups final : public engine::Behaviour, public IScorePresentation {
 public:
  void ShowPopup(int score, engine::Vector3 position, int baseScore, int bonusScore, engine::Color color,
                 std::function<void()> done) override;
  void ShowHighScoreWord(const WordScoreBucket& bucket, std::function<void()> done) override;
  void FlyStar(engine::Vector3 from) override;

  // The popups' pool, at least two (a bonus takes the second).
  std::vector<engine::Ref<Popup>> popupBox;
  std::vector<engine::Ref<ParticleWithTail>> starParticles;
  int lastParticle = 0;
  // Where the stars fly to: the HUD's score.
  engine::Ref<engine::GameObject> scoreTarget;
  // The celebration: a full-screen panel with the word, and its stars.
  engine::Ref<engine::CanvasGroup> hswAnimPanel;
  engine::Ref<engine::Text> wordText;
  std::vector<engine::Ref<engine::Image>> stars;
  // The light that turns and fades behind the word.
  engine::Ref<engine::Image> shine;
  // The keeper's colour of a boosted word, kept as it is; any other word shows in plainColor.
  std::optional<engine::Color> boostColor;
  engine::Color plainColor{1, 1, 1, 1};

 private:
  Popup* TakeFree(const Popup* besides);
  std::vector<engine::Ref<Popup>> busy_;
  std::vector<int32_t> celebration_;
};

}  // namespace game
