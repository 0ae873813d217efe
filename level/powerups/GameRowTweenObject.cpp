/*
 * Plays the hammer's shake and pulse on a row's holder and undoes them. Start fills in missing
 * tweens from the holder's own components, and each play call hands the holder's present pose to
 * the tweens before running them. RestoreRowHolder stops both and puts back the position kept by
 * the last shake; if no shake has run since the last restore, only the scale is reset.
 */
#include "level/powerups/GameRowTweenObject.h"

#include "board/rows/GameRow.h"
#include "engine/ui/Layout.h"

namespace game {

namespace {

void PlayTween(TweenBase* tween, GameRowTweenObject::Action start, GameRowTweenObject::Action complete) {
  if (tween) {
    tween->Play(std::move(start), std::move(complete), true);
    return;
  }
  // Without its tween the step still starts and ends, so the hammer never stalls.
  if (start) start();
  if (complete) complete();
}

}  // namespace

void GameRowTweenObject::Start() {
  AssignHammerTweens();
  TweenObject::Start();
}

engine::GameObject* GameRowTweenObject::GetRowHolderObject() const {
  if (rowHolder) return rowHolder.get();
  return gameObject()->parent();
}

void GameRowTweenObject::AssignHammerTweens() {
  engine::GameObject* holder = GetRowHolderObject();
  if (!holder) return;
  // A tween already set is kept and only an empty field is filled. If the holder lacks the
  // component the field stays null, and PlayTween then runs both actions at once.
  if (!hammerRowHolderImpactShake) hammerRowHolderImpactShake = holder->GetComponent<XYTranslateTween>();
  if (!hammerRowHolderImpactPulse) hammerRowHolderImpactPulse = holder->GetComponent<ScaleTweenSO>();
}

int GameRowTweenObject::GetIndex() const {
  const engine::GameObject* holder = GetRowHolderObject();
  // -1 means there is no holder: none was named and the row object has no parent.
  return holder ? holder->transform().GetSiblingIndex() : -1;
}

int GameRowTweenObject::GetActiveLetterBoxCount() const {
  const GameRow* row = gameObject()->GetComponent<GameRow>();
  return row ? row->GetBoxCount() : 0;
}

void GameRowTweenObject::ToggleParentVerticalLayoutGroup(bool value) {
  for (engine::GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* layout = o->GetComponent<engine::VerticalLayoutGroup>()) {
      layout->SetEnabled(value);
      return;
    }
  }
}

void GameRowTweenObject::PlayRowHolderImpactShake(Action start, Action complete) {
  // From where the layout put the holder, in the local units the shake moves in.
  engine::GameObject* holder = GetRowHolderObject();
  XYTranslateTween* shake = hammerRowHolderImpactShake.get();
  if (holder && shake) {
    restLocalPosition_ = holder->transform().localPosition();
    // Marks restLocalPosition_ as holding a real position, which RestoreRowHolder needs to know
    // before it writes it back.
    shaking_ = true;
    shake->SetInitialPosition(restLocalPosition_);
  }
  PlayTween(hammerRowHolderImpactShake.get(), std::move(start), std::move(complete));
}

void GameRowTweenObject::PlayRowHolderImpactPulse(Action start, Action complete) {
  if (engine::GameObject* holder = GetRowHolderObject()) {
    if (XYTranslateTween* shake = hammerRowHolderImpactShake.get())
      shake->SetInitialScale(holder->transform().localScale());
    if (ScaleTweenSO* pulse = hammerRowHolderImpactPulse.get()) pulse->UpdateInitialScale(false);
  }
  PlayTween(hammerRowHolderImpactPulse.get(), std::move(start), std::move(complete));
}

void GameRowTweenObject::RestoreRowHolder() {
  // Both tweens stop before the pose is written, so neither can move the holder again afterwards.
  if (XYTranslateTween* shake = hammerRowHolderImpactShake.get()) shake->Stop(false);
  if (ScaleTweenSO* pulse = hammerRowHolderImpactPulse.get()) pulse->Stop(false);
  engine::GameObject* holder = GetRowHolderObject();
  if (!holder) return;
  // Without a recorded shake restLocalPosition_ may still be zero, and writing it would throw the
  // holder to its parent's origin.
  if (shaking_) holder->transform().SetLocalPosition(restLocalPosition_);
  shaking_ = false;
  holder->transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
