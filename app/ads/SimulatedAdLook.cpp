/*
 * Builds the page of a simulated video ad from UiKit pieces and hands back the parts a caller has
 * to drive. Install registers a callback that builds the same page on a video overlay, links its
 * taps to the overlay's Click and Close, and returns the countdown text and the progress bar in a
 * Look.
 */
#include "app/ads/SimulatedAdLook.h"

#include "app/ui/UiKit.h"
#include "engine/core/Object.h"
#include "platform/ads/SimulatedVideoOverlay.h"

namespace game {

SimulatedAdLook::Parts SimulatedAdLook::Build(engine::GameObject* root, const std::string& title,
                                              bool withClose) {
  Parts parts;
  engine::Image* page = UiKit::FullScreen("Video", root, UiStyle::kNight);
  page->raycastTarget = true;
  parts.page = page->gameObject();
  UiKit::Counter("AdBadge", parts.page, {150, 1830}, {220, 84}, "video_icon", "Ad");
  // The frame lets taps through, so they reach the page behind it.
  UiKit::Panel("Screen", parts.page, {540, 1180}, {1000, 640}, UiKit::PanelKind::Dark)->raycastTarget = false;
  UiKit::Picture("Picture", parts.page, {540, 1180}, {940, 580}, "simulated_video", UiStyle::kWhite);
  parts.title =
      UiKit::Label("Title", parts.page, {540, 1620}, 900, UiStyle::Role::Title, title, UiStyle::kOnDark);
  UiKit::Label("Network", parts.page, {540, 1540}, 900, UiStyle::Role::Caption, "Simulated ad network",
               UiStyle::kOnDarkSoft);
  UiKit::Panel("Track", parts.page, {540, 800}, {900, 40}, UiKit::PanelKind::Track)->raycastTarget = false;
  parts.progress = UiKit::Picture("Progress", parts.page, {540, 800}, {880, 24}, "", UiStyle::kGold);
  parts.progress->type = engine::Image::Type::Filled;
  parts.progress->fillMethod = engine::Image::FillMethod::Horizontal;
  parts.progress->fillOrigin = 0;
  // The bar starts empty and fills along its width: an amount of 0.5 shows 440 of its 880 units.
  parts.progress->SetFillAmount(0);
  parts.secondsLeft = UiKit::Label("SecondsLeft", parts.page, {540, 700}, 600, UiStyle::Role::BigNumber, "",
                                   UiStyle::kOnDark);
  // Without a close button parts.close stays null, so a caller that passes false must not use it.
  if (withClose) {
    engine::Image* close = UiKit::Picture("Close", parts.page, {980, 1830}, {110, 110}, "close");
    close->raycastTarget = true;
    parts.close = close->gameObject()->AddComponent<engine::Button>();
  }
  return parts;
}

void SimulatedAdLook::Install() {
  platform::SimulatedVideoOverlay::SetDressing([](platform::SimulatedVideoOverlay& overlay) {
    // The close button has to be asked for here, because parts.close is used below without a test.
    Parts parts = Build(overlay.gameObject(), "Reward Ad", true);
    engine::Ref<platform::SimulatedVideoOverlay> self(&overlay);
    // The button sits on the page itself, so a tap beside Close counts as a click on the ad.
    parts.page->AddComponent<engine::Button>()->onClick.AddListener([self] {
      if (self) self->Click();
    });
    parts.close->onClick.AddListener([self] {
      if (self) self->Close();
    });
    platform::SimulatedVideoOverlay::Look look;
    look.countdown = parts.secondsLeft;
    look.progress = parts.progress;
    return look;
  });
}

}  // namespace game
