/*
 * Shows and hides a dialog object together with its optional backdrop. Awake records the rest
 * scale of the punched object, and both showing and closing return to that scale, so an
 * interrupted punch leaves no trace. The fades all go through FadeBackground, which tweens the
 * backdrop's alpha and then calls the caller's action.
 */
#include "level/dialogs/DialogBox.h"

#include "app/economy/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

namespace {
engine::GameObject* PunchTarget(DialogBox& box) {
  engine::GameObject* panel = box.panel.get();
  return panel ? panel : box.gameObject();
}
}  // namespace

void DialogBox::Awake() { restScale_ = PunchTarget(*this)->transform().localScale(); }

void DialogBox::DisplayDialog() {
  // Level 8 has no play dialog: the game scene starts it at once. A player without a heart
  // still gets the dialog, whose PLAY asks for one, so a life is never skipped.
  GameManager* game = GameManager::instance.get();
  const PlayerManager* economy = PlayerManager::instance.get();
  // Without a PlayerManager the player counts as having a heart, so level 8 still starts at once.
  const bool hasHeart = !economy || economy->GetHearts() > 0;
  if (game && LevelServices::CurrentLevel() == 8 && gameObject()->name == "PlayLevelDialog" && hasHeart) {
    engine::Debug::Log("RELOADING SCENE 3");
    game->ReloadScene();
    return;
  }
  DisplayDialogNoPunch();
  if (gameObject()->name == "SmashPowerup") return;
  engine::GameObject* target = PunchTarget(*this);
  // A punch still running would leave the target between two sizes, so it is stopped and the rest
  // scale restored before the next one starts.
  engine::Tweens::CancelAll(target);
  target->transform().SetLocalScale(restScale_);
  engine::Tweens::Scale(target, {1.35f * restScale_.x, 1.35f * restScale_.y, restScale_.z}, 0.5f)
      .SetEase(engine::Ease::Punch);
}

void DialogBox::DisplayDialogNoPunch() {
  if (engine::GameObject* backdrop = background.get()) backdrop->SetActive(true);
  gameObject()->SetActive(true);
}

void DialogBox::CloseDialog(bool closeBackground) {
  engine::GameObject* target = PunchTarget(*this);
  engine::Tweens::CancelAll(target);
  target->transform().SetLocalScale(restScale_);
  gameObject()->SetActive(false);
  if (closeBackground) {
    if (engine::GameObject* backdrop = background.get()) backdrop->SetActive(false);
  }
}

void DialogBox::DarkenBackground(Action darkenComplete) {
  FadeBackground(150, 255, 0, 0.25f, std::move(darkenComplete));
}

void DialogBox::DarkenBackground(Action darkenComplete, float delay, float fadeTime) {
  FadeBackground(150, 255, delay, fadeTime, std::move(darkenComplete));
}

void DialogBox::FadeOutBackground(Action lightenComplete, float delay, float fadeTime) {
  FadeBackground(255, 0, delay, fadeTime, std::move(lightenComplete));
}

void DialogBox::FadeBackground(float from, float to, float delay, float time, Action complete) {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    // With no backdrop there is nothing to wait for: the action runs at once, before this call
    // returns, and the delay is ignored.
    if (complete) complete();
    return;
  }
  // The tween can outlast the image, so the update holds a Ref and looks it up at each step.
  engine::Ref<engine::Image> image(backdrop->GetComponent<engine::Image>());
  engine::Tweens::Value(backdrop, from, to, time)
      .SetDelay(delay)
      .SetOnUpdate([image](float value) {
        if (engine::Image* picture = image.get()) {
          engine::Color c = picture->color();
          // The fade counts in 0 to 255 while the colour takes 0 to 1: 150 becomes about 0.59.
          c.a = value / 255.f;
          picture->SetColor(c);
        }
      })
      .SetOnComplete([complete] {
        if (complete) complete();
      });
}

}  // namespace game
