/*
 * Fills the new-location postcard, fades its fact panel in and handles its closing. UpdateText
 * comes first, because it stores the callback that FadeInFact looks for once its fade has ended.
 * With a callback the popup times out on its own; without one it stays until it is closed. The
 * close control passes the fade-out to whichever screen is present.
 */
#include "home/travel/NewLocationPopup.h"

#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "home/hub/HomeSceneCode.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "home/suitcase/SuitcaseHooks.h"
#include "level/game/GameManager.h"

namespace game {

void NewLocationPopup::UpdateText(const std::string& title, const std::string& subTitle,
                                  const std::string& description, bool postCardOnly,
                                  std::function<void()> onTimeOut) {
  // An empty callback is stored too, and means that FadeInFact starts no timeout.
  _onTimeOut = std::move(onTimeOut);
  SetAsPostCardOnly(postCardOnly);
  if (_title) _title->SetText(title);
  if (_subTitle) _subTitle->SetText(subTitle);
  if (_description) _description->SetText(description);
}

void NewLocationPopup::SetAsPostCardOnly(bool postCardOnly) {
  // This works one way: false restores nothing, so a popup once reduced to its card stays reduced.
  if (!postCardOnly) return;
  if (postCard) postCard->transform().SetAnchoredPosition({0, 0});
  for (const engine::Ref<engine::GameObject>& hide : HideWhenPostOnly)
    if (hide) hide->SetActive(false);
}

void NewLocationPopup::FadeInFact() {
  engine::CanvasGroup* group = factGroup.get();
  if (!group) return;
  // The popup may be gone before the delay, fade or wait ends, so each callback looks it up again
  // through this Ref.
  engine::Ref<NewLocationPopup> self(this);
  engine::Tweens::Alpha(group, 1, 0.5f).SetDelay(0.25f).SetOnComplete([self] {
    NewLocationPopup* popup = self.get();
    if (!popup) return;
    if (engine::CanvasGroup* fact = popup->factGroup.get()) fact->interactable = true;
    if (popup->_onTimeOut)
      engine::Tweens::DelayedCall(popup->gameObject(), TIMEOUT_MAXWAIT, [self] {
        if (NewLocationPopup* p = self.get()) p->runTimeout();
      });
  });
}

void NewLocationPopup::runTimeout() {
  if (_onTimeOut) _onTimeOut();
}

void NewLocationPopup::RemoveIfWaiting() {
  if (HomeSceneCode* home = HomeSceneCode::i.get()) home->TogglePopupStatusBool(false);
  engine::Destroy(gameObject());
}

void NewLocationPopup::CloseNewLocationPopup() {
  // Once: the fade that follows must not be started again by a second tap.
  if (factGroup) factGroup->interactable = false;
  if (HomeSceneCode* home = HomeSceneCode::i.get()) {
    home->FadeOutBGPopup();
    // The coins that follow count up from what the player held before the reward.
    if (const AnimatedSliderSuitcase* suitcase = home->GetAnimatedSliderSuitcase())
      if (SuitcaseHooks::showHomeCoins) SuitcaseHooks::showHomeCoins(suitcase->oldCoins);
    // The home comes first: the game manager is asked only when there is no home.
    return;
  }
  if (GameManager* game = GameManager::instance.get()) game->FadeOutBGPopup();
}

}  // namespace game
