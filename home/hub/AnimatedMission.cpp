/*
 * Builds and plays the mission widget's card animations: a reward card and a goal card that grow
 * in and fly to the bar, and a completed reward that moves to the middle, waits for a tap and
 * flies to a target. Build creates the objects and adds their tweens in a fixed order; SetUp later
 * finds the tweens by that order, so the two must change together. The sequences chain through
 * coroutines and tween callbacks, which hold a Ref and check it because the component may be gone
 * by then. Progress is reported through events.
 */
#include "home/hub/AnimatedMission.h"

#include <memory>

#include "app/economy/MissionManager.h"
#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "home/hub/MissionHolder.h"
#include "home/hub/SceneTweens.h"
#include "home/hub/SequenceParts.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTween.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// Canvas units: the cards grow in above the widget's bar, the completed reward rests in the
// middle of the screen.
constexpr engine::Vector2 kCardsAt{540, 1180};
constexpr engine::Vector2 kCompleteAt{540, 1300};
constexpr engine::Vector2 kCardSize{300, 340};
// The widget rises above the dimmed background while the completed reward leaves it.
constexpr int kRaisedSortingOrder = 1;

// A null tween makes this do nothing, and then neither callback runs. Callers whose chain must go
// on without the tween test for it and call the next step themselves.
void PlayOnce(TweenBase* tween, std::function<void()> onStart = nullptr,
              std::function<void()> onComplete = nullptr) {
  if (!tween) return;
  // An empty action still replaces an interrupted play's.
  tween->Play(SequenceParts::OrNothing(std::move(onStart)), SequenceParts::OrNothing(std::move(onComplete)),
              false);
}

// The object's own image counts first, so a card's icon sits at index 1. With fewer than two
// images the result is null, and the callers then change nothing or fall back to the object
// itself.
engine::Image* SecondImage(engine::GameObject* object) {
  if (!object) return nullptr;
  std::vector<engine::Image*> images = object->GetComponentsInChildren<engine::Image>(true);
  return images.size() > 1 ? images[1] : nullptr;
}

// A path's points: the start, a bend and the end twice, so the last two can be moved together.
engine::GameObject* Path(const char* name, engine::GameObject* parent,
                         std::initializer_list<engine::Vector2> points) {
  // The container is placed at the first point, so the list must not be empty. The points become
  // children named P0, P1 and so on, in path order.
  engine::GameObject* container = Kit::Rect(name, parent, points.begin()[0], {10, 10});
  int i = 0;
  for (engine::Vector2 p : points) Kit::Rect("P" + std::to_string(i++), container, p, {10, 10});
  return container;
}

engine::ParticleSystem* Sparkles(const char* name, engine::GameObject* parent, engine::Vector2 at,
                                 float spread, bool trail) {
  engine::ParticleSystem* p = Kit::Burst(name, parent, at, Kit::BurstKind::Sparkle);
  p->shape.box = {spread, spread};
  if (trail) {
    // A steady glitter round the reward while it waits for the tap.
    p->main.loop = true;
    p->main.duration = 1.f;
    p->main.maxParticles = 60;
    // With the bursts gone the loop gives only the steady rate, 26 particles a second, with at
    // most 60 alive.
    p->bursts.clear();
    p->rateOverTime = 26;
    p->main.startSpeed = {60, 220};
  }
  return p;
}

std::shared_ptr<ScaleTweenSettings> Pulse(float to, float seconds) {
  return SceneTweens::Scale(to, to, seconds, easeOutQuad, true);
}

}  // namespace

// The handlers are swapped out before they run, so each is called once. One that registers again
// during the call lands in the emptied list and waits for the next Invoke; empty ones are skipped.
void OnceEvent::Invoke() {
  std::vector<std::function<void()>> now;
  now.swap(handlers_);
  for (auto& handler : now)
    if (handler) handler();
}

// The holder, heart icon and play button may be null: what is built on them is left out, and the
// paths use fixed bar points instead. Creation order is also draw order, so the dim comes first,
// then the cards, and the tap overlay last among the cards' children.
AnimatedMission* AnimatedMission::Build(engine::GameObject* canvas, MissionHolder* holder,
                                        engine::GameObject* heartIcon, engine::GameObject* playButton) {
  engine::GameObject* root = Kit::Rect("MissionAnimation", canvas, {540, 960}, {1080, 1920});
  auto* anim = root->AddComponent<AnimatedMission>();
  anim->missionHolder = holder;

  // The dim behind the completed reward, with its two texts.
  engine::Image* bg = Kit::FullScreen("Background", root, UiStyle::kDim);
  // The dim takes no taps itself; the tap overlay built at the end catches them.
  bg->raycastTarget = false;
  engine::GameObject* bgObject = bg->gameObject();
  // Alpha multiplies down the hierarchy, so at 0 this group hides the dim and both texts. Of the
  // two fades added next, SetUp takes index 0 as the fade in and index 1 as the fade out.
  SceneTweens::Group(bgObject, 0);
  SceneTweens::Add<AlphaTween>(bgObject, "fade in", SceneTweens::Fade(1, 0.3f));
  SceneTweens::Add<AlphaTween>(bgObject, "fade out", SceneTweens::Fade(0, 0.3f));
  anim->bgGO = bgObject;
  // SetUp finds the texts by position: this must stay the background's first child, with the top
  // text as its child 0 and the bottom text as its child 1.
  engine::GameObject* texts = Kit::Rect("Texts", bgObject, {540, 960}, {1080, 1920});
  engine::Text* top =
      Kit::Label("Top", texts, {540, 1580}, 900, Role::Title, "MISSION COMPLETE!", UiStyle::kGold);
  // Scale 0 keeps the heading unseen, even with the dim showing, until its grow tween plays.
  top->transform().SetLocalScale({0, 0, 1});
  SceneTweens::Add<ScaleTweenSO>(top->gameObject(), "grow in",
                                 SceneTweens::Scale(1, 1, 0.35f, easeOutBack, false));
  engine::Text* bottom =
      Kit::Label("Bottom", texts, {540, 700}, 900, Role::Body, "Tap to collect", UiStyle::kOnDark);
  SceneTweens::Group(bottom->gameObject(), 0);
  SceneTweens::Add<AlphaTween>(bottom->gameObject(), "in", SceneTweens::Fade(1, 0.3f));
  SceneTweens::Add<AlphaTween>(bottom->gameObject(), "out", SceneTweens::Fade(0, 0.2f));

  // These centres only give the paths a first shape. FixPaths moves the bar ends again once a
  // frame's layout has run.
  const engine::Vector2 barGoal =
      holder && holder->goalIcon ? Kit::CentreOf(holder->goalIcon->gameObject()) : engine::Vector2{185, 920};
  const engine::Vector2 barReward = holder && holder->rewardIcon
                                        ? Kit::CentreOf(holder->rewardIcon->gameObject())
                                        : engine::Vector2{895, 945};
  engine::GameObject* cards = Kit::Rect("Cards", root, {540, 960}, {1080, 1920});
  // The cards stand side by side: centres at 370 and 710 with a width of 300 cover 220..520 and
  // 560..860, which leaves a gap of 40.
  const engine::Vector2 goalAt{kCardsAt.x - 170, kCardsAt.y};
  const engine::Vector2 rewardAt{kCardsAt.x + 170, kCardsAt.y};
  anim->goalFlyTargets = Path("GoalPath", root, {goalAt, {300, 1120}, barGoal, barGoal});
  anim->rewardFlyTargets = Path("RewardPath", root, {rewardAt, {840, 1130}, barReward, barReward});
  // This path runs the other way, from the bar to the middle, so FixPaths moves its first point
  // and leaves the doubled end alone.
  anim->rewardCompleteFlyTargets =
      Path("RewardCompletePath", root, {barReward, {860, 1180}, kCompleteAt, kCompleteAt});

  auto card = [&](const char* name, engine::Vector2 at, const std::string& icon) {
    // The card and its icon: the icon is the second picture under the card, counting its own.
    engine::GameObject* object = Kit::Panel(name, cards, at, kCardSize, Kit::PanelKind::Panel)->gameObject();
    // A card is hidden twice, by alpha 0 here and by scale 0 below. A sequence has to set the
    // alpha to 1 and also play a scale tween, or the card stays unseen.
    SceneTweens::Group(object, 0);
    Kit::Picture("Icon", object, at + engine::Vector2{0, 30}, {190, 190}, icon);
    object->transform().SetLocalScale({0, 0, 1});
    return object;
  };
  engine::GameObject* goal = card("GoalCard", goalAt, "SCOREGoal");
  engine::Text* count =
      Kit::Label("Count", goal, goalAt + engine::Vector2{0, -110}, 260, Role::Number, "+1", UiStyle::kInk);
  // The number has its own group so that it can fade during the flight while the card stays
  // visible.
  SceneTweens::Group(count->gameObject(), 1);
  SceneTweens::Add<AlphaTween>(count->gameObject(), "fade out", SceneTweens::Fade(0, 0.2f));
  anim->goalProgressCount = count;
  SceneTweens::Add<ScaleTweenSO>(goal, "grow in", SceneTweens::Scale(1, 1, 0.35f, easeOutBack, false));
  // This lasts 0.6 seconds like the flight and starts with it, so the card reaches the bar at 0.45
  // of its size, 300 units shrinking to 135.
  SceneTweens::Add<ScaleTweenSO>(goal, "scale up-down",
                                 SceneTweens::Scale(0.45f, 0.45f, 0.6f, easeInBack, false));
  SceneTweens::AddPath(goal, "fly to bar", 0.6f, easeInOutQuad)->SetSplineTargets(anim->goalFlyTargets.get());
  SceneTweens::Add<AlphaTween>(goal, "fade out", SceneTweens::Fade(0, 0.15f));
  anim->goalGO = goal;

  engine::GameObject* reward = card("RewardCard", rewardAt, "undo");
  engine::GameObject* badge =
      Kit::Panel("Badge", reward, rewardAt + engine::Vector2{0, -115}, {200, 70}, Kit::PanelKind::Pill)
          ->gameObject();
  SceneTweens::Group(badge, 1);
  SceneTweens::Add<AlphaTween>(badge, "fade out", SceneTweens::Fade(0, 0.2f));
  // The label must be a direct child of the badge: the toggle and the fade reach the badge's group
  // as this label's parent.
  anim->rewardExpireTime =
      Kit::Label("Amount", badge, rewardAt + engine::Vector2{0, -115}, 190, Role::Number, "", UiStyle::kInk);
  // Scale(reward_, n) counts these in the order they are added: 0 grow in, 1 shrink on the way to
  // the bar, 2 grow on the way to the middle, 3 squash, 4 shrink on the way to the target. A tween
  // inserted between them shifts the later numbers.
  SceneTweens::Add<ScaleTweenSO>(reward, "grow in", SceneTweens::Scale(1, 1, 0.35f, easeOutBack, false));
  SceneTweens::Add<ScaleTweenSO>(reward, "scale up-down",
                                 SceneTweens::Scale(0.4f, 0.4f, 0.6f, easeInBack, false));
  SceneTweens::Add<ScaleTweenSO>(reward, "complete scale up",
                                 SceneTweens::Scale(1.3f, 1.3f, 0.5f, easeOutBack, false));
  // Coming after 1.3 by 1.3, a scale of 1.45 by 1.05 makes the card wider and flatter for a
  // moment.
  SceneTweens::Add<ScaleTweenSO>(reward, "complete squash",
                                 SceneTweens::Scale(1.45f, 1.05f, 0.12f, easeOutQuad, true));
  SceneTweens::Add<ScaleTweenSO>(reward, "complete scale down",
                                 SceneTweens::Scale(0.3f, 0.3f, 0.55f, easeInQuad, false));
  // The two path tweens are told apart by order as well: moves[0] goes to the bar, moves[1] to the
  // middle.
  SceneTweens::AddPath(reward, "fly to bar", 0.6f, easeInOutQuad)
      ->SetSplineTargets(anim->rewardFlyTargets.get());
  SceneTweens::AddPath(reward, "fly to centre", 0.5f, easeOutQuad)
      ->SetSplineTargets(anim->rewardCompleteFlyTargets.get());
  SceneTweens::Add<AlphaTween>(reward, "fade out", SceneTweens::Fade(0, 0.15f));
  auto to = std::make_shared<TranslateToTweenSettings>();
  to->Duration = 0.55f;
  to->EaseType = easeInQuad;
  // The end is a world position, because the target is an object elsewhere on the screen that
  // SetCompletedRewardTarget supplies later.
  to->EndVectorPositionType = Tweenums::World;
  SceneTweens::Add<TranslateToTween>(reward, "to target", to);
  anim->rewardGO = reward;

  // The widget's own icons: each fades as a group and pulses when a card lands on it.
  auto barIcon = [](engine::Image* icon) -> engine::GameObject* {
    // Without an icon the bar object stays null, and the sequences then skip its pulse and fade.
    if (!icon) return nullptr;
    engine::GameObject* object = icon->gameObject();
    SceneTweens::Group(object, 1);
    SceneTweens::Add<ScaleTweenSO>(object, "pulse", Pulse(1.25f, 0.14f));
    SceneTweens::Add<AlphaTween>(object, "fade out", SceneTweens::Fade(0, 0.2f));
    return object;
  };
  if (holder) {
    anim->barGoalGO = barIcon(holder->goalIcon.get());
    anim->barRewardGO = barIcon(holder->rewardIcon.get());
    if (holder->rewardExpireText)
      anim->barRewardExpireCG = SceneTweens::Group(holder->rewardExpireText->gameObject(), 1);
    // Its own canvas, so it can rise above the dim while the reward leaves it.
    // Until then it draws and takes taps in its place among the home's objects.
    auto* widgetCanvas = holder->gameObject()->AddComponent<engine::Canvas>();
    // A nested canvas that does not override sorting opens no layer of its own in the UI walk, so
    // the widget keeps its place until SetMissionHolderSortingOrder turns the override on.
    widgetCanvas->overrideSorting = false;
    widgetCanvas->sortingOrder = 0;
    anim->holderCanvas_ = widgetCanvas;
    anim->holderGroup_ = SceneTweens::Group(holder->gameObject(), 1);
    anim->holderGroup_->blocksRaycasts = true;
  }
  // The bar objects are the icons themselves, so their own position is the target and not that of
  // an image below them.
  anim->useChildIconAsTarget = false;
  if (heartIcon) {
    anim->headerHeartGO = heartIcon;
    anim->heartIconRT = &heartIcon->transform();
    SceneTweens::Add<ScaleTweenSO>(heartIcon, "pulse", Pulse(1.35f, 0.16f));
  }
  if (playButton) {
    anim->playButtonGO = playButton;
    anim->playButtonRT = &playButton->transform();
    SceneTweens::Add<ScaleTweenSO>(playButton, "pulse", Pulse(1.08f, 0.16f));
  }

  anim->barGoalParticles = Sparkles("BarGoalParticles", cards, barGoal, 60, false);
  anim->barRewardParticles = Sparkles("BarRewardParticles", cards, barReward, 60, false);
  anim->goalParticles = Sparkles("GoalParticles", cards, goalAt, 200, false);
  anim->rewardParticles = Sparkles("RewardParticles", cards, rewardAt, 200, false);
  anim->rewardCompleteParticles = Sparkles("RewardCompleteParticles", cards, kCompleteAt, 260, true);

  // As the last child of the cards it lies over them and catches taps across the screen. While it
  // has no listener it only holds input back from what is behind it.
  engine::Image* overlay = Kit::FullScreen("TapOverlay", cards, UiStyle::kClear);
  overlay->raycastTarget = true;
  anim->tapOverlay = overlay->gameObject()->AddComponent<engine::Button>();
  // Starts inactive, so the home keeps its taps until a sequence turns the overlay on.
  overlay->gameObject()->SetActive(false);
  return anim;
}

// A null card gives empty lists and null tweens. Readers must therefore check the length of moves
// before indexing, and use Scale for the scales.
AnimatedMission::CardTweens AnimatedMission::FindCardTweens(engine::GameObject* card) {
  CardTweens out;
  if (!card) return out;
  for (ScaleTweenSO* s : card->GetComponents<ScaleTweenSO>()) out.scales.emplace_back(s);
  for (TranslateTween* t : card->GetComponents<TranslateTween>()) out.moves.emplace_back(t);
  out.fade = SequenceParts::Nth<AlphaTween>(card, 0);
  out.toTarget = SequenceParts::Nth<TranslateToTween>(card, 0);
  return out;
}

AnimatedMission::BarTweens AnimatedMission::FindBarTweens(engine::GameObject* bar) {
  BarTweens out;
  out.pulse = SequenceParts::Nth<ScaleTweenSO>(bar, 0);
  out.fade = SequenceParts::Nth<AlphaTween>(bar, 0);
  return out;
}

// An index past the end gives null, which PlayOnce ignores: a card without that tween skips the
// step.
ScaleTweenSO* AnimatedMission::Scale(const CardTweens& card, std::size_t n) {
  return n < card.scales.size() ? card.scales[n].get() : nullptr;
}

void AnimatedMission::Start() { SetUp(); }

// Runs its body once. With missions off it returns without setting setUp_, so a later call can
// still do the work; the sequences call it first for that reason. It must come before a card is
// moved or scaled, because it records the resting position, scale and pivot that later resets go
// back to.
void AnimatedMission::SetUp() {
  // The home starts the widget's settling in its own Start, which may come first.
  if (setUp_ || !MissionManager::missionsEnabled) return;
  goal_ = FindCardTweens(goalGO.get());
  reward_ = FindCardTweens(rewardGO.get());
  barGoal_ = FindBarTweens(barGoalGO.get());
  barReward_ = FindBarTweens(barRewardGO.get());
  heartPulse_ = SequenceParts::Nth<ScaleTweenSO>(headerHeartGO.get(), 0);
  playPulse_ = SequenceParts::Nth<ScaleTweenSO>(playButtonGO.get(), 0);
  bgIn_ = SequenceParts::Nth<AlphaTween>(bgGO.get(), 0);
  bgOut_ = SequenceParts::Nth<AlphaTween>(bgGO.get(), 1);
  if (engine::GameObject* bg = bgGO.get(); bg && bg->transform().childCount() > 0) {
    engine::Transform& texts = *bg->transform().GetChild(0);
    if (texts.childCount() > 0)
      topTextGrow_ = SequenceParts::Nth<ScaleTweenSO>(texts.GetChild(0)->gameObject(), 0);
    // Both children are checked for by count, so a background with fewer texts leaves these tweens
    // null and their steps are skipped.
    if (texts.childCount() > 1) {
      bottomText_ = texts.GetChild(1)->gameObject();
      bottomIn_ = SequenceParts::Nth<AlphaTween>(texts.GetChild(1)->gameObject(), 0);
      bottomOut_ = SequenceParts::Nth<AlphaTween>(texts.GetChild(1)->gameObject(), 1);
    }
  }
  if (engine::Text* count = goalProgressCount.get())
    countFade_ = SequenceParts::Nth<AlphaTween>(count->gameObject(), 0);
  if (engine::Text* amount = rewardExpireTime.get())
    if (engine::Transform* badge = amount->transform().parent())
      badgeFade_ = SequenceParts::Nth<AlphaTween>(badge->gameObject(), 0);
  if (engine::GameObject* reward = rewardGO.get()) {
    rewardGOInitialPivot = reward->transform().pivot();
    rewardGOInitialScale = reward->transform().localScale();
    // The cards are built hidden at scale 0; they rest at full size.
    if (rewardGOInitialScale.x == 0) rewardGOInitialScale = {1, 1, 1};
    rewardGOInitialPosition = reward->transform().position();
  }
  if (engine::GameObject* goal = goalGO.get()) goalGOInitialPosition = goal->transform().position();
  if (engine::Canvas* canvas = holderCanvas_.get()) {
    // Both values are kept because raising the widget changes both, and
    // ResetMissionHolderSortingOrder has to put both back.
    missionHolderInitialSortingOrder = canvas->sortingOrder;
    holderOverrideSorting_ = canvas->overrideSorting;
  }
  StartCoroutine(FixPaths());
  setUp_ = true;
}

// Flights to the bar get their last two points moved, as the end is stored twice; the reward's
// flight to the middle gets its first point moved. Cards without the tween are passed over.
engine::Routine AnimatedMission::FixPaths() {
  // The bar's place is only known once the frame's layout has run.
  co_await engine::WaitForEndOfFrame{};
  if (TranslateTween* fly = goal_.moves.empty() ? nullptr : goal_.moves[0].get())
    StartCoroutine(fly->SetLastTwoSplineTargetPositions(BarPosition(barGoalGO.get())));
  if (TranslateTween* fly = reward_.moves.empty() ? nullptr : reward_.moves[0].get())
    StartCoroutine(fly->SetLastTwoSplineTargetPositions(BarPosition(barRewardGO.get())));
  if (TranslateTween* fly = reward_.moves.size() > 1 ? reward_.moves[1].get() : nullptr)
    StartCoroutine(fly->SetFirstSplineTargetPosition(BarPosition(barRewardGO.get())));
}

// A null bar object gives the zero vector. When child icons are wanted but the object has no
// second image, its own position is used.
engine::Vector3 AnimatedMission::BarPosition(engine::GameObject* bar) const {
  if (!bar) return {};
  if (useChildIconAsTarget)
    if (engine::Image* icon = SecondImage(bar)) return icon->transform().position();
  return bar->transform().position();
}

void AnimatedMission::PlayParticles(const engine::Ref<engine::ParticleSystem>& particles) {
  if (engine::ParticleSystem* p = particles.get()) p->Play();
}

// Only the emission ends; sparks already out live on until they fade, so the glitter does not
// vanish at once.
void AnimatedMission::StopRewardCompleteParticles() {
  if (engine::ParticleSystem* p = rewardCompleteParticles.get())
    p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

// Tween callbacks call this without an instance, so it has to stay a static member. With no audio
// manager it does nothing.
void AnimatedMission::Sound(const char* clip, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, 1.f, delay, false, ""));
}

// Sets the groups below the object too. Alphas multiply, so a badge left at 0 by an earlier fade
// would stay hidden under a card set back to 1.
void AnimatedMission::SetGroupsAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  for (engine::CanvasGroup* group : object->GetComponentsInChildren<engine::CanvasGroup>(true))
    group->alpha = alpha;
}

// --- setters and toggles --------------------------------------------------------------------

void AnimatedMission::ActivateTapOverlay(bool on) {
  if (engine::Button* overlay = tapOverlay.get()) overlay->gameObject()->SetActive(on);
}

void AnimatedMission::ToggleBarRewardExpireCG(bool on) {
  if (engine::CanvasGroup* group = barRewardExpireCG.get()) group->alpha = on ? 1.f : 0.f;
}

// With an empty text nothing changes, for on as well as off. The amount must therefore be set
// before the badge is turned on, as AnimateNewMission does.
void AnimatedMission::ToggleRewardExpireTime(bool on) {
  engine::Text* amount = rewardExpireTime.get();
  engine::Transform* badge = amount ? amount->transform().parent() : nullptr;
  if (!badge || amount->text().empty()) return;
  if (auto* group = badge->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = on ? 1.f : 0.f;
}

void AnimatedMission::ToggleBarRewardGraphic(bool on) { SetGroupsAlpha(barRewardGO.get(), on ? 1.f : 0.f); }
void AnimatedMission::ToggleBarGoalGraphic(bool on) { SetGroupsAlpha(barGoalGO.get(), on ? 1.f : 0.f); }

void AnimatedMission::ToggleProgressCountText(bool on) {
  if (engine::Text* count = goalProgressCount.get())
    if (auto* group = count->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = on ? 1.f : 0.f;
}

void AnimatedMission::SetGoalProgressCount(int progress) {
  if (engine::Text* count = goalProgressCount.get()) count->SetText("+" + std::to_string(progress));
}

void AnimatedMission::SetGoalGOSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* icon = SecondImage(goalGO.get())) icon->SetSprite(std::move(sprite));
}

void AnimatedMission::SetRewardGOSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* icon = SecondImage(rewardGO.get())) icon->SetSprite(std::move(sprite));
}

// An id of -1 picks the heart, any other the play button. The choice is also remembered, because
// the landing after the tap pulses the same one. The result is null when that object was not given
// to Build.
engine::Transform* AnimatedMission::ReturnTranslateToTarget(int rewardItemId) {
  isRewardTargetHeart = rewardItemId == -1;
  return isRewardTargetHeart ? heartIconRT.get() : playButtonRT.get();
}

void AnimatedMission::SetCompletedRewardTarget(engine::Transform* target) {
  // The tween that receives the target is only found by SetUp, so setting it earlier would be
  // lost.
  SetUp();
  completedRewardTarget = target;
  if (TranslateToTween* to = reward_.toTarget.get()) to->SetTarget(target);
}

void AnimatedMission::SetCompletedRewardPositionToBar() {
  if (engine::GameObject* reward = rewardGO.get())
    reward->transform().SetPosition(BarPosition(barRewardGO.get()));
}

void AnimatedMission::SetMissionHolderSortingOrder(int order) {
  engine::Canvas* canvas = holderCanvas_.get();
  if (!canvas) return;
  // The override gives the widget a layer of its own, sorted by this number, which lifts it out of
  // the home's layer and over the dim.
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  // Raised over the tap overlay, it lets the taps through to it.
  if (engine::CanvasGroup* group = holderGroup_.get()) group->blocksRaycasts = false;
}

void AnimatedMission::ResetMissionHolderSortingOrder() {
  engine::Canvas* canvas = holderCanvas_.get();
  // A stored order of -1 counts as never recorded, and then there is nothing to go back to.
  if (missionHolderInitialSortingOrder == -1 || !canvas) return;
  canvas->sortingOrder = missionHolderInitialSortingOrder;
  canvas->overrideSorting = holderOverrideSorting_;
  if (engine::CanvasGroup* group = holderGroup_.get()) group->blocksRaycasts = true;
}

// A flight leaves the card at the bar, so the next run has to bring it back before it grows in.
void AnimatedMission::ResetGoalPosition() {
  if (engine::GameObject* goal = goalGO.get()) goal->transform().SetPosition(goalGOInitialPosition);
}

void AnimatedMission::ResetRewardPosition() {
  if (engine::GameObject* reward = rewardGO.get()) reward->transform().SetPosition(rewardGOInitialPosition);
}

void AnimatedMission::ResetRewardScale() {
  if (engine::GameObject* reward = rewardGO.get()) reward->transform().SetLocalScale(rewardGOInitialScale);
}

void AnimatedMission::SetupTapOverlay() {
  engine::Button* overlay = tapOverlay.get();
  if (!overlay) return;
  engine::Ref<AnimatedMission> self(this);
  // Old listeners go first, so calling this twice still makes one tap count once.
  overlay->onClick.RemoveAllListeners();
  overlay->onClick.AddListener([self] {
    if (AnimatedMission* anim = self.get()) anim->OnRewardCompleteTapped();
  });
}

// --- one-line players -----------------------------------------------------------------------

void AnimatedMission::PlayBgFadeIn() { PlayOnce(bgIn_.get()); }
void AnimatedMission::PlayBgFadeOut() { PlayOnce(bgOut_.get()); }

void AnimatedMission::PlayGoalGrowIn() {
  PlayOnce(Scale(goal_, 0));
  Sound("WinkPlop");
}

void AnimatedMission::PlayRewardGrowIn() {
  PlayOnce(Scale(reward_, 0));
  Sound("WinkPlop");
}

// An empty list is turned into null here, because indexing it would be undefined; PlayOnce then
// skips the step.
void AnimatedMission::PlayGoalFlyToBar() { PlayOnce(goal_.moves.empty() ? nullptr : goal_.moves[0].get()); }
void AnimatedMission::PlayRewardFlyToBar() {
  PlayOnce(reward_.moves.empty() ? nullptr : reward_.moves[0].get());
}
void AnimatedMission::PlayGoalScaleUpDown() { PlayOnce(Scale(goal_, 1)); }
void AnimatedMission::PlayRewardScaleUpDown() { PlayOnce(Scale(reward_, 1)); }
void AnimatedMission::PlayGoalFadeOut() { PlayOnce(goal_.fade.get()); }
void AnimatedMission::PlayRewardFadeOut() { PlayOnce(reward_.fade.get()); }
void AnimatedMission::PlayBarGoalPulse() { PlayOnce(barGoal_.pulse.get()); }
void AnimatedMission::PlayBarRewardPulse() { PlayOnce(barReward_.pulse.get()); }
void AnimatedMission::PlayBarGoalFadeOut() { PlayOnce(barGoal_.fade.get()); }
void AnimatedMission::PlayBarRewardFadeOut() { PlayOnce(barReward_.fade.get()); }
void AnimatedMission::PlayGoalProgressCountFadeOut() { PlayOnce(countFade_.get()); }
void AnimatedMission::PlayRewardExpireTimeFadeOut() { PlayOnce(badgeFade_.get()); }
void AnimatedMission::PlayRewardTranslateToTarget() { PlayOnce(reward_.toTarget.get()); }
void AnimatedMission::PlayRewardCompleteFlyToCenter() {
  PlayOnce(reward_.moves.size() > 1 ? reward_.moves[1].get() : nullptr);
}
// The numbers 2, 3 and 4 follow the order in which Build adds the reward card's scale tweens.
void AnimatedMission::PlayRewardCompleteScaleUp() { PlayOnce(Scale(reward_, 2)); }
void AnimatedMission::PlayRewardCompleteVerticalSquash() { PlayOnce(Scale(reward_, 3)); }
void AnimatedMission::PlayRewardCompleteScaleDown() { PlayOnce(Scale(reward_, 4)); }
void AnimatedMission::PlayTopTextGrowIn() { PlayOnce(topTextGrow_.get()); }
void AnimatedMission::PlayBottomTextAlphaIn() { PlayOnce(bottomIn_.get()); }
void AnimatedMission::PlayBottomTextAlphaOut() { PlayOnce(bottomOut_.get()); }
void AnimatedMission::PlayHeaderHeartPulse() { PlayOnce(heartPulse_.get()); }
void AnimatedMission::PlayPlayButtonPulse() { PlayOnce(playPulse_.get()); }

// --- sequences ------------------------------------------------------------------------------

engine::Routine AnimatedMission::FadeRewardBadgeAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  PlayRewardExpireTimeFadeOut();
}

engine::Routine AnimatedMission::FadeProgressCountAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  PlayGoalProgressCountFadeOut();
}

// Shows a new mission in two parts: the reward card grows in, waits and flies to the bar, and its
// landing starts part two, which does the same for the goal card. The two flags say whether the
// bar's own icons are visible while the cards are still on their way.
engine::Routine AnimatedMission::AnimateNewMission(bool showBarGoal, bool showBarReward, float delay) {
  SetUp();
  // Turned on before the delay so that taps are held back during the wait as well; the goal card's
  // landing in part two turns it off.
  ActivateTapOverlay(true);
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  OnNewMissionAnimationStart.Invoke();
  engine::GameObject* reward = rewardGO.get();
  if (!reward) co_return;
  // Undoes the fades of an earlier run for the card and for its badge in one go.
  SetGroupsAlpha(reward, 1);
  if (engine::Text* amount = rewardExpireTime.get())
    if (MissionHolder* holder = missionHolder.get()) amount->SetText(holder->GetRewardExpireString());
  ToggleRewardExpireTime(true);
  ToggleBarGoalGraphic(showBarGoal);
  ToggleBarRewardGraphic(showBarReward);
  ToggleBarRewardExpireCG(false);
  ResetRewardPosition();
  // The card starts from nothing while its alpha is already 1, so the growth is what makes it
  // appear.
  reward->transform().SetLocalScale({0, 0, 1});
  PlayRewardGrowIn();
  PlayRewardParticles();
  co_await engine::WaitForSeconds{flyToTargetDelay};
  // The callbacks below run after this routine has moved on, so they reach the component through a
  // Ref that turns null if it is destroyed.
  engine::Ref<AnimatedMission> self(this);
  PlayRewardScaleUpDown();
  TranslateTween* fly = reward_.moves.empty() ? nullptr : reward_.moves[0].get();
  PlayOnce(
      fly,
      [self] {
        AnimatedMission* a = self.get();
        if (!a) return;
        // The card itself stays seen; its badge fades as it leaves.
        if (auto* group = a->rewardGO ? a->rewardGO->GetComponent<engine::CanvasGroup>() : nullptr)
          group->alpha = 1;
        a->StartCoroutine(a->FadeRewardBadgeAfter(a->textFadeOutDelay));
        Sound("Shwing", 0.25f);
        Sound("Dummm", 0.4f);
      },
      [self] {
        AnimatedMission* a = self.get();
        if (!a) return;
        // The bar's icon appears in the same step in which the card begins to fade, so the reward
        // seems to pass from one to the other.
        a->ToggleBarRewardGraphic(true);
        a->PlayRewardFadeOut();
        a->PlayBarRewardPulse();
        a->PlayBarRewardParticles();
        a->ToggleBarRewardExpireCG(true);
        a->ToggleRewardExpireTime(false);
        a->OnNewMissionAnimationPart1Complete.Invoke();
        a->StartCoroutine(a->AnimateNewMissionPart2(a->rewardThenGoalDelay));
      });
  if (!fly) {
    // No flight to wait for: land at once so the widget's chain goes on.
    ToggleBarRewardGraphic(true);
    ToggleBarRewardExpireCG(true);
    OnNewMissionAnimationPart1Complete.Invoke();
    StartCoroutine(AnimateNewMissionPart2(rewardThenGoalDelay));
  }
}

engine::Routine AnimatedMission::AnimateNewMissionPart2(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // Zero progress hides the number on the goal card, and the last flag marks the run as the second
  // half of a new mission.
  StartCoroutine(AnimateProgressGained(0, 0, false, true));
}

// Flies the goal card to the bar, either alone after progress or as part two of a new mission.
// Alone it turns the tap overlay on and fires OnStartGoalProgress at landing, leaving the overlay
// on. As part two it finds the overlay already on, turns it off at landing and fires
// OnNewMissionAnimationComplete.
engine::Routine AnimatedMission::AnimateProgressGained(int progress, float delay, bool doBGAlpha,
                                                       bool isPart2) {
  SetUp();
  if (!isPart2) ActivateTapOverlay(true);
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // A progress of 3 shows as "+3"; zero hides the number instead of showing "+0".
  if (progress != 0) {
    SetGoalProgressCount(progress);
    ToggleProgressCountText(true);
  } else {
    ToggleProgressCountText(false);
  }
  engine::GameObject* goal = goalGO.get();
  if (goal) {
    ResetGoalPosition();
    // Only the card's own group is set. SetGroupsAlpha would also reach the number's group and
    // show a count that was just hidden.
    if (auto* group = goal->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    goal->transform().SetLocalScale({0, 0, 1});
  }
  ToggleBarRewardGraphic(true);
  if (progress != 0) ToggleProgressCountText(true);
  if (doBGAlpha) PlayBgFadeIn();
  PlayGoalGrowIn();
  PlayGoalParticles();
  co_await engine::WaitForSeconds{flyToTargetDelay};
  if (doBGAlpha) PlayBgFadeOut();
  engine::Ref<AnimatedMission> self(this);
  PlayGoalScaleUpDown();
  // Shared by the normal landing and the case without a flight, so the same events fire either
  // way.
  auto landed = [self, isPart2] {
    AnimatedMission* a = self.get();
    if (!a) return;
    a->ToggleBarGoalGraphic(true);
    a->PlayGoalFadeOut();
    PlayOnce(a->barGoal_.pulse.get(), nullptr, [self] {
      if (AnimatedMission* b = self.get()) b->OnProgressGainedAnimationComplete.Invoke();
    });
    // PlayOnce runs no callback for a null tween, so without a pulse the completion event is fired
    // here.
    if (!a->barGoal_.pulse) a->OnProgressGainedAnimationComplete.Invoke();
    a->PlayBarGoalParticles();
    if (isPart2) {
      a->ActivateTapOverlay(false);
      a->OnNewMissionAnimationComplete.Invoke();
    } else {
      a->OnStartGoalProgress.Invoke();
    }
  };
  TranslateTween* fly = goal_.moves.empty() ? nullptr : goal_.moves[0].get();
  if (!fly) {
    landed();
    co_return;
  }
  PlayOnce(
      fly,
      [self] {
        AnimatedMission* a = self.get();
        if (!a) return;
        a->StartCoroutine(a->FadeProgressCountAfter(a->textFadeOutDelay));
        Sound("Shwing", 0.25f);
        Sound("Dummm", 0.4f);
      },
      landed);
}

// Starts the completed reward's chain and returns at once; the rest runs in tween callbacks. The
// bar icon pulses, the reward flies to the middle as the dim fades in, it squashes, the texts
// appear, and only then does a tap count. A null target is allowed: the reward then skips its last
// flight.
void AnimatedMission::AnimateMissionComplete2(engine::Transform* target, bool showBarRewardImage) {
  SetUp();
  OnMissionCompleteAnimationStart.Invoke();
  // The badge is hidden before the new amount is written and shown again when the reward takes
  // off.
  ToggleRewardExpireTime(false);
  if (engine::Text* amount = rewardExpireTime.get())
    if (MissionHolder* holder = missionHolder.get()) amount->SetText(holder->GetRewardExpireString());
  SetCompletedRewardTarget(target);
  ActivateTapOverlay(true);
  SetCompletedRewardPositionToBar();
  ToggleBarRewardExpireCG(false);
  // Stays raised until the dim has faded out after the tap, when OnRewardCompleteTapped lowers it
  // again.
  SetMissionHolderSortingOrder(kRaisedSortingOrder);
  PlayBarRewardParticles();
  Sound("BoingBubble");
  engine::Ref<AnimatedMission> self(this);
  auto toCentre = [self, showBarRewardImage] {
    AnimatedMission* a = self.get();
    if (!a) return;
    TranslateTween* fly = a->reward_.moves.size() > 1 ? a->reward_.moves[1].get() : nullptr;
    PlayOnce(
        fly,
        [self, showBarRewardImage] {
          AnimatedMission* b = self.get();
          if (!b || !b->rewardGO) return;
          // The card takes over the scale of the bar's icon at takeoff, so it seems to grow out of
          // it; with no icon it starts at full size.
          const engine::Vector3 barScale =
              b->barRewardGO ? b->barRewardGO->transform().localScale() : engine::Vector3{1, 1, 1};
          b->rewardGO->transform().SetLocalScale(barScale);
          if (auto* group = b->rewardGO->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
          b->ToggleBarRewardGraphic(showBarRewardImage);
          b->ToggleRewardExpireTime(true);
          b->PlayBgFadeIn();
          b->PlayRewardCompleteParticles();
          if (ScaleTweenSO* up = Scale(b->reward_, 2)) {
            up->UpdateInitialScale(false);
            PlayOnce(up, nullptr, [self] {
              AnimatedMission* c = self.get();
              // The tween's initial scale was updated for this play, so the resting scale is put
              // back once it ends and does not carry over into the next run.
              if (ScaleTweenSO* s = c ? Scale(c->reward_, 2) : nullptr)
                s->SetInitialScale(c->rewardGOInitialScale);
            });
          }
          Sound("SpoonSwish", 0.15f);
        },
        [self] {
          AnimatedMission* b = self.get();
          if (!b) return;
          Sound("BlipTap");
          ScaleTweenSO* squash = Scale(b->reward_, 3);
          if (!squash) return;
          squash->UpdateInitialScale(false);
          PlayOnce(
              squash,
              [self] {
                AnimatedMission* c = self.get();
                if (!c) return;
                c->StopRewardCompleteParticles();
                // With the pivot at the bottom centre the card scales from its lower edge, so the
                // squash looks like a landing. The completion callback restores the recorded
                // pivot.
                if (c->rewardGO) c->rewardGO->transform().SetPivot({0.5f, 0});
              },
              [self] {
                AnimatedMission* c = self.get();
                if (!c) return;
                if (ScaleTweenSO* s = Scale(c->reward_, 3)) s->SetInitialScale(c->rewardGOInitialScale);
                if (c->rewardGO) c->rewardGO->transform().SetPivot(c->rewardGOInitialPivot);
                c->PlayRewardCompleteParticles();
                c->PlayTopTextGrowIn();
                // Taps count only once the invitation to tap is on screen.
                PlayOnce(c->bottomIn_.get(), nullptr, [self] {
                  if (AnimatedMission* d = self.get()) d->SetupTapOverlay();
                });
                // Without the text's fade there is no callback to wait for, so taps are accepted
                // right away.
                if (!c->bottomIn_) c->SetupTapOverlay();
              });
        });
    // With no flight the rest of the chain never runs; accepting taps here keeps the player from
    // being held behind the overlay.
    if (!fly) a->SetupTapOverlay();
  };
  // The pulse's end is what starts the flight, so without a pulse the flight is started directly.
  if (!barReward_.pulse) {
    toCentre();
    return;
  }
  PlayOnce(barReward_.pulse.get(), nullptr, toCentre);
}

void AnimatedMission::OnRewardCompleteTapped() {
  // Removed first, so a second tap during the fade or the flight does not start them again.
  if (engine::Button* overlay = tapOverlay.get()) overlay->onClick.RemoveAllListeners();
  Sound("buttonClick");
  engine::Ref<AnimatedMission> self(this);
  PlayOnce(bgOut_.get(), nullptr, [self] {
    AnimatedMission* a = self.get();
    if (!a) return;
    if (engine::GameObject* bottom = a->bottomText_.get())
      if (auto* group = bottom->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    // Lowered only after the dim is gone; earlier, the widget would drop behind it while it is
    // still visible.
    a->ResetMissionHolderSortingOrder();
  });
  StopRewardCompleteParticles();
  // The object that pulses follows isRewardTargetHeart, set in ReturnTranslateToTarget, so that
  // call has to be the one that chose the target.
  auto arrived = [self] {
    AnimatedMission* a = self.get();
    if (!a) return;
    a->PlayRewardFadeOut();
    a->PlayRewardParticles();
    if (a->isRewardTargetHeart)
      a->PlayHeaderHeartPulse();
    else
      a->PlayPlayButtonPulse();
    Sound("PlopEnhanced");
    a->OnMissionCompleteAnimationComplete.Invoke();
  };
  TranslateToTween* to = reward_.toTarget.get();
  // Without a tween or a target there is nothing to fly to, so the reward fades where it is and
  // the completion event still fires.
  if (!to || !completedRewardTarget) {
    arrived();
    return;
  }
  PlayOnce(
      to,
      [self] {
        AnimatedMission* a = self.get();
        if (!a) return;
        // Shrinks for 0.55 seconds, the same as the flight it starts with, so the card is at 0.3
        // of its size as it arrives. The resting scale is then put back into the tween.
        if (ScaleTweenSO* down = Scale(a->reward_, 4)) {
          down->UpdateInitialScale(false);
          PlayOnce(down, nullptr, [self] {
            AnimatedMission* b = self.get();
            if (ScaleTweenSO* s = b ? Scale(b->reward_, 4) : nullptr)
              s->SetInitialScale(b->rewardGOInitialScale);
          });
        }
        Sound("ClearSwish");
      },
      arrived);
}

}  // namespace game
