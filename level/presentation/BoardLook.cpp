/*
 * Builds the board's presentation objects in code. The Make functions create pictures, labels and
 * panels through Kit, add tween, particle or button components, hide what must not show yet and
 * fill the fields of the component that will run the result. No tween is started here, so timings
 * only take effect once that component plays them. Positions are centres on a 1080 by 1920 canvas
 * with y growing upward, and creation order matters because later siblings draw over earlier ones.
 * Several functions also link their result into the manager they are given, and skip that link
 * when it is null.
 */
#include "level/presentation/BoardLook.h"

#include <memory>

#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "board/goals/GoalHelper.h"
#include "board/goals/KeyScoreTracker.h"
#include "board/goals/RowGoalDotsHolder.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/ScoreManager.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "level/dialogs/GoalDescriptionBox.h"
#include "level/dialogs/ZodezazLockPopup.h"
#include "level/game/GameManager.h"
#include "level/presentation/AnimatedGoalBox.h"
#include "level/presentation/AnimatedPopupScore.h"
#include "level/presentation/GoalBox.h"
#include "level/presentation/ParticleWithTail.h"
#include "level/presentation/Popup.h"
#include "level/presentation/ScorePopups.h"
#include "level/presentation/ZodezazSequence.h"
#include "platform/assets/Assets.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// Tween settings of the board's looks, one line each.
std::shared_ptr<ScaleTweenSettings> ScaleTo(float to, float seconds, TweenEaseType ease, bool andBack,
                                            float delay = 0.f) {
  // The duration is for one pass, so andBack doubles the total: ScaleTo(1.2f, 0.12f, ease, true)
  // grows for 0.12 s and returns for 0.12 s, 0.24 s in all. The loop count must stay at 2 with
  // pingPong, as an odd count would end at the far scale.
  auto s = std::make_shared<ScaleTweenSettings>();
  s->MaxScaleX = s->MaxScaleY = to;
  s->ScaleDuration = seconds;
  s->ScaleDelay = delay;
  s->LTTypeScale = ease;
  s->LoopType = andBack ? pingPong : once;
  s->ScaleLoopCount = andBack ? 2 : 1;
  return s;
}

// Works like ScaleTo but for a turn about z in degrees; with andBack the second pass brings the
// object back to its starting angle.
std::shared_ptr<RotateTweenSettings> TurnBy(float degrees, float seconds, TweenEaseType ease, bool andBack,
                                            float delay = 0.f) {
  auto s = std::make_shared<RotateTweenSettings>();
  s->ZAngle = degrees;
  s->Duration = seconds;
  s->Delay = delay;
  s->EaseType = ease;
  s->LoopType = andBack ? pingPong : once;
  s->LoopCount = andBack ? 2 : 1;
  return s;
}

// One linear pass with no way back, so the target alpha is where the object stays until something
// resets it.
std::shared_ptr<AlphaTweenSettings> FadeTo(float to, float seconds, float delay = 0.f) {
  auto s = std::make_shared<AlphaTweenSettings>();
  s->MaxAlpha = to;
  s->AlphaDuration = seconds;
  s->AlphaDelay = delay;
  s->AlphaLoopCount = 1;
  s->LTTAlpha = linear;
  return s;
}

// Adds a tween of type T and stores the settings in the field that type uses, chosen at compile
// time. Only the three types tested below get their settings stored; another type needs its own
// branch, which is why the XYTranslateTween and TranslateTween components are set up by hand. Set
// the object's scale, angle and alpha before calling, since the start values are taken during this
// call.
template <class T, class S>
T* AddTween(engine::GameObject* object, const char* name, std::shared_ptr<S> settings) {
  T* tween = object->AddComponent<T>();
  tween->TweenName = name;
  // The element to tween is the component's own object; its start values are read once built.
  tween->go = object;
  if constexpr (std::is_same_v<T, ScaleTweenSO>) {
    tween->scaleTweenSettings = std::move(settings);
    tween->UpdateInitialScale(true);
  }
  if constexpr (std::is_same_v<T, RotateTweenSO>) {
    tween->rotateTweenSettings = std::move(settings);
    tween->UpdateInitialRotation(true);
  }
  if constexpr (std::is_same_v<T, AlphaTween>) {
    tween->alphaTweenSettings = std::move(settings);
    tween->UpdateInitialAlpha(true);
  }
  return tween;
}

// A move along the children of a container (world positions), once.
TranslateTween* AddPathTween(engine::GameObject* object, const char* name, float seconds,
                             TweenEaseType ease) {
  // Only the manner of the move is set here, not the path: the container with the points has to be
  // given to the tween before it plays. World positions are used because the points belong to
  // another parent than the moving object.
  auto* tween = object->AddComponent<TranslateTween>();
  tween->TweenName = name;
  tween->go = object;
  TranslateSettings s;
  s.moveUsingSpline = true;
  s.localMove = false;
  s.translateDuration = seconds;
  s.leanTweenEase = ease;
  s.leanTweenLoop = once;
  s.translateLoopCount = 1;
  tween->SetSettings(s);
  return tween;
}

// A faded group that lets taps through.
engine::CanvasGroup* Faded(engine::GameObject* object) {
  // The group stays active at alpha 0, so its contents are still laid out; turning off raycasts is
  // what keeps the invisible group from catching taps.
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  group->blocksRaycasts = false;
  return group;
}

// Shared by HangPanel and by the on-screen correction in MakeGoalDescription, which takes half of
// it to find the panel's left edge.
constexpr float kDescriptionWidth = 600;
constexpr Vector2 kTip{64, 40};

// The point under a goal box of that height, then the panel whose text sizes it, hung from the
// point's foot: {the hanger, its layout, the panel, its layout, the text}.
struct HungPanel {
  // Plain pointers to objects already placed in the scene; the struct only carries them from
  // HangPanel to the caller and owns nothing.
  engine::GameObject* hanger;
  engine::VerticalLayoutGroup* hangerLayout;
  engine::GameObject* panel;
  engine::VerticalLayoutGroup* panelLayout;
  engine::Text* text;
};
// Places the point and the panel downward from the box, with small overlaps that hide the seams.
// For a centre y of 960 and a height of 106 the box ends at 907; tipY is 960 - 53 - 20 + 4 = 891,
// so the point reaches up to 911, 4 inside the box. The panel's top is 891 - 20 + 3 = 874, which
// is 3 above the point's foot at 871.
HungPanel HangPanel(engine::GameObject* holder, Vector2 at, float boxHeight, const std::string& text) {
  const float tipY = at.y - boxHeight / 2 - kTip.y / 2 + 4;
  Kit::Picture("Tip", holder, {at.x, tipY}, kTip, "tip_up", UiStyle::kWhite)->preserveAspect = false;
  const float top = tipY - kTip.y / 2 + 3;  // the panel covers the point's open side
  HungPanel parts{};
  parts.hanger = Kit::Rect("Hanger", holder, {at.x, top - 60}, {kDescriptionWidth, 120});
  // The pivot goes to the top edge so that the hanger grows downward and its top stays at the
  // point. Moving the pivot alone would shift the rectangle down by half its height, so 60, half
  // of 120, is added back to the position.
  engine::Transform& h = parts.hanger->transform();
  h.SetPivot({0.5f, 1.f});
  h.SetAnchoredPosition(h.anchoredPosition() + Vector2{0, 60});
  parts.hangerLayout = parts.hanger->AddComponent<engine::VerticalLayoutGroup>();
  parts.hangerLayout->childAlignment = TextAnchor::UpperCenter;
  parts.hangerLayout->childForceExpandWidth = parts.hangerLayout->childForceExpandHeight = false;
  parts.hangerLayout->childControlWidth = false;
  // Height follows the content while the width stays at kDescriptionWidth, since the layout groups
  // are told not to control it.
  parts.hanger->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::Image* panel =
      Kit::Panel("Box", parts.hanger, {at.x, top - 60}, {kDescriptionWidth, 120}, Kit::PanelKind::Panel);
  parts.panel = panel->gameObject();
  parts.panelLayout = parts.panel->AddComponent<engine::VerticalLayoutGroup>();
  // The two side paddings of 30 match the 60 taken off the label's width below; change them
  // together or the text will no longer fit between them.
  parts.panelLayout->padding = {30, 30, 32, 34};
  parts.panelLayout->childAlignment = TextAnchor::MiddleCenter;
  parts.panelLayout->childForceExpandWidth = parts.panelLayout->childForceExpandHeight = false;
  parts.panelLayout->childControlWidth = false;
  parts.text = Kit::Label("Text", parts.panel, {at.x, top - 60}, kDescriptionWidth - 60, Role::Body, text,
                          UiStyle::kInk, TextAnchor::MiddleCenter, 3);
  // The panel grows with its text, so the text keeps its size.
  parts.text->enableAutoSizing = false;
  return parts;
}

// Makes the points in path order as children, all on the same spot. The path has no shape until
// they are moved apart, and moving the container moves all its points together.
engine::GameObject* PathContainer(const std::string& name, engine::GameObject* parent, int points) {
  engine::GameObject* container = Kit::Rect(name, parent, {540, 960}, {10, 10});
  for (int i = 0; i < points; ++i) Kit::Rect("Point" + std::to_string(i), container, {540, 960}, {10, 10});
  return container;
}

}  // namespace

// Lays the box out from its left edge: badge, then the column of caption, count and bar, with the
// check mark at the right end. For a centre x of 190 and a size of 290 by 100, iconSize is 84,
// left is 45 and the badge's centre is at 95. The text starts at 147 and is 176 wide, so it ends
// at 323, 12 short of the box's right edge.
GoalBox* BoardLook::MakeGoalBox(const std::string& name, engine::GameObject* parent, Vector2 at,
                                Vector2 size) {
  engine::Image* panel = Kit::Panel(name, parent, at, size, Kit::PanelKind::Pill);
  engine::GameObject* box = panel->gameObject();
  box->AddComponent<GoalHelper>();
  auto* look = box->AddComponent<AnimatedGoalBox>();
  const float iconSize = size.y - 16;
  const float left = at.x - size.x / 2;
  const Vector2 iconAt{left + 8 + iconSize / 2, at.y};
  // The outline behind the badge, the badge (its mask) holding the growing fill and the picture.
  engine::GameObject* outline =
      Kit::Picture("Outline", box, iconAt, {iconSize + 8, iconSize + 8}, "circle", UiStyle::kGold)
          ->gameObject();
  engine::GameObject* mask =
      Kit::Picture("Badge", box, iconAt, {iconSize, iconSize}, "circle", UiStyle::kCream)->gameObject();
  engine::GameObject* fill = Kit::Picture("Fill", mask, iconAt, {iconSize, iconSize}, "circle")->gameObject();
  // Scaled to zero before the tweens are added below, because AddTween takes the start scale at
  // that moment.
  fill->transform().SetLocalScale({0, 0, 1});
  engine::Image* picture =
      Kit::Picture("Picture", mask, iconAt, {iconSize - 14, iconSize - 14}, "", UiStyle::kClear);
  (void)picture;
  // The badge and its outline are siblings, so a tween on one does not carry the other. The
  // outline therefore gets the same three motions with equal numbers, and a change to one must be
  // made to both. The fill and the picture are children of the badge and follow it without tweens
  // of their own.
  AddTween<ScaleTweenSO>(mask, "PlusOnePulse", ScaleTo(1.2f, 0.12f, easeOutQuad, true));
  AddTween<ScaleTweenSO>(mask, "DonePulse", ScaleTo(1.35f, 0.2f, easeOutBack, true));
  AddTween<RotateTweenSO>(mask, "TiltAndBack", TurnBy(14, 0.16f, easeOutQuad, true));
  AddTween<ScaleTweenSO>(fill, "FillScaleUp", ScaleTo(1.f, 0.35f, easeOutBack, false));
  AddTween<ScaleTweenSO>(fill, "FillScaleDown", ScaleTo(0.f, 0.3f, easeInBack, false));
  AddTween<ScaleTweenSO>(outline, "OutlinePlusOnePulse", ScaleTo(1.2f, 0.12f, easeOutQuad, true));
  AddTween<ScaleTweenSO>(outline, "OutlineDonePulse", ScaleTo(1.35f, 0.2f, easeOutBack, true));
  AddTween<RotateTweenSO>(outline, "OutlineTiltAndBack", TurnBy(14, 0.16f, easeOutQuad, true));
  look->goalMaskAndFillGO = mask;
  look->goalBoxOutline = outline;
  look->goalBoxPlusOneParticles = Kit::Burst("PlusOneSparkles", box, iconAt, Kit::BurstKind::Sparkle);
  look->goalBoxDoneParticles = Kit::Burst("DoneSparkles", box, iconAt, Kit::BurstKind::Sparkle);

  auto* goal = box->AddComponent<GoalBox>();
  goal->goalBgImage = panel;
  panel->raycastTarget = true;  // a tap on the box explains its goal
  // A child of the box and not of the badge, so it does not pulse or tilt with the badge. It is
  // made with a clear colour and shows nothing until that is changed.
  goal->goalImage = Kit::Picture("Icon", box, iconAt, {iconSize, iconSize}, "", UiStyle::kClear);
  const float textLeft = left + iconSize + 18;
  const float textWidth = size.x - iconSize - 30;
  const float captionH = Kit::LineHeight(Role::Caption), countH = Kit::LineHeight(Role::Number);
  const float top = at.y + (captionH + countH + 18) / 2;
  goal->caption = Kit::Label("Caption", box, {textLeft + textWidth / 2, top - captionH / 2}, textWidth,
                             Role::Caption, "", UiStyle::kOnDarkSoft, TextAnchor::MiddleLeft);
  goal->goalTextValue = Kit::Label("Text", box, {textLeft + textWidth / 2, top - captionH - countH / 2},
                                   textWidth, Role::Number, "", UiStyle::kOnDark, TextAnchor::MiddleLeft);
  // The progress bar under the count: the fill's right edge follows the slider's value.
  const Vector2 barAt{textLeft + (textWidth - 10) / 2, top - captionH - countH - 6};
  engine::Image* track = Kit::Panel("Bar", box, barAt, {textWidth - 10, 14}, Kit::PanelKind::Track);
  engine::Image* barFill =
      Kit::Panel("Fill", track->gameObject(), barAt, {textWidth - 10, 14}, Kit::PanelKind::Fill);
  // Both anchors start on the track's left edge with full height and no extra size, so the fill
  // has zero width. The slider then moves the right anchor: at half its range the fill covers half
  // the track. A size other than zero would make the fill stick out past the value.
  engine::Transform& f = barFill->gameObject()->transform();
  f.SetAnchorMin({0, 0});
  f.SetAnchorMax({0, 1});
  f.SetSizeDelta({0, 0});
  f.SetAnchoredPosition({0, 0});
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->fillRect = barFill->gameObject();
  // The slider only displays progress, so the player must not be able to drag it.
  slider->SetInteractable(false);
  goal->goalSlider = slider;
  // Its centre is 48 in from the right edge and it is 64 wide, which leaves a margin of 16.
  engine::Image* check = Kit::Picture("Check", box, {at.x + size.x / 2 - 48, at.y}, {64, 64}, "check");
  check->gameObject()->SetActive(false);
  goal->checkMark = check->gameObject();
  return goal;
}

GoalDescriptionBox* BoardLook::MakeGoalDescription(engine::GameObject* canvas, GoalManager* goals) {
  // The score goal's own description hangs under its box.
  Vector2 scoreBoxAt{190, 1572}, scoreBoxSize{290, 100};
  // Uses the real box where there is one, so the goal boxes have to be built and placed before
  // this call. With no manager, or a score box that is not a GoalBox, the default place and size
  // above are kept.
  if (auto* scoreBox = goals ? dynamic_cast<GoalBox*>(goals->scoreGoalBox.get()) : nullptr) {
    scoreBoxAt = Kit::CentreOf(scoreBox->gameObject());
    scoreBoxSize = scoreBox->transform().sizeDelta();
  }
  // Must come before the look-up of the score goal's text further down, which reads what is loaded
  // here. If the text asset is absent an empty string is passed instead.
  if (goals) goals->SetGoalDescriptions(platform::Assets::LoadText("GoalDescriptions").value_or(""));
  engine::GameObject* root = Kit::Rect("GoalDescription", canvas, {540, 960}, {1080, 1920});
  auto* description = root->AddComponent<GoalDescriptionBox>();
  // Under both popups, over everything else: the next tap anywhere puts them away.
  engine::Image* closer = Kit::FullScreen("Closer", root, UiStyle::kClear);
  auto* close = closer->gameObject()->AddComponent<engine::Button>();
  engine::Ref<GoalDescriptionBox> ref(description);
  // The listener holds a Ref and asks it at the moment of the tap, so a description box that has
  // been destroyed by then is skipped.
  close->onClick.AddPersistentListener([ref] {
    if (GoalDescriptionBox* d = ref.get()) d->CloseDescription();
  });
  // While active it covers the whole screen with a button, so it must stay off until a description
  // is open or it would catch the taps meant for the board.
  closer->gameObject()->SetActive(false);
  description->goalDescriptionCloser = closer->gameObject();

  // The goal's popup: its holder sits on the tapped box, the panel hangs under it.
  engine::GameObject* main = Kit::Rect("Description", root, {540, 960}, {10, 10});
  description->mainBox = main;
  description->goalDescriptionCanvasGroup = Faded(main);
  // Built around the holder's own centre, so moving the holder to a box brings the point and panel
  // along. The point's middle sits 69 below the holder and the panel's top 86 below it, which
  // suits boxes about 106 high.
  const HungPanel goal = HangPanel(main, {540, 960}, 106, "");
  description->parentTransform = goal.hanger;
  description->parentLayout = goal.hangerLayout;
  description->boxTransform = goal.panel;
  description->boxLayoutGroup = goal.panelLayout;
  description->goalDescriptionText = goal.text;

  // The score goal's own, under its box; its text is the score goal's description.
  engine::GameObject* score = Kit::Rect("ScoreDescription", root, scoreBoxAt, {10, 10});
  description->scoreDescriptionCanvasGroup = Faded(score);
  std::string scoreText;
  if (goals) {
    // A lookup with find does not add an entry when the score goal has no description; the panel
    // is then built with empty text.
    auto it = goals->goalDescriptions.find(SCORE);
    if (it != goals->goalDescriptions.end()) scoreText = it->second;
  }
  const HungPanel scorePanel = HangPanel(score, scoreBoxAt, scoreBoxSize.y, scoreText);
  // Kept on screen once, as its box never moves.
  const float left = scoreBoxAt.x - kDescriptionWidth / 2;
  // Only the hanger is shifted, so the point keeps aiming at the middle of the box. For a box at x
  // 190 the panel would start at 190 - 300 = -110, and the shift of 126 puts its left edge at 16.
  if (left < 16) {
    engine::Transform& h = scorePanel.hanger->transform();
    h.SetAnchoredPosition(h.anchoredPosition() + Vector2{16 - left, 0});
  }
  if (goals) goals->goalDescription = description;
  return description;
}

// The ScorePopups component lives on the managers object while its visuals hang on the canvas.
// Three popups are built alike on the same spot, so one can still be fading while another starts.
ScorePopups* BoardLook::MakeScorePopups(engine::GameObject* canvas, engine::GameObject* managers,
                                        ScoreManager* score) {
  auto* popups = managers->AddComponent<ScorePopups>();
  const Vector2 rest{540, 990};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* root = Kit::Rect("ScorePopup" + std::to_string(i), canvas, rest, {600, 200});
    // The notice: its own box and text, faded out at rest.
    engine::Image* box = Kit::Panel("Box", root, rest, {560, 130}, Kit::PanelKind::Dark);
    auto* boxGroup = box->gameObject()->AddComponent<engine::CanvasGroup>();
    boxGroup->alpha = 0.f;
    boxGroup->blocksRaycasts = false;
    engine::Text* noticeText =
        Kit::Label("Text", box->gameObject(), rest, 540, Role::Heading, "", UiStyle::kOnDark);
    // The number: a circle that grows and fades behind points that grow, rise, shrink and fade.
    engine::GameObject* lookObject = Kit::Rect("Look", root, rest, {400, 200});
    auto* look = lookObject->AddComponent<AnimatedPopupScore>();
    engine::Image* circle = Kit::Picture("Circle", lookObject, rest, {180, 180}, "circle", UiStyle::kGold);
    engine::GameObject* c = circle->gameObject();
    c->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    // Zero scale before the tweens are added, so that the circle is invisible at rest and its
    // growth starts from nothing.
    c->transform().SetLocalScale({0, 0, 1});
    // The growth runs from 0 to 0.3 s and the fade from 0.1 to 0.45 s, so the circle is already
    // thinning while it still grows.
    look->CircleScaleUp = AddTween<ScaleTweenSO>(c, "CircleScaleUp", ScaleTo(1.5f, 0.3f, easeOutQuad, false));
    look->CircleAlphaOut = AddTween<AlphaTween>(c, "CircleAlphaOut", FadeTo(0.f, 0.35f, 0.1f));
    engine::Text* number = Kit::Label("Number", lookObject, rest, 560, Role::BigNumber, "", UiStyle::kGold);
    number->transform().SetSizeDelta({560, 150});  // room for the look's size of 90
    auto* outline = number->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = UiStyle::kNight;
    outline->effectDistance = {3, -3};
    engine::GameObject* n = number->gameObject();
    n->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    n->transform().SetLocalScale({0, 0, 1});
    // Counted from a common start, the number grows until 0.25 s, rises until 0.9 s, shrinks from
    // 0.7 to 1.0 s and fades from 0.75 to 1.1 s. Growing and shrinking act on the same object's
    // scale, so the shrink's delay must stay longer than the growth or the two would work against
    // each other.
    look->TextScaleUp = AddTween<ScaleTweenSO>(n, "TextScaleUp", ScaleTo(1.f, 0.25f, easeOutBack, false));
    auto* rise = n->AddComponent<XYTranslateTween>();
    rise->TweenName = "TextTranslateUp";
    auto riseSettings = std::make_shared<XYTranslateTweenSettings>();
    riseSettings->XYDirection = Tweenums::Up;
    riseSettings->XYTranslateMagnitude = 130;
    riseSettings->XYTranslateDuration = 0.9f;
    riseSettings->XYTranslateLoopCount = 1;
    riseSettings->LTTXYTranslate = easeOutQuad;
    riseSettings->LTLTXYTranslate = once;
    rise->xYTranslateSettings = riseSettings;
    rise->go = n;
    // Takes the start position, so the number must already be at its resting place and the
    // settings and object must be set.
    rise->UpdateInitialPosition(true);
    look->TextTranslateUp = rise;
    look->TextScaleDown =
        AddTween<ScaleTweenSO>(n, "TextScaleDown", ScaleTo(0.6f, 0.3f, easeInQuad, false, 0.7f));
    look->TextAlphaOut = AddTween<AlphaTween>(n, "TextAlphaOut", FadeTo(0.f, 0.35f, 0.75f));
    look->scoreText = number;
    auto* popup = root->AddComponent<Popup>();
    popup->popupText = noticeText;
    popup->popupCanvasGroup = boxGroup;
    popup->boxTransform = box->gameObject();
    popup->animatedPopupScore = look;
    popups->popupBox.emplace_back(popup);
  }
  // The stars from the cards to the score.
  for (int i = 0; i < 8; ++i) {
    // Made after the popups, so the stars fly over them. They wait inactive at the resting point
    // until used.
    engine::Image* star = Kit::Picture("Star" + std::to_string(i), canvas, rest, {56, 56}, "star");
    star->gameObject()->SetActive(false);
    popups->starParticles.emplace_back(star->gameObject()->AddComponent<ParticleWithTail>());
  }
  // Stays null without a score manager or its label, so users of scoreTarget have to allow for
  // that.
  popups->scoreTarget = score && score->scoreLabel ? score->scoreLabel->gameObject() : nullptr;
  // The high-score word: a dim panel with the word, and its stars.
  engine::Image* panel = Kit::FullScreen("HighScoreWord", canvas, UiStyle::kDim);
  // Neither the dim picture nor the group around it takes taps, so the board stays playable behind
  // the word.
  panel->raycastTarget = false;
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  popups->shine = Kit::Picture("Shine", panel->gameObject(), {540, 1000}, {900, 900}, "shine");
  engine::Text* word =
      Kit::Label("Word", panel->gameObject(), {540, 1000}, 1000, Role::Title, "", UiStyle::kGold);
  // Keeps the word on a single line, even when it is wider than the label.
  word->enableWordWrapping = false;
  auto* wordOutline = word->gameObject()->AddComponent<engine::Outline>();
  wordOutline->effectColor = UiStyle::kNight;
  wordOutline->effectDistance = {4, -4};
  for (int i = 0; i < 10; ++i) {
    engine::Image* star =
        Kit::Picture("Star" + std::to_string(i), panel->gameObject(), {540, 1000}, {110, 110}, "star");
    star->gameObject()->SetActive(false);
    popups->stars.emplace_back(star);
  }
  // Switched off only after its children are built; turning this one object on later shows the
  // shine and the word, while the stars keep their own off state.
  panel->gameObject()->SetActive(false);
  popups->hswAnimPanel = group;
  popups->wordText = word;
  popups->plainColor = UiStyle::kGold;
  // Links both ways: the popups take the boost colour from the score manager, and the manager gets
  // the popups as its presentation. Without a manager, boostColor keeps its default.
  if (score) {
    popups->boostColor = score->scoreBoostOnColor;
    score->presentation = popups;
  }
  return popups;
}

// Adds two one-shot particle systems under the box, which must not be null. Both wait for an
// explicit play, and with a rate of zero their particles come from the bursts alone.
void BoardLook::MakeCardPopEffects(LetterBox* box, Vector2 at) {
  engine::GameObject* parent = box->gameObject();
  // The ring first, so the smoke draws over it.
  engine::GameObject* ringObject = Kit::Rect("LightPulse", parent, at, {10, 10});
  auto* ring = ringObject->AddComponent<engine::ParticleSystem>();
  ring->main.playOnAwake = false;
  ring->main.loop = false;
  ring->main.duration = 0.2f;
  ring->main.maxParticles = 4;
  ring->main.startLifetime = {0.42f, 0.5f};
  ring->main.startSpeed = 0;
  ring->main.startSize = {110, 120};
  ring->main.startColor = {1.f, 0.93f, 0.6f, 0.95f};
  ring->rateOverTime = 0;
  // Two single rings, the second 0.08 s after the first. The longest lives 0.5 s, so all is gone
  // by 0.58 s, and the limit of 4 leaves room for a second play that overlaps the first.
  ring->bursts = {{0.f, 1}, {0.08f, 1}};
  ring->lifetime = {0.f, {1, 0.85f, 0.4f, 0}, 2.4f, 0};
  ringObject->AddComponent<engine::ParticleImage>()->texture = engine::Sprite::Load("light_ring");
  box->lightPulse = ring;

  engine::GameObject* smokeObject = Kit::Rect("Poof", parent, at, {10, 10});
  auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
  smoke->main.playOnAwake = false;
  smoke->main.loop = false;
  smoke->main.duration = 0.2f;
  smoke->main.maxParticles = 16;
  smoke->main.startLifetime = {0.45f, 0.7f};
  smoke->main.startSpeed = {140, 300};
  smoke->main.startSize = {46, 78};
  smoke->main.startRotation = {0, 360};
  smoke->main.startColor = {1.f, 0.98f, 0.93f, 0.9f};
  smoke->main.drag = 3.5f;
  smoke->main.gravity = {0, 60};
  smoke->rateOverTime = 0;
  // All ten puffs leave at once and the last is gone within 0.7 s. The limit of 16 must not fall
  // below this count, or the cloud would lose puffs.
  smoke->bursts = {{0.f, 10}};
  smoke->shape = {{60, 70}, 90, 360};
  smoke->lifetime = {0.25f, {1, 1, 1, 0}, 1.7f, {-90, 90}};
  smokeObject->AddComponent<engine::ParticleImage>()->texture = engine::Sprite::Load("puff");
  box->poof = smoke;
}

RowGoalDotsHolder* BoardLook::MakeRowGoalDots(engine::GameObject* parent, Vector2 at, int dots) {
  // Two columns beside the row, filled left to right and top down.
  constexpr float kDot = 34, kGap = 8, kPad = 12;
  // Rounds up so that an odd last dot gets its own line. Five dots give 3 lines and a tag of 100
  // by 142: 68 + 8 + 24 wide and 102 + 16 + 24 high.
  const int lines = (dots + 1) / 2;
  const Vector2 size{2 * kDot + kGap + 2 * kPad, lines * kDot + (lines - 1) * kGap + 2 * kPad};
  engine::GameObject* tag = Kit::Panel("Dots", parent, at, size, Kit::PanelKind::Dark)->gameObject();
  auto* holder = tag->AddComponent<RowGoalDotsHolder>();
  for (int i = 0; i < dots; ++i) {
    // The parity of i picks the column and i / 2 the line, counted from the top. In the five-dot
    // tag, dot 3 lies 21 to the right on the middle line (71 - 12 - 17 - 42 = 0), and dot 4 lies
    // 21 to the left and 42 below.
    const Vector2 place =
        at + Vector2{(i % 2 == 0 ? -1.f : 1.f) * (kDot + kGap) / 2,
                     size.y / 2 - kPad - kDot / 2 - static_cast<float>(i / 2) * (kDot + kGap)};
    engine::Image* socket = Kit::Picture("Dot" + std::to_string(i), tag, place, {kDot, kDot}, "goal_dot");
    // Without the picture the socket would be a plain shape in its default colour, so it gets a
    // dark tint, and the mark below gets gold, to keep the two apart.
    if (!socket->sprite()) socket->SetColor({0.12f, 0.16f, 0.36f, 0.9f});
    engine::Image* mark =
        Kit::Picture("Lit", socket->gameObject(), place, {kDot - 4, kDot - 4}, "goal_dot_lit");
    if (!mark->sprite()) mark->SetColor(UiStyle::kGold);
    // Mark and socket are hidden separately: showing a socket does not light it. The holder gets
    // only the sockets and reaches a mark as the socket's child.
    mark->gameObject()->SetActive(false);
    socket->gameObject()->SetActive(false);
    holder->dots.push_back(socket->gameObject());
  }
  return holder;
}

KeyScoreTracker* BoardLook::MakeKeyTracker(engine::GameObject* parent, Vector2 at) {
  engine::Image* panel = Kit::Panel("DailyKeys", parent, at, {640, 150}, Kit::PanelKind::Pill);
  engine::GameObject* holder = panel->gameObject();
  auto* tracker = holder->AddComponent<KeyScoreTracker>();
  tracker->solidKey = engine::Sprite::Load("key");
  tracker->outlineKey = engine::Sprite::Load("key_empty");
  for (int i = 0; i < KeyScoreTracker::kKeys; ++i) {
    // The 1.5 centres a row of four keys, at -225, -75, 75 and 225 from the middle. The outer keys
    // reach 285 on either side, inside the panel's half width of 320. Another number of keys needs
    // another offset here.
    const Vector2 keyAt{at.x + 150.f * (static_cast<float>(i) - 1.5f), at.y};
    // Not earned: the empty key, dimmed; the first one lights at the daily start.
    engine::Image* key = Kit::Picture("Key" + std::to_string(i), holder, keyAt, {120, 120}, "key_empty",
                                      {0.8f, 0.8f, 0.8f, 0.9f});
    if (i == 0) key->SetSprite(tracker->solidKey);
    tracker->keys[static_cast<std::size_t>(i)] = key;
  }
  holder->SetActive(false);  // shown in a daily challenge
  return tracker;
}

// Builds the notice, two locks, the shield, their paths and a tap blocker, and hands them to the
// ZodezazSequence that runs them. A null game is allowed: the sequence is still returned, but
// rowObject then yields null.
ZodezazSequence* BoardLook::MakeZodezazSequence(engine::GameObject* canvas, GameManager* game) {
  engine::GameObject* root = Kit::Rect("ZodezazSequence", canvas, {540, 960}, {1080, 1920});
  auto* sequence = root->AddComponent<ZodezazSequence>();
  // The notice typed above the row.
  engine::Text* notice = Kit::Label("Notice", root, {540, 1200}, 1000, Role::Title, "", UiStyle::kCoral);
  auto* noticeOutline = notice->gameObject()->AddComponent<engine::Outline>();
  noticeOutline->effectColor = UiStyle::kNight;
  noticeOutline->effectDistance = {4, -4};
  notice->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  AddTween<AlphaTween>(notice->gameObject(), "TextFadeOut", FadeTo(0.f, 0.3f, 0.35f));
  // Turns off the text component and not its object, so the object and its fade tween stay active.
  notice->SetEnabled(false);
  sequence->zodezazText = notice;
  sequence->zodezazTextString = "ZODEZAZ!";
  // The paths (four points each) and the pieces that travel them.
  engine::GameObject* flyPath = PathContainer("FlyLockTargets", root, 4);
  // Reads the offset from the sequence's own field, so the component has to exist before the path
  // is placed. The four points are children and shift with it.
  flyPath->transform().SetLocalPosition({sequence->flyLockTargetsPositionX, 0, 0});
  sequence->flyLockTargets = flyPath;
  sequence->shieldLockTargets = PathContainer("ShieldLockTargets", root, 4);
  engine::GameObject* shield = Kit::Picture("Shield", root, {540, 960}, {200, 200}, "shield")->gameObject();
  AddTween<ScaleTweenSO>(shield, "ShieldGrowIn", ScaleTo(1.f, 0.3f, easeOutBack, false));
  AddTween<ScaleTweenSO>(shield, "ShieldShrinkOut", ScaleTo(0.f, 0.25f, easeInBack, false));
  AddTween<ScaleTweenSO>(shield, "ShieldPulse", ScaleTo(1.15f, 0.12f, easeOutQuad, true));
  // Four passes of 0.05 s swing the shield 14 to the right and back twice in 0.2 s. The count must
  // be even for it to end where it began.
  auto* shake = shield->AddComponent<XYTranslateTween>();
  shake->TweenName = "ShieldShake";
  auto shakeSettings = std::make_shared<XYTranslateTweenSettings>();
  shakeSettings->XYDirection = Tweenums::Right;
  shakeSettings->XYTranslateMagnitude = 14;
  shakeSettings->XYTranslateDuration = 0.05f;
  shakeSettings->XYTranslateLoopCount = 4;
  shakeSettings->LTLTXYTranslate = pingPong;
  shake->xYTranslateSettings = shakeSettings;
  shake->go = shield;
  sequence->shieldGO = shield;
  engine::GameObject* shieldLock =
      Kit::Picture("ShieldLock", root, {540, 960}, {96, 96}, "lock")->gameObject();
  // Invisible from the start; the short fade-in reveals it. The fall and the spin both take 0.6 s,
  // so the lock stops turning as it lands.
  shieldLock->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  AddTween<AlphaTween>(shieldLock, "ShieldLockFadeIn", FadeTo(1.f, 0.1f));
  AddPathTween(shieldLock, "ShieldLockFall", 0.6f, easeInQuad);
  AddTween<RotateTweenSO>(shieldLock, "ShieldLockSpin", TurnBy(-300, 0.6f, easeOutQuad, false));
  sequence->shieldLockGO = shieldLock;
  engine::GameObject* flyLock = Kit::Picture("FlyLock", root, {540, 960}, {150, 150}, "lock")->gameObject();
  flyLock->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  // Flight, shrinking and turning share the length of 0.5 s and end together. The fade has no
  // delay, so it has to be started on its own near the end, or the lock would vanish within 0.12 s
  // of taking off.
  AddPathTween(flyLock, "FlyLockFlyToCard", 0.5f, easeInQuad);
  AddTween<ScaleTweenSO>(flyLock, "FlyLockShrinkIn", ScaleTo(0.45f, 0.5f, easeInQuad, false));
  AddTween<RotateTweenSO>(flyLock, "FlyLockRotate", TurnBy(45, 0.5f, easeOutQuad, false));
  AddTween<AlphaTween>(flyLock, "FlyLockFadeOut", FadeTo(0.f, 0.12f));
  sequence->flyLockGO = flyLock;
  sequence->shieldLockBurstParticles = Kit::Burst("ShieldBurst", root, {540, 960}, Kit::BurstKind::Sparkle);
  // Made last so that it lies over the other pieces under this root, and left off because it
  // covers the whole screen.
  engine::Image* blocker = Kit::FullScreen("ClickBlocker", root, UiStyle::kClear);
  blocker->gameObject()->SetActive(false);
  sequence->clickBlockerGO = blocker->gameObject();
  sequence->sound1 = AudioSettings("zodezazLockSlam", 0.8f, 0, false, "");
  sequence->sound2 = AudioSettings("lockBounce", 0.8f, 0, false, "");
  sequence->sound3 = AudioSettings("zodezazShieldHum", 0.7f, 0, false, "");
  sequence->sound4 = AudioSettings("zodezazSlide", 0.6f, 0, false, "");
  sequence->sound5 = AudioSettings("zodezazBuzz", 0.8f, 0, false, "");
  engine::Ref<GameManager> gm(game);
  // Finds a row's object by its zero-based number at the time of the call. A game that is gone, a
  // number out of range or an empty row all give null, so the caller must check the result.
  sequence->rowObject = [gm](int rowNum) -> engine::GameObject* {
    const GameManager* g = gm.get();
    if (!g || rowNum < 0 || rowNum >= static_cast<int>(g->gameRows.size())) return nullptr;
    const GameRow* row = g->gameRows[static_cast<std::size_t>(rowNum)].get();
    return row ? row->gameObject() : nullptr;
  };
  if (game) game->animatedZodezaz = sequence;
  return sequence;
}

ZodezazLockPopup* BoardLook::MakeZodezazTip(engine::GameObject* canvas) {
  engine::GameObject* root = Kit::Rect("ZodezazTip", canvas, {540, 960}, {1080, 1920});
  auto* tip = root->AddComponent<ZodezazLockPopup>();
  // Made before the dialog so that it dims the board but not the dialog itself.
  engine::Image* grey = Kit::FullScreen("GreyBack", root, UiStyle::kDim);
  tip->greyBack = grey->gameObject();
  Kit::DialogParts dialog = Kit::Dialog("DialogBox", root, {540, 1000}, {900, 700}, "ZODEZAZ!");
  Kit::Picture("Lock", dialog.body, {540, 1110}, {150, 150}, "lock");
  Kit::Label("Message", dialog.body, {540, 930}, 800, Role::Body,
             "Breaking a word locks one of your cards. Make a new word in its row to unlock it.",
             UiStyle::kInk, TextAnchor::MiddleCenter, 3);
  engine::Button* gotIt =
      Kit::MakeButton("GotItButton", dialog.body, {540, 760}, {400, 130}, Kit::ButtonKind::Primary, "GOT IT");
  engine::Ref<ZodezazLockPopup> ref(tip);
  // Holds a Ref and not the bare pointer, so a tap after the tip has been destroyed does nothing.
  gotIt->onClick.AddPersistentListener([ref] {
    if (ZodezazLockPopup* t = ref.get()) t->Close();
  });
  tip->dialogBox = dialog.root;
  // The dimmer, the dialog and the root are switched off one by one, so turning on the root alone
  // shows nothing; the other two must be turned on as well.
  grey->gameObject()->SetActive(false);
  dialog.root->SetActive(false);
  root->SetActive(false);
  return tip;
}

}  // namespace game
