/*
 * Builds the travel bar as a tree of objects and wires it to the code that runs it. The banner and
 * track are made first, then their parts are handed to TravelProgressBar, which finds some of them
 * by component and so depends on where each one sits. The celebration is given the finished bar,
 * and the hand-offs are given both before the home receives them.
 */
#include "home/travel/TravelBarView.h"

#include <memory>

#include "app/ui/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "home/hub/HomeHandoffs.h"
#include "home/hub/HomeSceneCode.h"
#include "home/travel/LevelCompleteHomeSequence.h"
#include "home/travel/ProgressCheckpoint.h"
#include "home/travel/TravelProgressBar.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using engine::Vector2;

// Under the location's name, between the side buttons and above the live event's icon.
constexpr Vector2 kBannerCentre{540, 1535};
constexpr Vector2 kTrackCentre{540, 1463};
constexpr Vector2 kAreaCentre{540, 1500};
constexpr float kAreaWidth = 600;

// Two ping-pong passes, out to the larger scale and back, so the element ends at the size it
// started with.
std::shared_ptr<ScaleTweenSettings> Pulse(float to, float seconds) {
  auto s = std::make_shared<ScaleTweenSettings>();
  s->MaxScaleX = s->MaxScaleY = to;
  s->ScaleDuration = seconds;
  s->LTTypeScale = easeOutQuad;
  s->LoopType = pingPong;
  s->ScaleLoopCount = 2;
  return s;
}

// One mark: its graphic sits at the mark's right end, the boundary after its level.
engine::GameObject* Mark(engine::GameObject* parent, const std::string& art, Vector2 size) {
  // The width of 10 does not last: drawCheckpoints sets it to one segment, and the right alignment
  // then carries the graphic to that segment's end.
  engine::GameObject* mark = Kit::Rect("Mark", parent, Kit::CentreOf(parent), {10, 56});
  // Clear but present, so that SetBackgroundColor has an image to colour.
  mark->AddComponent<engine::Image>()->SetColor(UiStyle::kClear);
  auto* row = mark->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleRight;
  // The row places the graphic but leaves its size alone, so a star stays 40 x 40 and a flag 52 x
  // 52.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  auto* point = mark->AddComponent<ProgressCheckpoint>();
  point->Graphic = Kit::Picture("Graphic", mark, Kit::CentreOf(mark), size, art);
  return mark;
}

}  // namespace

void TravelBarView::Build(engine::GameObject* canvas, HomeSceneCode* home) {
  // The bar takes its width from the area two levels up.
  engine::GameObject* area = Kit::Rect("TravelArea", canvas, kAreaCentre, {kAreaWidth, 200});
  // This level is needed although it adds no size: without it, two levels above the bar would be
  // the canvas.
  engine::GameObject* holder = Kit::Rect("TravelHolder", area, kAreaCentre, {kAreaWidth, 200});
  // The factors 0.92 here and 0.9419 at the track repeat those in setWidthManually and must change
  // with them. An area of 600 gives a bar of 552 and a track of about 520.
  engine::GameObject* root = Kit::Rect("TravelBar", holder, kAreaCentre, {kAreaWidth * 0.92f, 200});
  auto* bar = root->AddComponent<TravelProgressBar>();

  // The banner: its pulse, and the shine that sweeps over it under its mask.
  engine::Image* banner = Kit::Panel("Banner", root, kBannerCentre, {540, 74}, Kit::PanelKind::Header);
  banner->gameObject()->AddComponent<engine::RectMask2D>();
  // TravelProgressBar looks for this pulse on the banner's object and for the text's pulse on the
  // text's object, so each must stay where it is.
  auto* bannerPulse = banner->gameObject()->AddComponent<ScaleTweenSO>();
  bannerPulse->go = banner->gameObject();
  bannerPulse->scaleTweenSettings = Pulse(1.12f, 0.22f);
  engine::Image* shine =
      Kit::Picture("Shine", banner->gameObject(), kBannerCentre, {70, 74}, "", {1, 1, 1, 0.55f});
  // The pivot at the bottom middle goes with the start that PlayNextLevelBannerShine sets, half
  // the banner's height down.
  shine->transform().SetPivot({0.5f, 0});
  shine->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
  // The sweep moves the shine but sits on the banner, because TravelProgressBar::Banner() takes
  // the object that carries this component to be the banner.
  auto* sweep = banner->gameObject()->AddComponent<XYTranslateTween>();
  sweep->go = shine->gameObject();
  sweep->xYTranslateSettings = std::make_shared<XYTranslateTweenSettings>();
  sweep->xYTranslateSettings->XYDirection = Tweenums::Right;
  // No distance is set here: PlayNextLevelBannerShine works it out from the current sizes before
  // it plays.
  sweep->xYTranslateSettings->XYTranslateDuration = 0.55f;
  sweep->xYTranslateSettings->XYTranslateLoopCount = 1;
  sweep->xYTranslateSettings->LTTXYTranslate = easeInOutSine;
  engine::Text* text = Kit::Label("PlaneText", banner->gameObject(), kBannerCentre + Vector2{0, 2}, 510,
                                  Role::Caption, "", UiStyle::kOnDark);
  Kit::SetTextSize(text, 34);
  auto* textPulse = text->gameObject()->AddComponent<ScaleTweenSO>();
  textPulse->go = text->gameObject();
  textPulse->scaleTweenSettings = Pulse(1.2f, 0.18f);

  // The track: its fill follows the slider, the marks lie on it, the airplane rides its value.
  engine::Slider* slider = Kit::ProgressBar("Track", root, kTrackCentre, {kAreaWidth * 0.92f * 0.9419f, 34});
  engine::GameObject* marks = Kit::Rect("Checkpoints", slider->gameObject(), kTrackCentre, {10, 56});
  engine::Image* plane = Kit::Picture("Plane", slider->gameObject(), kTrackCentre, {84, 84}, "plane");
  slider->handleRect = plane->gameObject();

  bar->planeSlider = slider;
  bar->planeHolder = plane->gameObject();
  bar->progressBackground = slider->gameObject();
  bar->nextLevelBannerShineGo = shine->gameObject();
  bar->nextLevelBannerShine = sweep;
  bar->planeText = text;
  bar->checkpointHolder = marks;
  // These are functions because drawCheckpoints makes a new set of marks each time it runs, one
  // call for each mark.
  bar->checkpointTemplate = [](engine::GameObject* parent) { return Mark(parent, "star", {40, 40}); };
  bar->endPointTemplate = [](engine::GameObject* parent) { return Mark(parent, "flag", {52, 52}); };

  // The celebration, its bursts, and the blocker that holds taps while it runs.
  auto* sequence = root->AddComponent<LevelCompleteHomeSequence>();
  sequence->travelProgressBar = bar;
  sequence->textBurstParticles = Kit::Burst("TextBurst", root, kBannerCentre, Kit::BurstKind::Sparkle);
  sequence->fullBannerBurstarticles =
      Kit::Burst("FullBannerBurst", root, kBannerCentre, Kit::BurstKind::Confetti);
  engine::Image* blocker = Kit::FullScreen("LevelCompleteBlocker", canvas, UiStyle::kClear);
  // The blocker is clear, yet as a raycast target it catches taps while it is active.
  blocker->raycastTarget = true;
  blocker->gameObject()->SetActive(false);
  sequence->clickBlockerGO = blocker->gameObject();
  // The play button has to be built before this runs, or the sequence is left without it.
  if (home->PlayButton) sequence->playButtonGO = home->PlayButton->gameObject();

  auto* handoffs = canvas->AddComponent<HomeHandoffs>();
  handoffs->planeTravel = bar;
  handoffs->levelCompleteHomeSequence = sequence;
  home->handoffs = handoffs;
}

}  // namespace game
