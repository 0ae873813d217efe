#include "level/ScorePopups.h"

#include "board/ScoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ScorePopups::ShowPopup(int score, engine::Vector3 position, int, int, engine::Color color,
                            std::function<void()> done) {
  if (done) done();
  if (score <= 0) return;
  if (engine::ParticleSystem* burst = sparkles.get()) {
    burst->transform().SetPosition(position);
    burst->Play();
  }
  engine::Text* text = pointsText.get();
  if (!text) return;
  engine::GameObject* object = text->gameObject();
  // A word scored while the last one's points still rise takes the text over.
  for (int32_t id : tweens_) engine::Tweens::Cancel(id);
  object->SetActive(true);
  object->transform().SetPosition(position);
  text->SetText("+" + std::to_string(score));
  // The boost's colour when it is on, else the game's gold.
  const engine::Color shown = boostColor && color == *boostColor ? color : gold;
  text->SetColor(shown);
  object->transform().SetLocalScale({0.6f, 0.6f, 1});
  const engine::Vector3 local = object->transform().localPosition();
  tweens_[0] = engine::Tweens::Scale(object, {1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack).id();
  tweens_[1] = engine::Tweens::MoveLocal(object, local + engine::Vector3{0, rise, 0}, 0.9f)
                   .SetEase(engine::Ease::OutQuad)
                   .id();
  tweens_[2] = engine::Tweens::ColorTo(text, {shown.r, shown.g, shown.b, 0}, 0.35f)
                   .SetDelay(0.55f)
                   .SetOnComplete([self = engine::Ref<engine::Text>(text)] {
                     if (engine::Text* t = self.get()) t->gameObject()->SetActive(false);
                   })
                   .id();
}

void ScorePopups::ShowHighScoreWord(const WordScoreBucket&, std::function<void()> done) {
  // The full-screen celebration is not drawn yet; the turn goes on as without it.
  if (done) done();
}
}  // namespace game
