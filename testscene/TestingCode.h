#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// The testers' screen ("Test"), reached from the settings after a granted tester code: the
// developer flags, the player's values and inventory, the live event's definition and progress,
// the power-up offer's date, a test level by id, the crash-report test, the ad-mediation test
// screen, and lists of the player's items and of every remote value. Escape leads back to the
// settings. Whatever a tester types is checked; a refusal says why and changes nothing.
class TestingCode : public engine::Behaviour {
 public:
  static constexpr const char* kOfferDateAbsent = "04/08/1979";
  // The stored integer the dropdown edits: the failed tries at the current normal level.
  static constexpr const char* kFailCountKey = "FailCountNorm";
  static constexpr int kFailCountChoices = 6;

  // Flag toggles.
  engine::Ref<engine::Toggle> OutOfCardsRewardedVideoToggle, ReceivedDailyRewardToggle, debugModeToggle,
      sendLevelEndEventToggle, showTestLevelsAsVornaUToggle, isAdsToContinueEnabled;
  // Player-value buttons, each with its label among its children.
  engine::Ref<engine::Button> ChangeLevelButton, ChangeRevavedBonusButton, ChangeNumHeartsButton,
      ChangeNumCoinsButton, ChangeHeartDurationButton;
  // Where the list lines go.
  engine::Ref<engine::GameObject> playerInfoList, firebaseList, additionalList;
  // Live-event definition editor.
  engine::Ref<engine::InputField> eventId, eventName, headerUrl, wordCount, coinReward, startDate, endDate,
      lengthHours, startingLevel, fromLastLevel;
  // Live-event progress editor.
  engine::Ref<engine::InputField> eventProgressId, currentProgress, eventLevelCount, maxProgress, endTime,
      status;
  // Inventory editor.
  engine::Ref<engine::InputField> undoCount, fanCount, wildCardCount, hammerCount, firstClassCount,
      wordTipsCount, shieldCount;
  engine::Ref<engine::InputField> powerupOfferViewedDate;
  // Edits kFailCountKey, 0 to kFailCountChoices - 1.
  engine::Ref<engine::Dropdown> failCountDropdown;
  int32_t maxLevel = 0;

  void Start() override;
  void Update() override;

  void TapChangePlayerDataButton(const std::string& valueName);
  // What the value popup's completion does with the typed text.
  void ChangePlayerData(const std::string& valueName, const std::string& text);
  void TapTestLevelButton();
  engine::Routine DownloadTestLevel(std::string testLevelID);
  void TapCrashButton();
  void ToggleValueChanged(const std::string& key, bool newValue);
  // Stores the chosen number under the key (a negative one is refused).
  void DropDownValueChanged(const std::string& key, int newValue);
  void PopulateEventData();
  void SubmitEventUpdate();
  void PopulateProgressData();
  void SubmitProgressUpdate();
  void PopulateInventory();
  void SaveInventory();
  void PopulateLastOfferDate();
  void SaveLastOfferDate();
  void OpenAdMediation();
  void OpenNewTestMenu();
  void AddInfo(const std::string& desc, const std::string& info);

 private:
  void BindToggle(engine::Toggle* toggle, const std::string& key, bool on);
  void LabelButtons();
  void AddLine(engine::GameObject* list, const std::string& text);
  // A failed edit: the popup shown closes, then "Failed" says why.
  void Fail(const std::string& message);
};

}  // namespace game
