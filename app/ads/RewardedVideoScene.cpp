/*
 * Builds a rewarded-video screen in code and wires its two buttons to the ads. Build lays out the
 * canvas and stores references in the screen component; Start then gives the AdHandler four
 * callbacks that drive the caption, the spinner and the coins. The watch button goes through that
 * handler, while the direct button asks AdManager and turns the result code into a message. Both
 * routes end in Grant when a reward is earned. The callbacks hold a Ref to the screen and test it
 * first, so one that runs after the screen is gone does nothing.
 */
#include "app/ads/RewardedVideoScene.h"

#include "app/ads/AdHandler.h"
#include "app/ads/AdManager.h"
#include "app/ads/AdManagerVorna.h"
#include "app/ui/UiKit.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

// Gives an empty name when no scene is active, so the comparisons with "Home" and "Game" simply
// fail.
std::string ActiveSceneName() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name : std::string();
}

}  // namespace

void RewardedVideoScreen::Register(const std::string& sceneName) {
  engine::SceneManager::RegisterScene(sceneName, &RewardedVideoScreen::Build);
}

void RewardedVideoScreen::Build(engine::Scene& scene) {
  AdManagerVorna::Create();
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  UiKit::FullScreen("Background", canvas, UiStyle::kNight);
  UiKit::HeaderBar("Header", canvas, {540, 1800}, {1080, 160}, "Rewarded video");
  auto* screen = canvas->AddComponent<RewardedVideoScreen>();
  screen->coinsText = UiKit::Counter("Coins", canvas, {540, 1560}, {360, 110}, "coin", "0").value;
  UiKit::Label("Scene", canvas, {540, 1420}, 900, UiStyle::Role::Caption, "Scene: " + scene.name,
               UiStyle::kOnDarkSoft);

  UiKit::Panel("Offer", canvas, {540, 1050}, {900, 560}, UiKit::PanelKind::Dialog);
  UiKit::Picture("VideoIcon", canvas, {540, 1190}, {160, 160}, "video_icon");
  engine::Text* caption = nullptr;
  engine::Button* watch =
      UiKit::MakeButton("Watch", canvas, {540, 930}, {720, 170}, UiKit::ButtonKind::Primary, "", &caption);
  screen->watchButton = watch;
  screen->watchCaption = caption;
  engine::Image* ring = UiKit::Picture("Spinner", canvas, {540, 1190}, {200, 200}, "spinner", UiStyle::kGold);
  // One full turn takes 1.2 seconds and repeats without end; ShowState only shows or hides the
  // ring and leaves the tween alone.
  engine::Tweens::RotateAroundZ(ring->gameObject(), -360, 1.2f).SetLoopCount(-1);
  screen->spinner = ring->gameObject();
  screen->message = UiKit::Label("Message", canvas, {540, 680}, 900, UiStyle::Role::Body, "",
                                 UiStyle::kOnDark, engine::TextAnchor::MiddleCenter, 3);

  UiKit::MakeButton("ShowDirect", canvas, {540, 420}, {720, 140}, UiKit::ButtonKind::Secondary,
                    "Show a video now");
  screen->popupsText =
      UiKit::Label("Popups", canvas, {540, 250}, 900, UiStyle::Role::Caption, "", UiStyle::kOnDarkSoft);

  engine::GameObject* watchObject = watch->gameObject();
  screen->handler = watchObject->AddComponent<AdHandler>();
  engine::Ref<RewardedVideoScreen> self(screen);
  watch->onClick.AddListener([self] {
    if (self) self->OnWatchPressed();
  });
  // The button is looked up by the name given to MakeButton above, so the two strings must change
  // together.
  canvas->transform()
      .Find("ShowDirect")
      ->gameObject()
      ->GetComponent<engine::Button>()
      ->onClick.AddListener([self] {
        if (self) self->OnShowDirectPressed();
      });
}

void RewardedVideoScreen::Start() {
  engine::Ref<RewardedVideoScreen> self(this);
  // Popups are counted only in the scene named "Home"; elsewhere the label stays at 0. Two opened
  // and one closed leave 1.
  if (ActiveSceneName() == "Home")
    AdHandler::SetHomePopupStatus(
        [self](bool open) {
          if (!self) return;
          self->popupsOpen += open ? 1 : -1;
          if (engine::Text* text = self->popupsText.get())
            text->SetText("Open popups: " + std::to_string(self->popupsOpen));
        },
        gameObject());
  if (engine::Text* text = popupsText.get()) text->SetText("Open popups: 0");
  // The callbacks are told apart by position: ready, waiting, not ready, rewarded. Not ready
  // leaves the button pressable.
  if (AdHandler* h = handler.get())
    h->Setup(
        [self] {
          if (self) self->ShowState(kReady, true, false);
        },
        [self] {
          if (!self) return;
          // A press that comes back to the ready check brought no reward.
          if (self->pressed_) self->Say(kNoReward);
          // Cleared once the message is out, so a later waiting state without a new press does not
          // repeat it.
          self->pressed_ = false;
          self->ShowState(kWaiting, false, true);
        },
        [self] {
          if (self) self->ShowState(kNotReady, true, false);
        },
        [self] {
          if (!self) return;
          // Must be cleared before Setup below: if that leads back to the waiting callback, a set
          // flag would replace the reward message with kNoReward.
          self->pressed_ = false;
          ++self->videosWatched;
          self->Grant();
          // A continue video needs a fresh ready check before the next one.
          if (AdHandler* again = self->handler.get()) again->Setup();
        });
}

void RewardedVideoScreen::ShowState(const char* caption, bool interactable, bool waiting) {
  if (engine::Text* text = watchCaption.get()) text->SetText(caption);
  if (engine::Button* button = watchButton.get()) button->SetInteractable(interactable);
  if (engine::GameObject* ring = spinner.get()) ring->SetActive(waiting);
}

void RewardedVideoScreen::Say(const std::string& text) {
  if (engine::Text* label = message.get()) label->SetText(text);
}

// Adds to the screen's own count, so two videos show 50. The captions kReady and kRewarded spell
// out 25 and must follow a change of kCoinsPerVideo.
void RewardedVideoScreen::Grant() {
  coins += kCoinsPerVideo;
  if (engine::Text* text = coinsText.get()) text->SetText(std::to_string(coins));
  Say(kRewarded);
}

void RewardedVideoScreen::OnWatchPressed() {
  AdHandler* h = handler.get();
  if (!h) return;
  Say("");
  // Read before OnClick, which may change the handler's state; a press with no loaded ad must not
  // count as an unrewarded video.
  pressed_ = h->adLoaded;
  // Only "Game" passes on the number of videos watched through this button: after two it sends 2,
  // while another scene sends 0.
  h->OnClick(ActiveSceneName() == "Game" ? videosWatched : 0);
}

void RewardedVideoScreen::OnShowDirectPressed() {
  AdManager* ads = AdManager::i.get();
  if (!ads) return;
  Say("");
  engine::Ref<RewardedVideoScreen> self(this);
  ads->ShowRewardedVideo(AdId::RV, "checkpoint", [self](int result) {
    if (!self) return;
    switch (result) {
      case AdResponses::Success:
        self->Grant();
        break;
      case AdResponses::PlayerStoppedReward:
        self->Say(kStopped);
        break;
      case AdResponses::NoFill:
        self->Say(kNoFill);
        break;
      // Any code not named above is reported as a general failure, without coins.
      default:
        self->Say(kFailed);
        break;
    }
  });
}

}  // namespace game
