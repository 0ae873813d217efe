#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/records/DailyChallengeEndData.h"
#include "daily/calendar/DailyDay.h"
#include "daily/calendar/GiftList.h"
#include "daily/calendar/SaveMonth.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class BoostBtn;
class Calendar;
class DailyDayGui;
class StoreGui;
class ButtonAnimation;
class ButtonSequence;

// The calendar's controller: the month save and the gift list (loaded from the player's data
// when the controller is made and written back whole after every change), and the scene "Calendar":
// a day chosen, downloaded and played, a past day unlocked for coins, the keys of a played day
// collected, the month's bar filled and its gifts granted.
class DailyManager : public engine::Behaviour {
 public:
  // Where an unreadable stored save is kept before a new one replaces it, so nothing is lost.
  static constexpr const char* kUnreadableSaveKey = "DailyChallengeUnreadable";

  static engine::Ref<DailyManager> i;
  // The monthly gifts, read once a run by the first controller that finds them unset.
  static std::optional<GiftList> giftList;
  // Keys waiting to be collected from the last daily level (the game scene sets them).
  static int& keysEarned;  // the game scene's LevelServices::keysEarned
  // The day of the month of the selected cell; 0 after a collection.
  static int lastSelectedDay;
  // The selected cell; reads as none once its scene is gone.
  static engine::Ref<DailyDayGui> lastSelectedObject;
  // Set while the keys of a played day fly in from the game scene: they fill the bar as they
  // land. Without it the controller fills the bar itself after collecting.
  static bool keysArriving;

  game::SaveMonth save;
  std::string monthName;  // the shown month's title ("March 2023")

  // The running daily challenge's end record: the game scene fills it, the calendar reads it.
  static DailyChallengeEndData& dailyChallengeEndData;  // LevelServices' record
  static DailyChallengeEndData& EndData() { return dailyChallengeEndData; }

  // Scene references (set where the scene is built).
  std::vector<engine::Ref<engine::Text>> coinTexts;
  engine::Ref<engine::Text> monthTMP, keyNumTMP, dayNumTMP;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<ButtonSequence> playButtonAnimation, popupPlayButtonAnimation;
  // The play button's press sound, on while the selected day can be played.
  engine::Ref<ButtonAnimation> playButtonPress;
  engine::Ref<engine::GameObject> wellDoneGO, replayPanel, unlockPanel;
  // On the well-done marker of a day that holds 1 to 3 keys: play it again for all four.
  engine::Ref<engine::GameObject> replayButton;
  engine::Ref<engine::Text> unlockPanelPlayBtnCoinCost;
  engine::Ref<engine::GameObject> boostSelectCanvas;
  engine::Ref<engine::Text> boostHeader;
  engine::Ref<BoostBtn> shieldBoostButton, helpingHandButton, spaceBoostButton;
  engine::Ref<engine::Image> clickBlocker;
  engine::Ref<StoreGui> starterStoreGui;
  // The suitcase reward popup that unpacks the month's last gift (an ISuitcasePopup). Without
  // it the gift's cards rise from its box like the others'.
  engine::Ref<engine::Component> maxGiftPopup;
  engine::Ref<Calendar> calendar;
  std::vector<engine::Ref<DailyDayGui>> daysIntheMonth;
  bool alreadyDownloaded = false;
  bool btnTapped = false;
  bool completedCalendar = false;

  // The month's key bar and its gifts.
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> totalKeyNumTMP, maxKeysText;
  engine::Ref<engine::GameObject> gift1, gift2, gift3, maxGift;
  engine::Ref<engine::Slider> progress20, progress40, progress60;
  engine::Ref<engine::GameObject> fullBar;
  engine::Ref<engine::Text> fullBarText;
  engine::Ref<engine::GameObject> calendarCompleteCheckmark, explanationText, maxUnderCalendar;
  engine::Ref<engine::GameObject> smallKey;
  engine::Ref<engine::GameObject> keyBurstParticle;
  float barWidth = 0;  // the bar's length on the canvas, along which the gifts sit
  engine::Ref<engine::GameObject> maxGiftConfetti;
  int loopingAudio = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The scene's operations.
  void LoadMonth();
  void SelectDate(engine::GameObject* cellObject);
  // The play button: a day with 1 to 3 keys asks first, a past day not yet open offers its
  // unlock, any other goes to the boost prompt.
  void TapPlay();
  void TapDailyDay();
  void PlayDailyDay();
  void UnlockDailyDay();
  void GoBackToHomeScreen();
  void ClearSelectedBoost();
  void coinCountLoadStore();
  void coinCountUnlockLoadStore();
  void boostCoinCountLoadStore();
  void LoadStore();
  void StoreClosedEvent();
  void ToggleButtonAnimation(bool on);
  void TogglePopupButtonAnimation(bool on);
  void ToggleClickBlocker(bool on);
  void UpdateCoinCount();
  void UpdateBoostGui();
  void ShowBoostPrompt();
  void HidePanels();
  void KeysFlyingDone();
  // Whether a day may be played without its unlock: today, an unlocked day, or one played before.
  bool MayPlay(const DailyDayGui& cell) const;
  DailyDayGui* Selected() const;

  // The bar and the gifts.
  void SetMaxProgressBar(int maximum);
  void ResetGifts();
  void UpdateProgress();
  void PulseKeyImage2(bool firstPulse);
  void UpdateProgressBar();
  void CheckToUnlock(bool animate);
  void UnlockGifts(int giftNumber, bool animate);
  void GrantEarnedGifts();
  void ShowCompletedCalendar();
  void ResetCompletedCalendar();
  void UpdateMaxDialogue();
  std::vector<DailyDayGui*> GetCompletedDailies() const;
  int ShownYear() const;
  int ShownMonth() const;
  int ShownDaysInMonth() const;

  // Reads the gift list unless it is set (remote "daily_challenge_rewards").
  static void LoadGiftList();
  // The stored save; an unreadable text is kept aside and gives what of it reads.
  static game::SaveMonth ReadStoredSave();
  void LoadSave() { save = ReadStoredSave(); }

  // The record titled monthName, appended (unwritten) when missing.
  DailyMonth& GetCurrentMonth();
  DailyMonth& currentMonth() { return GetCurrentMonth(); }
  // A start of the day: a new record for the day, or only its tries copied into the old one.
  void AddAttemptToDailyChallenge(const DailyDay& cell);
  // The day's keys collected: written into its record (which must exist) and added to the
  // month's, then its continues.
  void AddKeysToDailyChallenge(const DailyDay& cell);
  void AddContinuesToDailyChallenge(DailyDay& record);
  void AddUnlockedDayToDailyChallenge(const DailyDay& cell);
  // Before a replay: the selected day's keys go to 0 (the caller writes the save).
  void ResetKeysForDay();
  void SaveMonth() { WriteSave(); }
  void SaveMonthAfterSubtract() { WriteSave(); }
  int GetNumberOfTries(int day);
  // Sets an older month record's gifts from its keys, once, without granting anything.
  void SetGrantedGiftValueExistingPlayers(int daysInMonth);

  // The testing page's.
  void TEST_AddAttemptToDailyChallenge(const DailyDay& record, DailyMonth& month);
  static void TEST_AddKeysToDailyChallenge(const DailyDay& record, DailyMonth& month);
  static DailyMonth& TEST_GetMonth(game::SaveMonth& saved, const std::string& title);
  static game::SaveMonth Test_GetDailySaveData() { return ReadStoredSave(); }
  static void Test_ClearDailyData();
  static void Test_SaveDailyData(const game::SaveMonth& saved);

 private:
  engine::Routine DownloadDailyChallenge(int dateNumber, bool isTodays);
  void PlayUnlockedDaily();
  void CollectDailyDay();
  void AddTry(const char* from);
  engine::Routine FillWithoutKeysSequence();
  engine::Routine InstantiateGift(int giftNumber, Gift gift);
  engine::Routine ReleaseBlockerAfter(float seconds);
  void PlayAnimationOnly(const Gift& gift);
  void ConfettiPop();
  void OpenStoreFrom(int entryPoint);
  void DebugRow(const std::string& name, const std::string& value);
  engine::GameObject* GiftBox(int giftNumber) const;
  engine::Slider* GiftMarker(int giftNumber) const;
  bool barStarted_ = false;
  void WriteSave();
  // The day's record marked unlocked, in memory: its caller writes it.
  void MarkDayUnlocked(const DailyDay& cell);
  static void Write(const game::SaveMonth& saved);
};

}  // namespace game
