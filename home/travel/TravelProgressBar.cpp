/*
 * Shows the player's way through the chapter as an airplane on a slider, and pays the reward that
 * a finished level has earned. SetupSlider redraws the marks, sets slider and banner, and notes a
 * due reward in rewardAndUpgradeWaiting, so it comes before GrantRewardsFlow. That flow waits,
 * records the old inventory and queues GrantStep, which starts the suitcase animation, saves the
 * grant and clears the waiting reward. The banner methods play the pulses and the shine, and still
 * call back when a part is absent.
 */
#include "home/travel/TravelProgressBar.h"

#include <algorithm>

#include "app/economy/GameValues.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/services/GameEvents.h"
#include "app/startup/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/HomeSceneCode.h"
#include "home/travel/ProgressCheckpoint.h"
#include "level/game/LevelHandler.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

PlayerManager* Economy() { return PlayerManager::instance.get(); }

// Without an economy this is false, so SetupSlider puts the bar straight into its final state.
bool LevelCompleteWillPlay() {
  PlayerManager* economy = Economy();
  return economy && economy->Data().ShouldShowLevelCompleteAnimation();
}

}  // namespace

void TravelProgressBar::Start() { setWidthManually(); }

// Changes widths only and keeps the heights. With fewer than two levels above the bar it returns
// early and leaves subBarWidth as it was.
void TravelProgressBar::setWidthManually() {
  engine::GameObject* parent = gameObject()->parent();
  engine::GameObject* grand = parent ? parent->parent() : nullptr;
  if (!grand) return;
  engine::Transform& t = transform();
  const float width = 0.92f * grand->transform().sizeDelta().x;
  t.SetSizeDelta({width, t.sizeDelta().y});
  subBarWidth = width * 0.9419f;
  if (engine::GameObject* background = progressBackground.get()) {
    engine::Transform& b = background->transform();
    b.SetSizeDelta({subBarWidth, b.sizeDelta().y});
  }
}

void TravelProgressBar::drawCheckpoints() {
  // SetupSlider draws afresh on each call, so the old marks go first; otherwise they would pile up
  // under the new ones.
  for (auto it = checkpointDots.rbegin(); it != checkpointDots.rend(); ++it)
    if (engine::GameObject* dot = it->get()) engine::Destroy(dot);
  checkpointDots.clear();
  const ChapterProgress chapter = ChapterProgress::Current();
  const int segments = chapter.Segments();
  engine::GameObject* holder = checkpointHolder.get();
  // Checked after the clearing, so a chapter without segments shows no marks, and the division
  // below never meets a zero.
  if (segments <= 0 || !holder) return;
  // SetupSlider may run before Start has measured the bar.
  if (subBarWidth <= 0) setWidthManually();
  const float width = subBarWidth / static_cast<float>(segments);
  const float left = -subBarWidth / 2;
  int i = 0;
  for (const ChapterProgress::Mark kind : chapter.Marks()) {
    const bool end = kind == ChapterProgress::Mark::End || kind == ChapterProgress::Mark::EndHidden ||
                     kind == ChapterProgress::Mark::EndDoubleWide;
    const auto& make = end ? endPointTemplate : checkpointTemplate;
    engine::GameObject* mark = make ? make(holder) : nullptr;
    // Stopping, rather than skipping one, keeps the index in checkpointDots equal to the mark's
    // place in the chapter, which GrantStep relies on.
    if (!mark) break;
    engine::Transform& t = mark->transform();
    t.SetSizeDelta({width, t.sizeDelta().y});
    // Each mark is centred on its segment. With a track of 520 and 4 segments, width is 130 and
    // left is -260: the first mark's centre is at -195 and its right end at -130, where the slider
    // shows the value 1.
    t.SetAnchoredPosition({left + width * (static_cast<float>(i) + 0.5f), 0});
    if (auto* point = mark->GetComponent<ProgressCheckpoint>()) {
      // A plain End has no line here and keeps its graphic as the template made it.
      if (kind == ChapterProgress::Mark::Segment) point->SetGraphicEnabled(false);
      if (kind == ChapterProgress::Mark::Checkpoint) point->SetGraphicEnabled(true);
      if (kind == ChapterProgress::Mark::EndHidden) point->SetGraphicEnabled(false);
      if (kind == ChapterProgress::Mark::EndDoubleWide) point->SetAsDoubleWide();
    }
    checkpointDots.emplace_back(mark);
    ++i;
  }
}

void TravelProgressBar::SetupSlider() {
  // This also stops a GrantRewards that is still waiting. Its reward is not lost, since only
  // GrantStep clears it, but GrantRewardsFlow has to be called again.
  StopAllCoroutines();
  drawCheckpoints();
  const ChapterProgress chapter = ChapterProgress::Current();
  // With 200 levels, the airplane is switched on up to current level 200; at 201 it is left as it
  // was.
  if (AppManager::levelCount >= chapter.currentLevel)
    if (engine::GameObject* plane = planeHolder.get()) plane->SetActive(true);
  engine::Slider* slider = planeSlider.get();
  // The range is set before the value, which could otherwise be held to the range of the chapter
  // before.
  if (slider) slider->maxValue = static_cast<float>(chapter.Segments());
  const bool celebrating = LevelCompleteWillPlay();
  if (celebrating) {
    // The chapter's last level: the reward's claim flies on to the new location.
    if (chapter.IsLastChapterLevelComplete())
      if (AnimatedSliderSuitcase* suitcase = animatedSliderSuitcase.get()) suitcase->SetTransitionToggle();
    if (slider)
      slider->SetValue(static_cast<float>(chapter.SegmentPlayerIsOn() - chapter.SegmentsToGoBack()));
  } else {
    if (slider) slider->SetValue(static_cast<float>(chapter.SegmentPlayerIsOn()));
    SetBannerToNormalState();
  }
  SetBannerText(chapter.BannerText(!celebrating));
  GrantRewardIfAble();
}

std::string TravelProgressBar::BannerTextDuringAnimation() const {
  const ChapterProgress chapter = ChapterProgress::Current();
  // The chapter's end is asked first, so its last level names the destination even when a reward
  // is waiting too.
  if (chapter.IsLastChapterLevelComplete()) {
    const std::optional<BackgroundImageData> next = LevelHandler::GetNextChapterData();
    return "TRAVELING TO " + (next ? next->GetLocationInSentence() : std::string());
  }
  if (IsRewardWaiting()) return "CONGRATULATIONS!";
  return chapter.BannerText(true);
}

void TravelProgressBar::SetProgressBarValue(int value) {
  if (engine::Slider* slider = planeSlider.get()) slider->SetValue(static_cast<float>(value));
}

void TravelProgressBar::SetBannerText(const std::string& text) {
  if (engine::Text* label = planeText.get()) label->SetText(text);
}

const std::vector<Reward>& TravelProgressBar::rewardList() {
  // Read at the first need and then kept. A text that does not read is kept as an empty list, and
  // a later change of the remote value is not picked up.
  if (!cachedRewards) {
    cachedRewards = RewardList::Read(AppManager::GetFirebaseRCStrValue("progress_bar_rewards2")).Rewards;
    engine::Debug::Log("TravelProgressBar - RewardList Loaded");
  }
  return *cachedRewards;
}

void TravelProgressBar::GrantRewardIfAble() {
  const ChapterProgress chapter = ChapterProgress::Current();
  // Rewards belong to the level just finished, one below the level the player is on now.
  const int level = chapter.currentLevel - 1;
  std::optional<WaitingReward> reward =
      chapter.RewardFor(level, rewardList(), GameValues::GetValue("ChapterCheckpointRewards"),
                        GameValues::GetValue("ChapterCheckpointRVRewards"));
  // GrantStep stores the level it paid for. On level 15 a stored 14 means the reward is already
  // claimed, as 14 + 1 is 15; a stored 9 lets it wait.
  if (reward && platform::Prefs::GetInt("LastProgressRewardClaimed", 0) + 1 != chapter.currentLevel)
    rewardAndUpgradeWaiting = std::move(reward);
}

void TravelProgressBar::GrantRewardsFlow() {
  if (IsRewardWaiting()) StartCoroutine(GrantRewards());
}

engine::Routine TravelProgressBar::GrantRewards() {
  co_await engine::WaitForSeconds{0.5f};
  // What the player held before the grant: the popup counts up from it.
  if (AnimatedSliderSuitcase* suitcase = animatedSliderSuitcase.get()) suitcase->SetOldInventory();
  co_await engine::WaitForEndOfFrame{};
  // Granted at the next fixed step, as the popup that shows it expects.
  engine::Ref<TravelProgressBar> self(this);
  // The bar may be destroyed before the queue runs, so the step holds a Ref and checks it.
  engine::MainThread::Enqueue([self] {
    if (TravelProgressBar* bar = self.get()) bar->GrantStep();
  });
}

// Both early returns come before anything is paid: with no reward waiting the player gets a
// message, and with no economy the reward stays for another try.
void TravelProgressBar::GrantStep() {
  const int current = LevelHandler::GetCurrentLevel();
  const int finished = current - 1;
  if (!rewardAndUpgradeWaiting) {
    PopupService::ShowPopup("Oops!",
                            "We're sorry but we couldn't find any gift in " + std::to_string(finished));
    return;
  }
  PlayerManager* economy = Economy();
  if (!economy) {
    engine::Debug::LogError("GrantRewards - no economy to grant the reward of level " +
                            std::to_string(finished) + " to; it stays waiting");
    return;
  }
  const WaitingReward waiting = *rewardAndUpgradeWaiting;
  // The mark of the finished level, counted from 0. In a chapter that starts at level 11, a player
  // now on 15 has finished 14 and gets index 3; one still on 11 gets -1, which becomes 0.
  int index = current - LevelHandler::GetStartOfCurrentChapter() - 1;
  if (index < 0) {
    engine::Debug::Log("levelOnInChapter was <0 " + std::to_string(index) + ".  Someone testing things?");
    index = 0;
  }
  GameEvents::Log("chapter_reward",
                  GameEvents::TextParameters{{"levelNumber", std::to_string(finished)},
                                             {"rewardAmount", waiting.reward.ProgressReward()}},
                  true);
  // The popup is given the place of the finished level's graphic, or the origin when that mark or
  // its graphic is not there.
  engine::Vector3 from{0, 0, 0};
  if (index < static_cast<int>(checkpointDots.size()))
    if (engine::GameObject* mark = checkpointDots[static_cast<std::size_t>(index)].get())
      if (auto* point = mark->GetComponent<ProgressCheckpoint>(); point && point->Graphic)
        from = point->Graphic->transform().position();
  const bool newLocation = ChapterProgress::Current().IsLastChapterLevelComplete();
  AnimatedSliderSuitcase* suitcase = animatedSliderSuitcase.get();
  if (suitcase) {
    // The upgrade is only passed to the popup. The grant below pays the base reward alone.
    std::optional<SuitcaseReward> addon;
    if (waiting.upgrade)
      addon = SuitcaseReward{waiting.upgrade->GetFirebaseItemSource(), waiting.upgrade->bundleItems};
    suitcase->PlayAnimationOnly({waiting.reward.GetFirebaseItemSource(), waiting.reward.bundleItems},
                                std::move(addon), from, true, nullptr);
  }
  engine::Debug::Log("GrantRewards - level number = " + std::to_string(finished) +
                     ", reward.ProgressReward = '" + waiting.reward.ProgressReward() +
                     "', isUpgradable = " + (waiting.upgrade ? "True" : "False"));
  // The reward and its claim in one write: a kill between two saves would pay it twice.
  economy->GrantAndRecord("Grant Rewards", [&] {
    // A copy: the grant reshapes the list it is given, and the popup still shows this one.
    economy->AddRewards(std::vector<RewardInfo>(waiting.reward.bundleItems),
                        waiting.reward.GetFirebaseItemSource(), false);
    // Not saved here, because GrantAndRecord does the writing. GrantRewardIfAble compares this
    // number to keep the same level from paying again.
    PlayerData::SetIntByNameNoSave("LastProgressRewardClaimed", finished);
  });
  // Cleared only after the grant, so a further GrantStep finds nothing to pay.
  rewardAndUpgradeWaiting.reset();
  if (HomeSceneCode* home = HomeSceneCode::i.get()) {
    home->UpdateCoinGui();
    // Without the suitcase popup, whose claim asks for it, the new location follows the grant.
    if (!suitcase && newLocation) home->UpdateBg();
  }
}

// --- the banner ---------------------------------------------------------------------------

engine::GameObject* TravelProgressBar::Banner() const {
  // The banner has no field of its own: it is the object that carries the shine's tween. Without
  // that tween the banner's pulse and position are missing too.
  return nextLevelBannerShine ? nextLevelBannerShine->gameObject() : nullptr;
}

ScaleTweenSO* TravelProgressBar::BannerPulse() const {
  engine::GameObject* banner = Banner();
  return banner ? banner->GetComponent<ScaleTweenSO>() : nullptr;
}

ScaleTweenSO* TravelProgressBar::TextPulse() const {
  return planeText ? planeText->gameObject()->GetComponent<ScaleTweenSO>() : nullptr;
}

namespace {
// A part that is not there plays nothing, but its start and its end still come: the home's
// tap blocker waits on the end.
void PlayedAtOnce(const std::function<void()>& start, const std::function<void()>& complete) {
  if (start) start();
  if (complete) complete();
}
}  // namespace

void TravelProgressBar::PlayNextLevelTextPulse(std::function<void()> start, std::function<void()> complete) {
  if (ScaleTweenSO* pulse = TextPulse())
    pulse->Play(std::move(start), std::move(complete), true);
  else
    PlayedAtOnce(start, complete);
}

void TravelProgressBar::PlayNextLevelBannerPulse(std::function<void()> start,
                                                 std::function<void()> complete) {
  if (ScaleTweenSO* pulse = BannerPulse())
    pulse->Play(std::move(start), std::move(complete), true);
  else
    PlayedAtOnce(start, complete);
}

void TravelProgressBar::PlayNextLevelBannerShine(std::function<void()> start,
                                                 std::function<void()> complete) {
  XYTranslateTween* shine = nextLevelBannerShine.get();
  engine::GameObject* shineObject = nextLevelBannerShineGo.get();
  engine::GameObject* banner = Banner();
  if (!shine || !shineObject || !banner) {
    PlayedAtOnce(start, complete);
    return;
  }
  // Brings the layout up to date first, so that the sizes read below are current.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vector2 bannerSize = banner->transform().sizeDelta();
  // Half of both widths puts the shine just outside. A shine of 70 on a banner of 540 gives 305:
  // it starts at -305 with its right edge on the banner's left edge at -270, and travels 610 to
  // the mirrored place.
  const float m = shineObject->transform().sizeDelta().x / 2 + bannerSize.x / 2;
  shineObject->transform().SetAnchoredPosition({-m, -bannerSize.y / 2});
  if (auto* group = shineObject->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  // BannerShineComplete puts this value back, and should run before another shine stores its own.
  originalShineMagnitude = shine->GetMagnitude();
  // From off the banner's left to off its right, where the banner's mask hides it again.
  shine->SetMagnitude(m * 2);
  shine->Play(std::move(start), std::move(complete), false);
}

void TravelProgressBar::BannerShineComplete() {
  if (XYTranslateTween* shine = nextLevelBannerShine.get()) shine->SetMagnitude(originalShineMagnitude);
}

// Sets the resting look directly, with full size and a hidden shine, but stops no tween that is
// still running.
void TravelProgressBar::SetBannerToNormalState() {
  if (engine::GameObject* banner = Banner()) banner->transform().SetLocalScale({1, 1, 1});
  if (planeText) planeText->transform().SetLocalScale({1, 1, 1});
  if (engine::GameObject* shine = nextLevelBannerShineGo.get())
    if (auto* group = shine->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
}

engine::Vector3 TravelProgressBar::GetBannerPosition() const {
  engine::GameObject* banner = Banner();
  return banner ? banner->transform().position() : engine::Vector3{0, 0, 0};
}

}  // namespace game
