/*
 * Puts a page over the game while a simulated video plays and drives that video from the frame
 * loop. Awake sets up the canvas, notes the video's length and lets the registered dressing or the
 * plain look build the page; Update then hands the game time to RewardedAds and refreshes what the
 * look shows. The state of the video stays in RewardedAds, so closing, clicking and the seconds
 * left are passed on to it.
 */
#include "platform/ads/SimulatedVideoOverlay.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/ads/RewardedAds.h"

namespace platform {
namespace {

engine::Text* AddLabel(engine::GameObject* parent, const char* name, const std::string& text,
                       engine::Vector2 at, float size) {
  auto* go = engine::CreateObject(name, &parent->transform());
  auto& t = go->transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetAnchoredPosition(at);
  t.SetSizeDelta({900, size * 1.6f});
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->SetColor({1, 1, 1, 1});
  // Labels take no taps, so a tap on the text can reach the button beneath it.
  label->raycastTarget = false;
  return label;
}

SimulatedVideoOverlay::Dressing dressing;

// Empties the dressing when the static state is reset, so a look set before the reset is not used
// after it.
[[maybe_unused]] const bool kDressingReset =
    engine::StaticState::Register("SimulatedVideoOverlay", [] { dressing = nullptr; });

}  // namespace

void SimulatedVideoOverlay::SetDressing(Dressing look) { dressing = std::move(look); }

void SimulatedVideoOverlay::Awake() {
  engine::GameObject* root = gameObject();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 32000;  // above every popup of the game
  // The video must be playing by now: the seconds left at this moment are kept as its full length,
  // against which the progress bar is measured.
  length_ = RewardedAds::PlayingSecondsLeft();
  if (dressing)
    look_ = dressing(*this);
  else
    BuildPlainLook();
  ShowSecondsLeft();
}

void SimulatedVideoOverlay::BuildPlainLook() {
  engine::GameObject* root = gameObject();
  auto* page = engine::CreateObject("Video", &root->transform());
  page->transform().StretchToParent();
  page->AddComponent<engine::Image>()->SetColor({0.04f, 0.05f, 0.08f, 0.94f});
  page->AddComponent<engine::Button>()->onClick.AddListener([] { RewardedAds::ClickPlayingAd(); });

  AddLabel(page, "Title", "Reward Ad", {0, 240}, 72);
  AddLabel(page, "Network", "Simulated video", {0, 120}, 40);
  look_.countdown = AddLabel(page, "SecondsLeft", "", {0, -80}, 96);

  auto* close = engine::CreateObject("Close", &page->transform());
  auto& t = close->transform();
  // Anchor and pivot share the corner {1, 1}, so the offset of -40 stays a margin to that corner
  // whatever the page's size.
  t.SetAnchors({1, 1}, {1, 1});
  t.SetPivot({1, 1});
  t.SetAnchoredPosition({-40, -40});
  t.SetSizeDelta({220, 110});
  close->AddComponent<engine::Image>()->SetColor({0.25f, 0.27f, 0.32f, 1});
  close->AddComponent<engine::Button>()->onClick.AddListener([] { RewardedAds::ClosePlayingAd(); });
  auto* closeLabel = AddLabel(close, "Text", "Close", {0, 0}, 44);
  closeLabel->transform().SetSizeDelta({220, 110});
}

void SimulatedVideoOverlay::Update() {
  RewardedAds::Tick(engine::Time::deltaTime);
  ShowSecondsLeft();
}

void SimulatedVideoOverlay::ShowSecondsLeft() {
  const double left = RewardedAds::PlayingSecondsLeft();
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when no time is left.
  if (auto* text = look_.countdown.get()) text->SetText(std::to_string(static_cast<int>(std::ceil(left))));
  // The plain look has no bar, hence the check. With length 3 and 0.75 left the fill is 0.75; a
  // length of 0 gives a full bar instead of a division by zero.
  if (auto* bar = look_.progress.get())
    bar->SetFillAmount(length_ > 0 ? static_cast<float>(1.0 - left / length_) : 1.f);
}

void SimulatedVideoOverlay::Close() { RewardedAds::ClosePlayingAd(); }
void SimulatedVideoOverlay::Click() { RewardedAds::ClickPlayingAd(); }
double SimulatedVideoOverlay::RemainingSeconds() const { return RewardedAds::PlayingSecondsLeft(); }

}  // namespace platform
