/*
 * Runs the flyby in two halves. AnimateFlyby shows the overlay and, after a second, starts the
 * airplane, the cloud wall and the small clouds together; the wall's arrival runs the caller's
 * callback. FadeFlyby is the second half, called by the owner once the screen beneath has been
 * swapped, and EndFade then hides or destroys the overlay. Tween callbacks that touch the overlay
 * hold refs, since it may be gone when they run.
 */
#include "tween/flyby/AirplaneFlyby.h"

#include <cmath>
#include <sstream>

#include "app/services/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "tween/flyby/TweenServices.h"

namespace game {
namespace {

// The flight's duration goes to the log as the number alone.
float LoggedDuration(const engine::Transform& from, const engine::Transform& to, float secondsPerUnit) {
  // At 0.0025 seconds per unit, a path of 1600 units takes 4 seconds.
  const float duration = engine::Vector3::Distance(from.position(), to.position()) * secondsPerUnit;
  std::ostringstream text;
  text << duration;
  engine::Debug::Log(text.str());
  return duration;
}

float PerUnit(float seconds, const engine::Ref<engine::Transform>& from,
              const engine::Ref<engine::Transform>& to, float fallback) {
  // Without a wanted duration or a complete path, the speed already set stays in force.
  if (seconds <= 0 || !from || !to) return fallback;
  const float distance = engine::Vector3::Distance(from->position(), to->position());
  // A path of no length gives 0 instead of a division by zero, and so a duration of 0.
  return distance > 0 ? seconds / distance : 0;
}

}  // namespace

void AirplaneFlyby::AnimateFlyby(std::function<void()> callback) {
  // The overlay is inactive between flights, so it is switched on before its coroutine starts.
  gameObject()->SetActive(true);
  StartCoroutine(DelayFlybyStart(std::move(callback)));
}

engine::Routine AirplaneFlyby::DelayFlybyStart(std::function<void()> callback) {
  co_await engine::WaitForSeconds{1};
  // Worked out before the animations below, which read both speeds.
  planeTravelSpeed = PerUnit(planeFlightSeconds, airplaneStartPos, airplaneEndPos, planeTravelSpeed);
  cloudTravelSpeed = PerUnit(cloudWallSeconds, cloudWallStartPos, cloudWallEndPos, cloudTravelSpeed);
  if (AudioManager* audio = AudioManager::i.get())
    flyingAudio = audio->PlayAudio(AudioSettings("airplaneFlyby", 0.8f, 0, false, ""));
  if (topCanvasGroup) {
    topCanvasGroup->gameObject()->SetActive(true);
    // The last fade left it transparent; a second flight must be seen too.
    topCanvasGroup->alpha = 1;
  }
  AnimatePlane();
  AnimateCloudWall(std::move(callback));
  AnimateSmallerClouds();
}

void AirplaneFlyby::AnimatePlane() {
  if (!airplane || !airplaneStartPos || !airplaneEndPos) {
    engine::Debug::LogWarning("AirplaneFlyby: no airplane or no flight path; the airplane stays put");
    return;
  }
  const float duration = LoggedDuration(*airplaneStartPos, *airplaneEndPos, planeTravelSpeed);
  airplane->transform().SetPosition(airplaneStartPos->position());
  engine::Ref<AirplaneFlyby> self(this);
  engine::Tweens::MoveX(airplane.get(), airplaneEndPos->position().x, duration).SetOnComplete([self] {
    AirplaneFlyby* flyby = self.get();
    // -1 means that no sound is held; it is set again after stopping, so one sound is not stopped
    // twice.
    if (!flyby || flyby->flyingAudio == -1) return;
    if (AudioManager* audio = AudioManager::i.get()) audio->StopAudio(flyby->flyingAudio);
    flyby->flyingAudio = -1;
  });
}

void AirplaneFlyby::AnimateCloudWall(std::function<void()> callback) {
  if (!cloudWall || !cloudWallStartPos || !cloudWallEndPos) {
    // The caller still needs its moment to swap the screen.
    engine::Debug::LogWarning("AirplaneFlyby: no cloud wall or no path for it; the screen counts as covered");
    if (callback) callback();
    return;
  }
  const float duration = LoggedDuration(*cloudWallStartPos, *cloudWallEndPos, cloudTravelSpeed);
  cloudWall->transform().SetPosition(cloudWallStartPos->position());
  if (cloudHolder) cloudHolder->transform().SetParent(&transform(), true);
  engine::Tweens::MoveX(cloudWall.get(), cloudWallEndPos->position().x, duration)
      .SetOnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void AirplaneFlyby::AnimateSmallerClouds() {
  if (!cloudHolder || !smallCloudEndPos) return;
  // Converted into the holder's own space, because the clouds' start and end are x values in that
  // space.
  const float target = cloudHolder->transform().InverseTransformPoint(smallCloudEndPos->position()).x;
  for (auto& ref : clouds) {
    TranslateTween* cloud = ref.get();
    if (!cloud) continue;
    TranslateSettings& s = cloud->tweenSettings;
    // Keeps each cloud's speed over the longer way. From -740 to -440 in 0.6 s is 500 units a
    // second; with a target of 54 the way is 794 units and takes about 1.59 s. On a later flight
    // to the same target the span equals the way, so the duration stays.
    const float span = std::fabs(s.xStartPos - s.xEndPos);
    // A cloud whose start is its end has no speed to keep: it keeps its duration.
    if (span > 0) s.translateDuration = std::fabs(s.xStartPos - target) * s.translateDuration / span;
    s.xEndPos = target;
    // Play uses the cached end point, so the new xEndPos must be taken over first.
    cloud->InitBody();
    cloud->Play();
  }
}

void AirplaneFlyby::FadeFlyby(std::function<void()> callback, bool isInHomeScene) {
  engine::Ref<AirplaneFlyby> self(this);
  auto end = [self, callback = std::move(callback), isInHomeScene]() mutable {
    // If the overlay is destroyed before the fade ends, the callback is not run.
    if (AirplaneFlyby* flyby = self.get()) flyby->EndFade(std::move(callback), isInHomeScene);
  };
  if (!topCanvasGroup) {
    // With nothing to fade, the ending runs at once, inside this call.
    end();
    return;
  }
  engine::Tweens::Alpha(topCanvasGroup.get(), 0, 1).SetOnComplete(std::move(end));
}

void AirplaneFlyby::EndFade(std::function<void()> callback, bool isInHomeScene) {
  if (topCanvasGroup) topCanvasGroup->gameObject()->SetActive(false);
  // The overlay outlives scene loads; the screen that asked for it may have gone.
  if (isInHomeScene) {
    if (IFactPanelHost* home = TweenServices::HomeFacts()) home->FadeInFact();
    gameObject()->SetActive(false);
  } else {
    if (IFactPanelHost* game = TweenServices::GameFacts()) game->FadeInFact();
    engine::Destroy(gameObject());
  }
  // The callback belongs to this call, not to the overlay, so it can still run after the overlay's
  // removal was requested.
  if (callback) callback();
}

}  // namespace game
