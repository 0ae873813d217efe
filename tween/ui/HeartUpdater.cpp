/*
 * Keeps the counter in step with a shared hearts source. Its change listener rewrites the count
 * and picks the timer's state, while Update polls the countdown text each frame as long as
 * displayTimer is set.
 */
#include "tween/ui/HeartUpdater.h"

#include <string>

#include "tween/flyby/TweenServices.h"

namespace game {

void HeartUpdater::OnEnable() {
  UpdateHearts();
  // Captured instead of the bare pointer, so a call after this component is gone does nothing.
  engine::Ref<HeartUpdater> self(this);
  listener_ = TweenServices::Hearts().AddHeartChangeListener([self] {
    if (HeartUpdater* h = self.get()) h->UpdateHearts();
  });
}

void HeartUpdater::OnDisable() {
  TweenServices::Hearts().RemoveHeartChangeListener(listener_);
  listener_ = 0;
}

void HeartUpdater::UpdateHearts() {
  IHeartsSource& hearts = TweenServices::Hearts();
  const int count = hearts.GetHearts();
  if (targettedText) targettedText->SetText(std::to_string(count));
  if (count >= StoredHearts::MaxFreeHearts) {
    // Keeps Update from overwriting the word on the next frame.
    displayTimer = false;
    if (lifeTimerText) lifeTimerText->SetText("FULL");
  } else {
    if (heartTimerHolder) heartTimerHolder->SetActive(true);
    displayTimer = true;
  }
}

void HeartUpdater::Update() {
  if (displayTimer && lifeTimerText) lifeTimerText->SetText(TweenServices::Hearts().NextHeartIn());
}

}  // namespace game
