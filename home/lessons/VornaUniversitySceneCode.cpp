/*
 * Runs the lessons screen: it sets up the entries, switches between list and player, and pays a
 * lesson's reward when its clip first reaches the end. A tap opens the player and subscribes to
 * the clip's end; the natural end and the back button both come together in VideoEndedCallback,
 * told apart by lastVideoClosedEarly. That callback stops the player, returns to the list, logs
 * the watch and drops the subscription. lastVideoID links the running clip to the entry that is
 * logged and paid.
 */
#include "home/lessons/VornaUniversitySceneCode.h"

#include "app/economy/PlayerManager.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/HomeServices.h"
#include "app/startup/SceneLoader.h"
#include "app/store/StoreGui.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "home/lessons/LessonRules.h"
#include "platform/settings/SettingsStore.h"

namespace game {

// The current screen, set in Awake and emptied by OnDestroy or by the static reset registered at
// the end.
engine::Ref<VornaUniversitySceneCode> VornaUniversitySceneCode::i;

namespace {
constexpr const char* kSceneName = "VornaUniversity";
constexpr const char* kItemSource = "vornaU";
}  // namespace

void VornaUniversitySceneCode::Awake() { i = this; }

void VornaUniversitySceneCode::OnDestroy() {
  // If another screen has taken the reference in its own Awake, it is left alone.
  if (i.get() == this || !i) i.reset();
}

void VornaUniversitySceneCode::Start() {
  AppAnalytics::LogFirebaseEvent(vornaUVisitEventString);
  if (engine::CanvasGroup* player = videoPlayerControlsCG.get())
    controls_ = player->gameObject()->GetComponent<VideoPlayerControls>();
  // Puts the screen into its list state and gives the back button its first handler, before any
  // lesson can be tapped.
  CloseVideo();
  FinishedVornaUVids = LessonRules::ReadFinished(platform::Prefs::GetString(LessonRules::kFinishedKey, ""));
  engine::Ref<VornaUniversitySceneCode> self(this);
  for (size_t index = 0; index < videoObjects.size(); ++index) {
    VideoObject* lesson = videoObjects[index].get();
    // Entries switched off in the scene itself are not set up; those the remote list leaves out
    // are switched off by Setup.
    if (!lesson || !lesson->gameObject()->activeSelf()) continue;
    const int at = static_cast<int>(index);
    lesson->Setup(at, [self, at] {
      if (VornaUniversitySceneCode* screen = self.get()) screen->TapVideoObjectAtIndex(at);
    });
  }
}

void VornaUniversitySceneCode::OnApplicationPause(bool paused) {
  // A lesson stays paused on return until the player taps play.
  if (paused && isVideoOpen_)
    if (VideoPlayerControls* controls = controls_.get()) controls->Pause();
}

void VornaUniversitySceneCode::SetIsVideoOpen(bool open) {
  isVideoOpen_ = open;
  engine::Button* back = backButton.get();
  if (!back) return;
  // The back button has one meaning at a time: close the video while one is open, leave the screen
  // otherwise. Without removing the earlier listener, a single tap would do both.
  back->onClick.RemoveAllListeners();
  engine::Ref<VornaUniversitySceneCode> self(this);
  back->onClick.AddListener([self, open] {
    VornaUniversitySceneCode* screen = self.get();
    if (!screen) return;
    if (open)
      screen->TapBackButtonToCloseVideo();
    else
      screen->TapBackButton();
  });
}

// The hidden side stays active and is only made invisible and deaf to taps, so its components keep
// their state and go on updating.
void VornaUniversitySceneCode::ToggleVideoCanvas(bool open) {
  if (engine::CanvasGroup* player = videoPlayerControlsCG.get()) {
    player->alpha = open ? 1.f : 0.f;
    player->blocksRaycasts = player->interactable = open;
  }
  if (engine::CanvasGroup* list = videosScrollRectCG.get()) {
    list->alpha = open ? 0.f : 1.f;
    list->blocksRaycasts = list->interactable = !open;
  }
}

void VornaUniversitySceneCode::OpenVideo() {
  SetIsVideoOpen(true);
  ToggleVideoCanvas(true);
}

void VornaUniversitySceneCode::CloseVideo() {
  SetIsVideoOpen(false);
  ToggleVideoCanvas(false);
}

VideoObject* VornaUniversitySceneCode::Lesson(int index) const {
  // Before the first tap lastVideoID is -1, which gives null here instead of reaching outside the
  // list.
  if (index < 0 || static_cast<size_t>(index) >= videoObjects.size()) return nullptr;
  return videoObjects[static_cast<size_t>(index)].get();
}

void VornaUniversitySceneCode::TapVideoObjectAtIndex(int index) {
  VideoObject* lesson = Lesson(index);
  VideoPlayerControls* controls = controls_.get();
  // Checked before anything changes, so a tap that cannot play leaves the list showing.
  if (!lesson || !controls || !controls->VideoPlayer) return;
  OpenVideo();
  // Drops a subscription still left from an earlier clip; two listeners would report one ending
  // twice.
  Unsubscribe();
  engine::Ref<VornaUniversitySceneCode> self(this);
  endHandle_ = controls->VideoPlayer->loopPointReached.AddListener([self](engine::VideoPlayer*) {
    if (VornaUniversitySceneCode* screen = self.get()) screen->VideoEndedCallback();
  });
  subscribed_ = true;
  if (engine::Text* title = controls->titleText.get()) title->SetText(lesson->GetTitle());
  // The entry's poster fills the picture until the clip's own frames arrive.
  if (engine::Image* picture = controls->videoRawImage.get(); picture && lesson->GetImage())
    picture->SetSprite(lesson->GetImage()->sprite());
  controls->PlayVideo(lesson->GetVideoClip());
  lastVideoID = index;
}

void VornaUniversitySceneCode::Unsubscribe() {
  VideoPlayerControls* controls = controls_.get();
  // The handle means something only while subscribed_ is true. The flag is cleared even when the
  // player is gone, as there is then nothing left to remove.
  if (subscribed_ && controls && controls->VideoPlayer)
    controls->VideoPlayer->loopPointReached.RemoveListener(endHandle_);
  subscribed_ = false;
}

void VornaUniversitySceneCode::TapBackButtonToCloseVideo() {
  if (VideoPlayerControls* controls = controls_.get()) controls->Stop();
  // Must be set before the shared callback runs, which reads it to log the watch as unfinished and
  // withhold the reward.
  lastVideoClosedEarly = true;
  VideoEndedCallback();
}

void VornaUniversitySceneCode::VideoEndedCallback() {
  if (VideoPlayerControls* controls = controls_.get()) controls->Stop();
  CloseVideo();
  // Logging needs the flag as it was for this clip. Only afterwards is it reset, so that the next
  // clip to reach its end counts as finished.
  LogVideoEvent(lastVideoClosedEarly);
  lastVideoClosedEarly = false;
  Unsubscribe();
}

void VornaUniversitySceneCode::LogVideoEvent(bool closedEarly) {
  VideoObject* lesson = Lesson(lastVideoID);
  if (!lesson) return;
  // The event is logged on each close, including repeat watches; only the reward below is limited
  // to the first full one.
  AppAnalytics::LogFirebaseEvent(
      vornaUVideoPlayEventString,
      AppAnalytics::TextParameters{{vornaUVideoPlayParamTitle, lesson->GetTitle()},
                                   {vornaUVideoPlayParamFinished, closedEarly ? "false" : "true"}},
      true);
  const std::string name = lesson->GetVideoClip() ? lesson->GetVideoClip()->name : std::string();
  // A clip without a name could not be marked as finished, so it is not paid either.
  if (closedEarly || name.empty() || LessonRules::Contains(FinishedVornaUVids, name)) return;
  lesson->HideBadge();
  // The list in memory is extended too, so a second full watch during the same visit pays nothing.
  FinishedVornaUVids.push_back(name);
  // The mark waits unsaved for the grant's save: a lesson is never paid twice nor lost.
  platform::Prefs::SetString(LessonRules::kFinishedKey, LessonRules::WriteFinished(FinishedVornaUVids));
  // The list form of the grant, so a lesson's items are credited as every other grant's are.
  std::vector<RewardInfo> granted;
  for (const RewardInfo& reward : lesson->GetRewardForFinishing())
    if (reward.Count > 0) granted.push_back(reward);
  if (PlayerManager* economy = PlayerManager::instance.get(); economy && !granted.empty())
    economy->AddRewards(granted, kItemSource);
  // Runs also when nothing was granted, so a lesson without rewards still has its mark saved.
  platform::Prefs::Save();
  if (StoreGui* store = StoreGui::i.get()) store->PlayVornaURewardAnimation(lesson->GetRewardForFinishing());
}

void VornaUniversitySceneCode::TapBackButton() {
  if (engine::SceneManager::LoadedSceneNames().size() <= 1) {
    // Opened alone (a developer's --scene): the home screen is the way out.
    SceneLoader::LoadScene("Home");
    return;
  }
  // Only this scene is unloaded; the home screen beneath stays as it was and is told that its
  // popup has closed.
  engine::SceneManager::UnloadSceneAsync(kSceneName);
  HomeServices::TogglePopupStatusBool(false);
}

namespace {
// The constant exists only so that its initialiser registers the reset at startup; nothing reads
// its value.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("VornaUniversitySceneCode", [] { VornaUniversitySceneCode::i.reset(); });
}  // namespace

}  // namespace game
