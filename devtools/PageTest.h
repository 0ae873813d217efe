#pragma once
#include <string>
#include <utility>
#include <vector>

#include "devtools/pages/Page.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Selectable.h"

namespace game {

class Widget_Panel;
class Widget_Header;
class Widget_TextBlock;
class Widget_InputField;

// The developer menu "New Testing": six folding tabs that inspect and change the chapter
// reward, the cloud-sync state, the daily-challenge saves, the debug switches, the
// value-watch window and the player's stats.
class PageTest : public Page {
 public:
  struct PlayerPrefKeys {
    static constexpr const char* CloudSaveVars = "pageTest_CloudSaveVars";
    static constexpr const char* DoNotBlockStore = "pageTest_DoNotBlockStore";
    static constexpr const char* DailyDebugPopups = "pageTest_DailyDebugPopups";
  };

  engine::Ref<Widget_Panel> panelTest;
  static int _coinValueFromDailyChallenge;
  static int _coinValueFromHomePage;

  Page* Build(engine::GameObject* canvas) override;

  // With "pageTest_CloudSaveVars" on, tracks "Cloud Vars" on the value-watch window.
  static void TurnOnTrackers();
  static void ChallengeCoinValueUpdated(int value) { _coinValueFromDailyChallenge = value; }
  static void HomeCoinValueUpdated(int value) { _coinValueFromHomePage = value; }
  void CompareValueFromChallengeAndHome();
  void PopupGenericMessage(const std::string& title, const std::string& message);
  // Ends the tap with an error nothing on the page handles.
  void TapCrashButton();
  engine::Routine AddEffects(engine::Ref<Widget_Header> header);

  // The daily-challenge edits of the tab Daily Challenges, on the stored month save.
  static std::string CurrentMonthName();
  static void ClearLatestMonth(bool showPopup);
  static void SetLatestMonthToFourComplete();
  static void CompleteAllPreviousMonths();

 protected:
  Widget_Panel* CreateTab(const std::string& title, engine::GameObject* parent, bool startsOpen);
  Widget_TextBlock* CreateTextFieldAndValue(engine::GameObject* panel, const std::string& title,
                                            const std::string& value);
  engine::Button* CreateTextAndButtonRow(engine::GameObject* panel, const std::string& text,
                                         const std::string& buttonText);
  void CreateDescription(engine::GameObject* content, const std::string& desc);
  void CreateHeader(engine::GameObject* content, const std::string& title);
  std::pair<Widget_InputField*, engine::Button*> CreateInputFieldWithButton(engine::GameObject* content,
                                                                            const std::string& title,
                                                                            const std::string& defaultValue);
  std::vector<engine::Button*> CreateRowOfButtons(engine::GameObject* panel,
                                                  const std::vector<std::string>& buttonTexts);
  // A toggle row showing a stored flag, which its change stores.
  engine::Toggle* CreateFlagToggle(engine::GameObject* panel, const std::string& text,
                                   const std::string& key);

 private:
  void ChapterRewards(engine::GameObject* parent);
  void CloudData(engine::GameObject* parent);
  void DailyChallenges(engine::GameObject* parent);
  void Debugging(engine::GameObject* parent);
  void DebugWindowTab(engine::GameObject* parent);
  void PlayerStats(engine::GameObject* parent);
};

}  // namespace game
