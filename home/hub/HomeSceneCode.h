#pragma once
#include <string>
#include <vector>

#include "app/extensions/OwnedListeners.h"
#include "app/startup/HomeServices.h"
#include "app/store/StoreGui.h"
#include "app/store/StoreManager.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/store/AnimatedStorePurchase.h"
#include "tween/flyby/TweenServices.h"

namespace game {

class AnimatedSliderSuitcase;
class BoostBtn;
class MissionHolder;
class HomeHandoffs;
class BackgroundChanger;

// The hub between levels, scene "Home": the coins, hearts and their timers, the play button's
// level, the daily-challenge, daily-reward, starter and lesson buttons, and the count of popups
// laid over the screen. Its taps lead to a level, the calendar, the store, the settings, the
// lessons and the heart refill.
class HomeSceneCode : public engine::Behaviour, public IHomeScreen, public IFactPanelHost {
 public:
  static engine::Ref<HomeSceneCode> i;
  // Lives beside the app's controller, which sets it on pause and resume.
  static inline bool& isValidForChecking = HomeServices::isValidForChecking;

  // Set by the scene.
  engine::Ref<engine::GameObject> OutOfHeartsCanvas;
  engine::Ref<engine::GameObject> BoostSelectCanvas;
  std::vector<engine::Ref<engine::Text>> NumCoinsTMPText;
  engine::Ref<engine::Text> NumHeartsText;
  engine::Ref<engine::Text> NextHeartText;
  // Its first child is the "LEVEL" text, its child 1 the hard-level label with a text.
  engine::Ref<engine::Image> PlayButton;
  engine::Ref<engine::GameObject> FinishedText;
  engine::Ref<engine::GameObject> dailyRewardGiftBox;
  engine::Ref<engine::Image> dailyRewardGiftBadge;
  engine::Ref<engine::Text> giftTimerText;
  engine::Ref<engine::Image> StarterPackButton;
  engine::Ref<engine::Text> StarterPackExpire;
  engine::Ref<engine::Button> BoostPlayButton;
  engine::Ref<engine::GameObject> LoginButton;
  engine::Ref<engine::Text> boostHeader;
  engine::Ref<engine::GameObject> dailyChallengeButtonLocked;
  engine::Ref<engine::GameObject> dailyChallengeButtonUnlocked;
  engine::Ref<engine::GameObject> dailyChallengeButtonExclamation;
  engine::Ref<engine::Text> dailyChallengeButtonUnlocksAtText;
  engine::Ref<engine::Text> oohNextHeartText;
  engine::Ref<engine::Text> refillButtonCost;
  engine::Ref<StoreGui> starterStoreGui;
  // The home's grant overlay, flying to the top bar's coin counter.
  engine::Ref<AnimatedStorePurchase> animatedStorePurchaseRewardType;
  engine::Ref<engine::GameObject> vornaUniversityButtonBadge;
  engine::Ref<MissionHolder> missionHolder;
  // The live event's icon and popups.
  engine::Ref<EventPopupDialog> eventPopup;
  // The travel bar's hand-offs after a level (see HomeHandoffs).
  engine::Ref<HomeHandoffs> handoffs;
  // The location's background and its new-location postcard.
  engine::Ref<BackgroundChanger> bgChanger;
  // The boosts of the play dialog.
  engine::Ref<BoostBtn> shieldBoostButton, HelpingHandBoostButton, SpaceBoostButton;

  // State.
  int popupOpenedCount = 0;
  // Raised when the daily reward has been claimed.
  OwnedListeners onClaimed;
  std::string currentPlayLabel;
  bool currentNextLevelExists = true;
  bool isGiftTimerRunning = false;
  engine::RoutineHandle giftCountdown;

  // The player's current level, at least 1.
  static int CurrentLevel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every display; with andLevel also the play buttons' level texts (answered on a later frame).
  void UpdateGUI() { UpdateGUI(false); }
  void UpdateGUI(bool andLevel);
  void UpdateCoinGui();
  void UpdateVornaUButton();
  void DailyRewardClaimed();

  // IHomeScreen.
  void TogglePopupStatusBool(bool status) override;
  // The return chain's re-entry: the live-event decision. It counts no popup closed, since the
  // popups that close call the count themselves.
  void CheckCurrentEventStatus() override;
  // The live-event icon as the screen opens: shown with its countdown while the event runs.
  void CheckIfEventActive() override;
  void DisableIcon();
  bool IsWaitingForExtraCoinsSequenceToEnd() const override { return false; }
  int OpenPopupCount() const { return popupOpenedCount; }
  // The return chain's steps, kept by the hand-offs.
  void CheckLevelCount();
  void UpdateSlider(const std::string& calledBy);
  void ShowStarterPopup();
  // The mission widget's end of visit: the starter offer, unless the level-complete routine
  // still comes and shows it.
  void ShowStarterPopupAfterMission();
  void CheckAndGrantProgressReward() override;
  bool IsTravelSuitcaseShown() const override;
  bool IsRewardWaiting() const;
  // The travel bar's suitcase reward popup, and the scene's grant animation.
  AnimatedSliderSuitcase* GetAnimatedSliderSuitcase() const;
  AnimatedStorePurchase* GetAnimatedStorePurchaseRewardType() const {
    return animatedStorePurchaseRewardType.get();
  }
  // The location's hand-offs, kept by the background changer.
  void UpdateBg();
  bool ShouldDisplayNewBG() const;
  void FadeInFact() override;
  void FadeOutBGPopup();
  void DestroyNewLocationPopup();
  void UpdateBgAfterLogin(const std::string& bgId);

  // Taps and navigation.
  void TapPlayButton();
  void TapNormalLevel();
  void TapDailyChallenge();
  void LoadGameScene();
  void LoadDailyChallenge();
  void ClearSelectedBoost();
  void UpdateBoostGui(bool init);
  void UpdateBoostGuiFromPlayPopup() { UpdateBoostGui(false); }
  void LoadStore();
  void SubscribeToStoreEvent();
  void StoreClosedEvent();
  void TapDailyRewardButton();
  void TapAddCoinsButton();
  void TapStoreNavBarButton();
  void loadStoreForBoostCoinsCounter();
  void LoadStoreForLivesCoins();
  void TapStarterPackButton();
  void TapSettingsButton();
  void TapVornaUniversityButton();
  void TapHeartRefillButton();
  void TapXButton(engine::GameObject* canvas);
  void ShowPopupCanvas(engine::GameObject* canvas);
  // One minute (not ten, whatever the name says) of unlimited use of the item named `id`.
  void AddUnlimitedFor10Mins(const std::string& id);

 private:
  void UpdateDailyChallengeButton();
  void HandleChallengeButton();
  void UpdateDailyRewardBtn();
  void SetGiftTimerText();
  // The daily gift's badge with its mark, shown or hidden together.
  void ShowGiftBadge(bool shown);
  engine::Routine UpdateGiftTimerText(float delay);
  void HandleStarterPack();
  void UpdateHeartMissionTime();
  void UpdateHeartLives() { SetHeartLivesGUIToDefault(); }
  void SetHeartLivesGUIToDefault();
  void SetHardButtonGUI(const std::string& label);
  void SetNormalButtonGUI();
  void SetComingSoonButtonGUI(bool exists);
  void StopPlayAttention();
  void OpenStoreFrom(StoreManager::EntryPoint entry);
  void SendOutOfHeartsEvent(const std::string& response);

  engine::Text* PlayButtonText() const;
  engine::GameObject* HardLabel() const;
  void SetPlayAttention(bool on);
  void RefreshOutOfHeartsSentence();
  // The day the countdown started on: a new day frees the gifts even if the countdown's
  // one-second window at midnight was missed (a late frame, the app paused across midnight).
  int giftTimerDay_ = 0;
};

}  // namespace game
