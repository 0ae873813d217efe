#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"

namespace game {

class TravelProgressBar;

// The home screen's celebration of a won level: the travel bar's banner pulses, its text turns
// to the new banner text, the airplane's slider steps forward with a burst, and a shine sweeps
// over the banner. Taps are blocked while it runs.
class LevelCompleteHomeSequence : public TweenSequenceBase {
 public:
  // Resolved from the scene objects (the ticket and play-button steps are not played).
  engine::Ref<ScaleTweenSO> ticketGrowIn;
  engine::Ref<TranslateTween> ticketFlyToTarget;
  engine::Ref<RotateTweenSO> ticketRotate;
  engine::Ref<ScaleTweenSO> ticketScaleUpDown;
  engine::Ref<AlphaTween> ticketFadeOut;
  engine::Ref<RotateTweenSO> playButtonRotateRumble;
  engine::Ref<ScaleTweenSO> playButtonPulse;
  engine::Ref<ScaleTweenSO> playButtonTextPulse;

  // Set by the scene.
  engine::Ref<engine::GameObject> clickBlockerGO;
  engine::Ref<engine::GameObject> ticketGO;
  engine::Ref<engine::GameObject> playButtonGO;
  engine::Ref<TravelProgressBar> travelProgressBar;
  engine::Ref<engine::Text> playButtonText;
  engine::Ref<engine::ParticleSystem> textBurstParticles;
  engine::Ref<engine::ParticleSystem> playButtonBurstParticles;
  engine::Ref<engine::ParticleSystem> fullBannerBurstarticles;
  float delayBeforeStart = 0.3f;
  float delayBeforeAnimatePlayButton = 0;
  float delayBeforeChangeBannerText = 0.15f;
  float delayBeforeChangeSliderValue = 0.2f;
  float delayBeforeChangePlayButtonText = 0;
  float delayBeforeChangePlayButtonGUI = 0;
  float delayBeforeTicketTrailParticles = 0;
  float delayBeforeTicketTrailParticlesStop = 0;
  float delayBeforePlayButtonBurstParticles = 0;
  float delayBeforeTMProBrustParticles = 0;
  std::string Sound1 = "Dummm";
  float Sound1Volume = 0.3f, Sound1Delay = 0.75f;
  std::string Sound2 = "PlopEnhanced";
  float Sound2Volume = 0.4f, Sound2Delay = 0.05f;
  std::string Sound3 = "SnapDry";
  float Sound3Volume = 0.4f, Sound3Delay = 0.35f;
  std::string Sound4 = "ShinyCoin";
  float Sound4Volume = 0.2f, Sound4Delay = 0.525f;
  std::string Sound5 = "Wobbly";
  float Sound5Volume = 0, Sound5Delay = 0;
  std::string Sound6 = "Dummm";
  float Sound6Volume = 0, Sound6Delay = 0;

  // Set by code.
  engine::Ref<engine::Image> playButtonImage;
  std::function<void()> animationCompleteAction;
  int newPlaneSliderValue = 0;
  std::string newLevelBannerText;
  std::string newPlayButtonText;
  bool goingToNewLocation = false;

  void Start() override;
  void Reset() override;
  // Starts the celebration: the slider's value and the banner's text after the step forward,
  // which burst shows, and what runs when the sweep ends.
  void Play(int sliderValue, const std::string& bannerText, bool goingToNewLocation,
            std::function<void()> completeAction);
  bool IsRunning() const { return clickBlockerGO && clickBlockerGO->activeSelf(); }

 protected:
  void ComponentSetup() override;
  void TweenSetup() override;

 private:
  enum class Step { BannerText, SliderValue, Bursts, ReleaseBlocker };
  void SetUpOnce();
  engine::Routine BannerRoutine();
  engine::Routine AfterDelay(float seconds, Step step);
  void Act(Step step);
  void PulseBegins();
  void PulseEnds();
  void ShineEnds();
  static void PlaySound(const std::string& name, float volume, float delay);
  bool setUp_ = false;
};

}  // namespace game
