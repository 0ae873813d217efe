/*
 * Runs the home's level-complete animation as a chain of callbacks. Play blocks taps, stores the
 * new values and starts BannerRoutine; the banner's pulse then leads to PulseBegins and PulseEnds,
 * and its shine to ShineEnds, which runs the caller's action and releases the blocker. The timed
 * changes in between go through AfterDelay and Act. Where the travel bar is missing, the callbacks
 * are called directly, so the chain still reaches its end.
 */
#include "home/travel/LevelCompleteHomeSequence.h"

#include <vector>

#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/HomeSceneCode.h"
#include "home/travel/TravelProgressBar.h"

namespace game {

namespace {

// The index-th component of a kind on an object (the scene's order is the contract).
template <class T>
T* NthOn(engine::GameObject* object, std::size_t index) {
  // A missing object or too few components give null, and the reference that takes the result
  // stays empty.
  if (!object) return nullptr;
  std::vector<T*> all = object->GetComponents<T>();
  return index < all.size() ? all[index] : nullptr;
}

}  // namespace

void LevelCompleteHomeSequence::Start() { SetUpOnce(); }

void LevelCompleteHomeSequence::SetUpOnce() {
  // Start may come after Play. Without this guard its Reset would switch off the blocker of a
  // celebration already running.
  if (setUp_) return;
  setUp_ = true;
  Reset();
  ComponentSetup();
  TweenSetup();
}

void LevelCompleteHomeSequence::ComponentSetup() {
  engine::GameObject* button = playButtonGO.get();
  if (button && button->transform().childCount() > 0)
    playButtonImage = button->transform().GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void LevelCompleteHomeSequence::TweenSetup() {
  engine::GameObject* ticket = ticketGO.get();
  // The indexes follow the order of components on the object: the ticket's first ScaleTweenSO
  // grows it in and its second scales it up and down. Reordering them in the scene would swap the
  // two without an error.
  ticketGrowIn = NthOn<ScaleTweenSO>(ticket, 0);
  ticketFlyToTarget = NthOn<TranslateTween>(ticket, 0);
  ticketRotate = NthOn<RotateTweenSO>(ticket, 0);
  ticketScaleUpDown = NthOn<ScaleTweenSO>(ticket, 1);
  ticketFadeOut = NthOn<AlphaTween>(ticket, 0);
  playButtonRotateRumble = NthOn<RotateTweenSO>(playButtonGO.get(), 0);
  playButtonPulse = NthOn<ScaleTweenSO>(playButtonGO.get(), 1);
  playButtonTextPulse = NthOn<ScaleTweenSO>(playButtonText ? playButtonText->gameObject() : nullptr, 0);
  TravelProgressBar* bar = travelProgressBar.get();
  // The flight's end depends on where the banner stands, so it is set at run time, 0.1 below the
  // banner's position.
  if (TranslateTween* fly = ticketFlyToTarget.get(); fly && bar) {
    engine::Vector3 target = bar->GetBannerPosition();
    target.y -= 0.1f;
    StartCoroutine(fly->SetLastTwoSplineTargetPositions(target));
  }
}

// The ticket is hidden by its zero scale, while its alpha goes back to 1 so that an earlier fade
// does not carry over.
void LevelCompleteHomeSequence::Reset() {
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
  if (engine::GameObject* ticket = ticketGO.get()) {
    if (auto* group = ticket->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    engine::Transform& t = ticket->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({0, 0, 0});
    t.SetLocalEulerZ(0);
  }
  if (engine::GameObject* button = playButtonGO.get()) {
    button->transform().SetLocalScale({1, 1, 1});
    button->transform().SetLocalEulerZ(0);
  }
  if (TravelProgressBar* bar = travelProgressBar.get()) bar->SetBannerToNormalState();
}

void LevelCompleteHomeSequence::Play(int sliderValue, const std::string& bannerText, bool newLocation,
                                     std::function<void()> completeAction) {
  // The home may play it on the screen's first frame, before this component's own.
  SetUpOnce();
  if (engine::GameObject* blocker = clickBlockerGO.get()) {
    // The last sibling lies over the others, so the blocker covers what was added to the screen
    // before it.
    blocker->transform().SetAsLastSibling();
    blocker->SetActive(true);
  }
  // The steps read these fields after their delays, so they must be set before the routine starts,
  // and a second Play during a run would replace them.
  animationCompleteAction = std::move(completeAction);
  newLevelBannerText = bannerText;
  newPlaneSliderValue = sliderValue;
  goingToNewLocation = newLocation;
  StartCoroutine(BannerRoutine());
}

engine::Routine LevelCompleteHomeSequence::BannerRoutine() {
  co_await engine::WaitForSeconds{delayBeforeStart};
  TravelProgressBar* bar = travelProgressBar.get();
  // Both sounds are requested together and spaced by their own delays: with the defaults, Sound2
  // comes 0.05 seconds after this point and Sound1 0.75 seconds after it.
  PlaySound(Sound1, Sound1Volume, Sound1Delay);
  PlaySound(Sound2, Sound2Volume, Sound2Delay);
  engine::Ref<LevelCompleteHomeSequence> self(this);
  auto begins = [self] {
    if (LevelCompleteHomeSequence* s = self.get()) s->PulseBegins();
  };
  auto ends = [self] {
    if (LevelCompleteHomeSequence* s = self.get()) s->PulseEnds();
  };
  if (bar) {
    bar->PlayNextLevelBannerPulse(begins, ends);
  } else {
    begins();
    ends();
  }
}

void LevelCompleteHomeSequence::PulseBegins() {
  TravelProgressBar* bar = travelProgressBar.get();
  if (bar) bar->PlayNextLevelTextPulse(nullptr, nullptr);
  // Activating one burst and deactivating the other makes the choice here; the later Bursts step
  // plays both without asking again.
  if (textBurstParticles) textBurstParticles->gameObject()->SetActive(!goingToNewLocation);
  if (fullBannerBurstarticles) fullBannerBurstarticles->gameObject()->SetActive(goingToNewLocation);
  PlaySound(Sound3, Sound3Volume, Sound3Delay);
  // By default the text changes 0.15 seconds into the pulse and the slider at 0.2. The bursts
  // share the slider's delay, so they accompany its step.
  StartCoroutine(AfterDelay(delayBeforeChangeBannerText, Step::BannerText));
  StartCoroutine(AfterDelay(delayBeforeChangeSliderValue, Step::SliderValue));
  StartCoroutine(AfterDelay(delayBeforeChangeSliderValue, Step::Bursts));
}

engine::Routine LevelCompleteHomeSequence::AfterDelay(float seconds, Step step) {
  co_await engine::WaitForSeconds{seconds};
  Act(step);
}

void LevelCompleteHomeSequence::Act(Step step) {
  TravelProgressBar* bar = travelProgressBar.get();
  switch (step) {
    case Step::BannerText:
      if (bar) bar->SetBannerText(newLevelBannerText);
      break;
    case Step::SliderValue:
      if (bar) bar->SetProgressBarValue(newPlaneSliderValue);
      break;
    case Step::Bursts:
      // Only the one whose object is active shows.
      if (textBurstParticles) textBurstParticles->Play();
      if (fullBannerBurstarticles) fullBannerBurstarticles->Play();
      break;
    case Step::ReleaseBlocker:
      if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
      break;
  }
}

// Sound4 is tied to the start of the shine and ShineEnds to its finish, so the celebration's end
// follows the bar's own timing and not a fixed delay.
void LevelCompleteHomeSequence::PulseEnds() {
  engine::Ref<LevelCompleteHomeSequence> self(this);
  auto start = [self] {
    if (LevelCompleteHomeSequence* s = self.get()) PlaySound(s->Sound4, s->Sound4Volume, s->Sound4Delay);
  };
  auto ends = [self] {
    if (LevelCompleteHomeSequence* s = self.get()) s->ShineEnds();
  };
  if (TravelProgressBar* bar = travelProgressBar.get()) {
    bar->PlayNextLevelBannerShine(start, ends);
  } else {
    start();
    ends();
  }
}

void LevelCompleteHomeSequence::ShineEnds() {
  if (TravelProgressBar* bar = travelProgressBar.get()) bar->BannerShineComplete();
  if (animationCompleteAction) {
    // The action is moved out and cleared before it runs, so it runs once per Play and a new
    // action stored during the call is not wiped afterwards.
    std::function<void()> done = std::move(animationCompleteAction);
    animationCompleteAction = nullptr;
    done();
  }
  // A waiting chapter reward gets half a second to start before taps come back.
  HomeSceneCode* home = HomeSceneCode::i.get();
  // Asked after the completion action, so a reward which that action has put in waiting counts
  // too.
  if (home && home->IsRewardWaiting())
    StartCoroutine(AfterDelay(0.5f, Step::ReleaseBlocker));
  else
    Act(Step::ReleaseBlocker);
}

void LevelCompleteHomeSequence::PlaySound(const std::string& name, float volume, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(name, volume, delay, false, ""));
}

}  // namespace game
