/*
 * Plays the words just won into the event icon, as a chain in which each step starts the next.
 * AnimateAddingProgress fixes the path and shows the badge, AnimateBounce squashes it, Flight
 * moves it leg by leg, UpdateProgressImage fills the ring and FinishFill settles a win or a return
 * to normal. The steps share modifiedPoints, the two callbacks and the sound handle. Tween
 * callbacks hold Refs and check them, since objects may be gone by the time they run.
 */
#include "daily/liveevent/LiveOpEventUpdate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "app/startup/HomeServices.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "daily/liveevent/LiveEventProgress.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

engine::Vector3 Along(engine::Vector3 s, engine::Vector3 e, float share, float raise) {
  return {s.x + (e.x - s.x) * share, s.y + (e.y - s.y) * share + raise * LiveOpEventUpdate::kUnit,
          s.z + (e.z - s.z) * share};
}

// Returns the handle needed to stop the sound, or 0 when there is no audio manager.
int Play(const char* clip, float volume, bool loop) {
  AudioManager* audio = AudioManager::i.get();
  return audio ? audio->PlayAudio(AudioSettings(clip, volume, 0, loop, "")) : 0;
}

}  // namespace

// From (0, 0) to (400, 0) the inner points are (100, 50), (200, 75) and (300, 50).
std::array<engine::Vector3, 5> LiveOpEventUpdate::GetAnimationPoints(engine::Vector3 start,
                                                                     engine::Vector3 end) {
  return {start, Along(start, end, 0.25f, 0.5f), Along(start, end, 0.5f, 0.75f),
          Along(start, end, 0.75f, 0.5f), end};
}

float LiveOpEventUpdate::FlightSpeed(float distance) {
  float add = 0;
  if (distance < 4.5f)
    add = -5;
  else if (distance > 10.5f)
    add = 10;
  else if (distance > 9.5f && distance < 10.5f)
    add = 5;
  return 11 + add;
}

void LiveOpEventUpdate::AnimateAddingProgress(int difference, bool winStatus, std::function<void()> onWin,
                                              std::function<void(bool)> toggleBackground) {
  // Taps on the icon stay off until ResetIcon turns them on again.
  EventPopupDialog::EventButtonEnabled = false;
  winCallback = std::move(onWin);
  toggleBackgroundCallback = std::move(toggleBackground);
  engine::GameObject* badge = flyingProgressIcon.get();
  engine::Image* ring = iconProgressImage.get();
  // The path is taken before the badge moves, because ResetIcon later puts it back on the first
  // point.
  if (badge && ring)
    modifiedPoints =
        GetAnimationPoints(badge->transform().position(), ring->gameObject()->transform().position());
  if (flyingProgressText) flyingProgressText->SetText("+ " + std::to_string(difference));
  if (engine::CanvasGroup* group = flyingProgressGroup.get()) {
    group->alpha = 1;
    group->gameObject()->SetActive(true);
  }
  // ResetIcon leaves the badge at scale zero, so it has to be restored before each run.
  if (badge) badge->transform().SetLocalScale({1, 1, 1});
  if (EventManager* events = EventManager::i.get()) events->RemoveGreatPopup();
  AnimateBounce(difference, winStatus);
}

void LiveOpEventUpdate::AnimateBounce(int difference, bool winStatus) {
  engine::GameObject* badge = flyingProgressIcon.get();
  // Without a badge the bounce is skipped, but the chain goes on so that the progress still gets
  // settled.
  if (!badge) {
    AnimateMove(difference, winStatus);
    return;
  }
  engine::Ref<LiveOpEventUpdate> self(this);
  engine::Tweens::Scale(badge, {1.25f, 0.8f, 1}, startBounceScaleTime)
      .SetDelay(startBounceScaleDelayTime)
      .SetOnComplete([self, difference, winStatus] {
        if (LiveOpEventUpdate* update = self.get()) update->AnimateMove(difference, winStatus);
      });
}

void LiveOpEventUpdate::AnimateMove(int difference, bool winStatus) {
  StartCoroutine(Flight(difference, winStatus));
}

engine::Routine LiveOpEventUpdate::Flight(int difference, bool winStatus) {
  const std::array<engine::Vector3, 5> points = modifiedPoints;
  // The speed comes from the straight distance between the ends, the time of a leg from its own
  // length. With ends 400 canvas units apart on a level, the speed is 6 and the first leg, about
  // 112 units long, takes about 0.19 s.
  const float speed = FlightSpeed(Distance(points[0], points[4]) / kUnit);
  for (int i = 1; i <= 4; ++i) {
    engine::GameObject* badge = flyingProgressIcon.get();
    const float t = Distance(points[i - 1], points[i]) / kUnit / speed;
    // The first leg lasts twice its time: the badge stretches for t, then moves for t. It is
    // fetched again after the wait because it may have been destroyed meanwhile.
    if (i == 1 && badge) {
      engine::Tweens::Scale(badge, {0.8f, 1.25f, 1}, t);
      co_await engine::WaitForSeconds{t};
      badge = flyingProgressIcon.get();
    }
    if (badge) {
      engine::Ref<engine::GameObject> moving(badge);
      engine::Tweens::Move(badge, points[i], t).SetOnComplete([moving, i, t] {
        engine::GameObject* b = moving.get();
        if (!b) return;
        // After the second leg the badge regains its normal shape; after the third it starts to
        // shrink to half size, while the last leg carries it into the icon.
        if (i == 2) engine::Tweens::Scale(b, {1, 1, 1}, t / 2);
        if (i == 3) engine::Tweens::Scale(b, {0.5f, 0.5f, 0.5f}, t);
      });
    }
    // Waits even when the badge is gone, so the fill starts at the same pace.
    co_await engine::WaitForSeconds{t};
  }
  UpdateProgressImage(difference, winStatus);
  ResetIcon();
}

void LiveOpEventUpdate::ResetIcon() {
  if (engine::GameObject* badge = flyingProgressIcon.get()) {
    // Running tweens go first, or they would overwrite the position and scale set below.
    engine::Tweens::CancelAll(badge);
    badge->transform().SetPosition(modifiedPoints[0]);
    badge->transform().SetLocalScale({0, 0, 0});
  }
  if (engine::CanvasGroup* group = flyingProgressGroup.get()) group->alpha = 0;
  EventPopupDialog::EventButtonEnabled = true;
}

void LiveOpEventUpdate::UpdateProgressImage(int, bool winStatus) {
  if (engine::GameObject* sparks = sparkParticles.get()) sparks->SetActive(true);
  Play("PlopEnhanced", 1, false);
  engine::Ref<LiveOpEventUpdate> self(this);
  // Runs after the icon's punch, or at once when there is no icon.
  auto fill = [self, winStatus] {
    LiveOpEventUpdate* update = self.get();
    if (!update) return;
    if (engine::GameObject* sparks = update->sparkParticles.get()) sparks->SetActive(false);
    EventManager* events = EventManager::i.get();
    engine::Image* ring = update->iconProgressImage.get();
    const float from = ring ? ring->fillAmount() : 0.f;
    // Without a manager the target equals the start and the ring stays as it is. The clamp holds
    // the target between empty and full.
    const float to = std::clamp(events ? events->GetNewPercentFill() : from, 0.f, 1.f);
    engine::Ref<engine::Image> ringRef(ring);
    engine::Tweens::Value(update->gameObject(), from, to, 0.5f)
        .SetOnStart([self] {
          if (LiveOpEventUpdate* u = self.get()) u->barSound_ = Play("barFilling", 0.8f, true);
        })
        .SetOnUpdate([ringRef](float value) {
          if (engine::Image* r = ringRef.get()) r->SetFillAmount(value);
        })
        .SetOnComplete([self, winStatus] {
          if (LiveOpEventUpdate* u = self.get()) u->FinishFill(winStatus);
        });
  };
  engine::GameObject* icon = iconImage.get();
  if (!icon) {
    fill();
    return;
  }
  engine::Tweens::Scale(icon, {1.5f, 1.5f, 1.5f}, 0.75f).SetEase(engine::Ease::Punch).SetOnComplete(fill);
}

void LiveOpEventUpdate::FinishFill(bool winStatus) {
  // The fill sound loops, so it plays on until it is stopped here.
  if (AudioManager* audio = AudioManager::i.get()) audio->StopAudio(barSound_);
  barSound_ = 0;
  EventManager* events = EventManager::i.get();
  if (events) events->ResetProgress();
  // A win returns early: the popup status and the background are left on for the win popup that
  // the callback opens.
  if (winStatus) {
    if (events) {
      events->HandleAnalyticCall("win");
      events->SetStatus(LiveEventProgress::kWin);
    }
    if (engine::GameObject* icon = eventIcon.get()) icon->SetActive(false);
    if (winCallback) winCallback();
    return;
  }
  if (IHomeScreen* home = HomeServices::Current()) home->CheckIfEventActive();
  // Takes back the true that CheckEventStatus set when the collect flow began.
  HomeServices::TogglePopupStatusBool(false);
  if (toggleBackgroundCallback) toggleBackgroundCallback(false);
}

}  // namespace game
