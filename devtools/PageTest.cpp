/*
 * Builds a developer page out of folding tabs and carries out what their buttons and toggles do.
 * Build lays out a header and a parent panel, then each tab method calls CreateTab and fills the
 * result through the shared row builders, hanging listeners on the controls they return. Flags are
 * read from and written to the stored preferences, daily-challenge edits load the month save,
 * change a local copy and store it back, and the tracking buttons hand getters to the DebugWindow.
 * The row builders use WidgetManager::i and its theme directly, so they may run only after the
 * test at the top of Build has passed.
 */
#include "devtools/PageTest.h"

#include <stdexcept>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/startup/AppManager.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/MonthNames.h"
#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/controls/Widget_Toggle.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/theme/ThemeEffects.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_LineBreak.h"
#include "devtools/widgets/Widget_Panel.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/device/NativeBridge.h"
#include "platform/settings/SettingsStore.h"

namespace game {

// Both values are written by the two inline setters and compared in
// CompareValueFromChallengeAndHome. Being static, they can be set while no page is open.
int PageTest::_coinValueFromDailyChallenge = 0;
int PageTest::_coinValueFromHomePage = 0;

namespace {

// The bool exists so that its initialiser registers the reset at program start. Putting both
// values back to 0 together keeps them equal, so a comparison straight after a reset reports no
// mismatch.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("PageTest", [] {
  PageTest::_coinValueFromDailyChallenge = 0;
  PageTest::_coinValueFromHomePage = 0;
});

// Kit and Theme look the manager up on each call and keep nothing, so a widget built after a theme
// change gets the new theme. Neither tests for null: code that can run later than Build, such as a
// listener, has to test first.
WidgetManager& Kit() { return *WidgetManager::i; }
const CustomTheme& Theme() { return *WidgetManager::i->CurrentTheme; }

// A flag is on when stored as 1.
bool FlagOn(const std::string& key) { return platform::Prefs::GetInt(key, 0) == 1; }

// With no PlayerManager the text is "-1", which keeps that case apart from a player who has 0
// coins.
std::string CoinsText() {
  return std::to_string(PlayerManager::instance ? PlayerManager::instance->Test_GetCoinsNoBoost() : -1);
}
// AppManager's player data comes first and PlayerManager's is the fallback when it is missing.
// With neither present the level is 0.
int CurrentLevelOf() {
  PlayerData* player = AppManager::i ? AppManager::i->playerData.get() : nullptr;
  if (!player && PlayerManager::instance) player = &PlayerManager::instance->Data();
  return player ? player->CurrentLevel() : 0;
}

// The window may be null even when Create() yields a manager, hence the test. The getter captures
// nothing and finds the player anew at each call, so it does not depend on this page staying open;
// TrackLevel works the same way.
void TrackCoins() {
  if (DebugWindow* window = DebugManager::Create()->DebugWindow())
    window->TrackMethodReturn<std::string>(
        "PlayerManager:Coins", [] { return CoinsText(); }, true);
}
void TrackLevel() {
  if (DebugWindow* window = DebugManager::Create()->DebugWindow())
    window->TrackMethodReturn<int>(
        "PlayerData:CurLevel: ", [] { return CurrentLevelOf(); }, true);
}

// 1048576 is 1024 * 1024, and the integer division drops the remainder: 1572864 bytes, one and a
// half megabytes, give "1".
std::string Megabytes(int64_t bytes) { return std::to_string(bytes / 1048576); }

// A day of the month save done in full: 4 keys, one continue, unlocked.
DailyDay CompletedDay(int day) { return DailyDay(day, 4, 1, true); }

}  // namespace

// Returns this on both paths, so a caller gets the page even when the layout, the manager or the
// theme is missing and nothing was laid out.
Page* PageTest::Build(engine::GameObject* /*canvas*/) {
  auto* layout = GetComponent<Page_VerticalScrolling>();
  if (!layout || !WidgetManager::i || !WidgetManager::i->CurrentTheme) return this;
  layout->EnablePanelCulling();
  Widget_Header* header =
      Kit().AddHeader(layout, "New Testing", "", nullptr, GetNextAccessibilityPriorityLevel());
  panelTest = Kit().AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
  Widget_Panel* parent = Kit().AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
  engine::GameObject* p = parent->gameObject();
  // All six calls append to the same parent, so their order here is the order of the tabs on the
  // page.
  ChapterRewards(p);
  CloudData(p);
  DailyChallenges(p);
  Debugging(p);
  DebugWindowTab(p);
  PlayerStats(p);
  // The header effect is left to a coroutine because it waits for the end of the frame before it
  // touches the header.
  StartCoroutine(AddEffects(header));
  return this;
}

// Static, so it can run without a page. It takes DebugManager::i as it stands, where the tracking
// buttons call Create(), and so does nothing while there is no manager or window.
void PageTest::TurnOnTrackers() {
  if (!FlagOn(PlayerPrefKeys::CloudSaveVars)) return;
  DebugManager* dm = DebugManager::i.get();
  DebugWindow* window = dm ? dm->DebugWindow() : nullptr;
  if (!window) return;
  window->TrackMethodReturn<std::string>(
      "Cloud Vars",
      [] {
        // The player is looked up inside the getter, so a call made before the data exists, or
        // after it is gone, gives the fallback text instead of using an old pointer.
        PlayerData* player = AppManager::i ? AppManager::i->playerData.get() : nullptr;
        return player ? player->TEST_GetVars() : std::string("no player data");
      },
      true);
}

// Logs only in debug mode and only on a difference: 50 and 50 stay silent, 50 and 40 log the
// error. It compares the latest value from each setter, so both should have been called for the
// same reward beforehand.
void PageTest::CompareValueFromChallengeAndHome() {
  if (DebugManager::IsDebugModeOn() && _coinValueFromDailyChallenge != _coinValueFromHomePage)
    engine::Debug::LogError(
        "REWARD ERROR: The coin value from daily challenge did not match the home screen");
}

void PageTest::PopupGenericMessage(const std::string& title, const std::string& message) {
  AppManager::ShowPopup(title, message);
}

void PageTest::TapCrashButton() {
  throw std::runtime_error("This is a test error. You should see the debug logger if it is enabled.");
}

// The header is taken by value as a Ref because the coroutine outlives the call that starts it.
// Header, manager and theme are tested after the wait, since each may have gone by the time the
// routine resumes.
engine::Routine PageTest::AddEffects(engine::Ref<Widget_Header> header) {
  co_await engine::WaitForEndOfFrame{};
  if (!header || !WidgetManager::i || !WidgetManager::i->CurrentTheme) co_return;
  if (ThemeEffects* effects = WidgetManager::i->CurrentTheme->ThemeEffects.get())
    effects->AddHeaderEffect(header->gameObject());
}

// ---- Row builders ------------------------------------------------------------------

Widget_Panel* PageTest::CreateTab(const std::string& title, engine::GameObject* parent, bool startsOpen) {
  // Holds its own copy of the title, because the listener below goes on using it after CreateTab
  // returns. "Cloud Data" reads "Cloud Data +++" when closed and "Cloud Data ---" when open.
  auto label = [title](bool open) { return title + (open ? " ---" : " +++"); };
  // The theme style repeats the state: Button for open, KeypadButton for closed. The width of -1
  // leaves the button's width as the template has it.
  engine::Button* button =
      Kit().AddButton(parent, label(startsOpen), startsOpen ? Theme().Button : Theme().KeypadButton, -1);
  // AddButton returns the inner button, while padding and label belong to the container above it,
  // so the container is found through the parents.
  auto* container =
      button ? button->gameObject()->GetComponentInParent<Widget_Button_ButtonContainer>() : nullptr;
  if (container)
    if (auto* layout = container->GetComponent<engine::HorizontalLayoutGroup>()) layout->padding.top = 2;
  // The panel is added to the same parent straight after the button, so the contents unfold
  // beneath it.
  Widget_Panel* panel = Kit().AddPanel(parent, GetNextAccessibilityPriorityLevel());
  // Indents relative to the parent, so nested tabs step inwards: a parent with a left padding of 0
  // gives 10, and a tab inside that one gives 20.
  if (auto* parentLayout = parent->GetComponent<engine::VerticalLayoutGroup>())
    panel->SetPadding({parentLayout->padding.left + 10, 0, 0, 0});
  CreateHeader(panel->gameObject(), title);
  // The panel is switched on or off at the end of the set-up here, but callers go on adding rows
  // to it while it is closed.
  panel->gameObject()->SetActive(startsOpen);
  // The listener captures Refs and tests them at each tap rather than relying on raw pointers that
  // were good when the tab was built.
  engine::Ref<Widget_Panel> tab = panel;
  engine::Ref<Widget_Button_ButtonContainer> look = container;
  if (button)
    button->onClick.AddListener([tab, look, label] {
      if (!tab) return;
      // The new state comes from the panel itself, not from a stored bool, so the label and colour
      // follow what is really shown even if other code has folded the panel.
      bool open = !tab->gameObject()->activeSelf();
      tab->gameObject()->SetActive(open);
      // This test has to come before Theme(), which dereferences the manager and its theme without
      // looking.
      if (look && WidgetManager::i && WidgetManager::i->CurrentTheme)
        look->Setup(label(open), open ? Theme().Button : Theme().KeypadButton);
    });
  return panel;
}

// The value is joined into the text once, when the row is built. A row that must change later
// needs its returned block and a SetText call, as in ChapterRewards.
Widget_TextBlock* PageTest::CreateTextFieldAndValue(engine::GameObject* panel, const std::string& title,
                                                    const std::string& value) {
  return Kit().AddTextBlock(panel, title + ": " + value, engine::TextAnchor::MiddleLeft, Theme().TextLegal);
}

// AddRowButton makes a row of its own, so the button sits in an inner row beside the text. The
// result is null when a row or the button could not be made, which is why the tabs test it before
// adding a listener.
engine::Button* PageTest::CreateTextAndButtonRow(engine::GameObject* panel, const std::string& text,
                                                 const std::string& buttonText) {
  Widget_Row* row = Kit().AddRow(panel);
  if (!row) return nullptr;
  Kit().AddTextBlock(row->gameObject(), text, engine::TextAnchor::MiddleLeft, Theme().TextLegal);
  return Kit().AddRowButton(row->gameObject(), buttonText, Theme().Button, -1);
}

void PageTest::CreateDescription(engine::GameObject* content, const std::string& desc) {
  Kit().AddTextBlock(content, "<b>" + desc + "</b>", engine::TextAnchor::MiddleLeft, Theme().TextLegal);
}

void PageTest::CreateHeader(engine::GameObject* content, const std::string& title) {
  Kit().AddTextBlock(content, "<b>" + title + "</b>", engine::TextAnchor::MiddleLeft,
                     Theme().TextHeaderLarge);
}

// Both halves are null when the row fails, but each can also be null alone, so callers have to
// test them separately.
std::pair<Widget_InputField*, engine::Button*> PageTest::CreateInputFieldWithButton(
    engine::GameObject* content, const std::string& title, const std::string& defaultValue) {
  Widget_Row* row = Kit().AddRow(content);
  if (!row) return {nullptr, nullptr};
  Kit().AddTextBlock(row->gameObject(), title, engine::TextAnchor::MiddleLeft, Theme().TextLegal);
  Widget_InputField* field =
      Kit().AddInputField(row->gameObject(), defaultValue, engine::TextAnchor::UpperLeft, Theme().TextLegal);
  // Fixes the field's width so that title, field and button share the row. The input field
  // template must carry a LayoutElement for this.
  if (field) field->gameObject()->GetComponent<engine::LayoutElement>()->preferredWidth = 260;
  engine::Button* set = Kit().AddButton(row->gameObject(), "Set", Theme().Button, -1);
  return {field, set};
}

// Keeps the buttons in the order of the texts, so a caller can match them by index. The list is
// empty when the row fails, and an entry is null when its button could not be made.
std::vector<engine::Button*> PageTest::CreateRowOfButtons(engine::GameObject* panel,
                                                          const std::vector<std::string>& buttonTexts) {
  std::vector<engine::Button*> buttons;
  Widget_Row* row = Kit().AddRow(panel);
  if (!row) return buttons;
  for (const auto& text : buttonTexts)
    buttons.push_back(Kit().AddButton(row->gameObject(), text, Theme().Button, -1));
  return buttons;
}

// Only displays the stored flag. Storing a change is up to the listener that the caller adds to
// the returned toggle.
engine::Toggle* PageTest::CreateFlagToggle(engine::GameObject* panel, const std::string& text,
                                           const std::string& key) {
  Widget_Toggle* row = Kit().AddToggle(panel, text, Theme().TextLegal);
  if (!row) return nullptr;
  // Set without notifying, so that drawing the current state never counts as a change by the user.
  row->Toggle->SetIsOnWithoutNotify(FlagOn(key));
  return row->Toggle.get();
}

// ---- Tabs ----------------------------------------------------------------------------

void PageTest::ChapterRewards(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Chapter Rewards", parent, false)->gameObject();
  // Reads the preference at each call, so the same lambda serves the first text and the refresh
  // after a clear. A missing key reads as 0, the same as a cleared one.
  auto shown = [] {
    return "Last Reward Claimed: " + std::to_string(platform::Prefs::GetInt("LastProgressRewardClaimed", 0));
  };
  engine::Ref<Widget_TextBlock> row =
      Kit().AddTextBlock(tab, shown(), engine::TextAnchor::MiddleLeft, Theme().TextLegal);
  if (engine::Button* clear = CreateTextAndButtonRow(tab, "Clear last reward", "Clear"))
    clear->onClick.AddListener([row, shown] {
      // The store comes before the refresh, because shown() reads the value back from the
      // preferences.
      platform::Prefs::SetInt("LastProgressRewardClaimed", 0);
      if (row) row->SetText(shown());
    });
  Kit().AddLineBreak(tab);
}

void PageTest::CloudData(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Cloud Data", parent, false)->gameObject();
  if (engine::Toggle* cloud =
          CreateFlagToggle(tab, "Track cloud save variables:", PlayerPrefKeys::CloudSaveVars))
    cloud->onValueChanged.AddListener([](bool on) {
      // Must precede TurnOnTrackers, which reads this very flag: called first, it would still see
      // the old value and ignore a switch to on.
      platform::Prefs::SetInt(PlayerPrefKeys::CloudSaveVars, on ? 1 : 0);
      TurnOnTrackers();
    });
  if (engine::Toggle* store =
          CreateFlagToggle(tab, "(Experimental) Do not block store changes", PlayerPrefKeys::DoNotBlockStore))
    store->onValueChanged.AddListener(
        [](bool on) { platform::Prefs::SetInt(PlayerPrefKeys::DoNotBlockStore, on ? 1 : 0); });
  Kit().AddLineBreak(tab);
}

void PageTest::DailyChallenges(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Daily Challenges", parent, false)->gameObject();
  if (engine::Toggle* popups =
          CreateFlagToggle(tab, "Popup Events on Daily Challenge Screen:", PlayerPrefKeys::DailyDebugPopups))
    popups->onValueChanged.AddListener(
        [](bool on) { platform::Prefs::SetInt(PlayerPrefKeys::DailyDebugPopups, on ? 1 : 0); });
  // The tracked text sets the raw day beside a checked one. With day 12 and a live DailyManager
  // both read 12; with day 0, or with no manager, the second reads "null".
  if (engine::Button* track = CreateTextAndButtonRow(tab, "Track Loaded Daily Challenge", "Track"))
    track->onClick.AddListener([] {
      if (DebugWindow* window = DebugManager::Create()->DebugWindow())
        window->TrackMethodReturn<std::string>(
            "Loaded Challenge",
            [] {
              // The calendar keeps only the selected day's number once its scene is gone.
              std::string gui = DailyManager::i && DailyManager::lastSelectedDay > 0
                                    ? std::to_string(DailyManager::lastSelectedDay)
                                    : std::string("null");
              return "Day(var): " + std::to_string(DailyManager::lastSelectedDay) + " Day(gui): " + gui;
            },
            true);
      AppManager::ShowPopup(
          "Tracking",
          "The loaded daily challenge is now being tracked. Keep an eye out if it changes during play");
    });
  Kit().AddPanel(tab, GetNextAccessibilityPriorityLevel());
  CreateHeader(tab, "Auto Complete");
  if (engine::Button* four = CreateTextAndButtonRow(tab, "Set Latest Month to 4 complete", "Go"))
    four->onClick.AddListener([] { SetLatestMonthToFourComplete(); });
  if (engine::Button* all = CreateTextAndButtonRow(tab, "Complete all previous months", "Go"))
    all->onClick.AddListener([] { CompleteAllPreviousMonths(); });
  CreateHeader(tab, "Clear Data");
  // Passes true for the popup, while SetLatestMonthToFourComplete clears the same month with false
  // and then shows a message of its own.
  if (engine::Button* month = CreateTextAndButtonRow(tab, "Clear latest month Challenges", "Clear"))
    month->onClick.AddListener([] { ClearLatestMonth(true); });
  if (engine::Button* clear = CreateTextAndButtonRow(tab, "Clear Daily Challenges", "Clear"))
    clear->onClick.AddListener([] {
      DailyManager::Test_ClearDailyData();
      AppManager::ShowPopup("Daily Challenges cleared", "All of your daily challenges have been cleared");
    });
  Kit().AddLineBreak(tab);
}

void PageTest::Debugging(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Debugging", parent, false)->gameObject();
  if (engine::Button* memory = CreateTextAndButtonRow(tab, "Track Memory Usage", "Track"))
    memory->onClick.AddListener([] {
      DebugWindow* window = DebugManager::Create()->DebugWindow();
      if (!window) return;
      using Fn = DebugWindow::MyLambdaDelegate<std::string>;
      // Pairs each row title with its getter, so one loop can register them all. The first three
      // getters print whole megabytes, and the GC and Mono ones print plain byte counts.
      const std::vector<std::pair<std::string, Fn>> rows = {
          {"MEM Reserved",
           [] {
             return "Total Reserved MEM: " + Megabytes(platform::DeviceInfo::Memory().reservedBytes) + " MB";
           }},
          {"MEM Allocated",
           [] {
             return "Total Allocated MEM: " + Megabytes(platform::DeviceInfo::Memory().allocatedBytes) +
                    " MB";
           }},
          {"MEM Unused",
           [] {
             return "Total Unused MEM: " + Megabytes(platform::DeviceInfo::Memory().unusedReservedBytes) +
                    " MB";
           }},
          {"GC MEM", [] { return "GC: " + std::to_string(platform::DeviceInfo::Memory().allocatedBytes); }},
          {"MEM Mono",
           [] { return "MonoUsed: " + std::to_string(platform::DeviceInfo::Memory().allocatedBytes); }},
          {"MEM MonoHeap",
           [] { return "MonoHeap: " + std::to_string(platform::DeviceInfo::Memory().reservedBytes); }},
      };
      for (const auto& [title, getter] : rows) window->TrackMethodReturn<std::string>(title, getter, true);
      AppManager::ShowPopup("Tracking Memory", "You are now tracking the memory usage");
    });
  Kit().AddTextBlock(
      tab,
      "<b>The Debug Logger is a popup that appears when an exception is found. This is on by default "
      "for test builds but can be turned on in release builds here.</b>",
      engine::TextAnchor::MiddleLeft, Theme().TextLegal);
  if (Widget_Toggle* logger = Kit().AddToggle(tab, "Debug Logger (will force quit):", Theme().TextLegal)) {
    // Shows whether debug mode is on in this run, not the stored switch, and does so before the
    // listener is attached, so opening the page cannot trigger the quit below.
    logger->Toggle->SetIsOnWithoutNotify(DebugManager::IsDebugModeOn());
    logger->Toggle->onValueChanged.AddListener([](bool on) {
      platform::Prefs::SetInt("Db_IsEnabled", on ? 1 : 0);
      // Saving has to come before the quit, so that the new setting is written out for the next
      // start.
      platform::Prefs::Save();
      // The switch takes effect at the next start, when the controller makes the manager or not.
      engine::Application::Quit();
    });
  }
  if (engine::Button* view = CreateTextAndButtonRow(tab, "View Full Debug Log", "View"))
    view->onClick.AddListener([] {
      if (DebugManager::i) DebugManager::i->ShowFullLog();
    });
  // TapCrashButton is a member, so this listener needs the page and tests it. The other listeners
  // in this tab use static or global access and capture nothing.
  engine::Ref<PageTest> self = this;
  if (engine::Button* crash = CreateTextAndButtonRow(tab, "Trigger a crash NOW", "Crash"))
    crash->onClick.AddListener([self] {
      if (self) self->TapCrashButton();
    });
  Kit().AddLineBreak(tab);
}

void PageTest::DebugWindowTab(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Debug Window", parent, false)->gameObject();
  CreateDescription(tab, "The Debug Window is an overlay that tracks data.");
  if (engine::Button* clear = CreateTextAndButtonRow(tab, "Clear all tracked", "Clear"))
    clear->onClick.AddListener([] {
      if (DebugWindow* window = DebugManager::Create()->DebugWindow()) window->ClearAllTrackedReturns();
      AppManager::ShowPopup("All Cleared", "Debug window cleared");
    });
  Kit().AddLineBreak(tab);
}

// The two text rows are snapshots taken when the page is built. Following the values during play
// is the job of the buttons below, which register getters on the DebugWindow.
void PageTest::PlayerStats(engine::GameObject* parent) {
  engine::GameObject* tab = CreateTab("Player Stats", parent, false)->gameObject();
  CreateTextFieldAndValue(tab, "Coins", CoinsText());
  CreateTextFieldAndValue(tab, "Current Level", std::to_string(CurrentLevelOf()));
  if (engine::Button* coins = CreateTextAndButtonRow(tab, "Track Coins", "Track"))
    coins->onClick.AddListener([] {
      TrackCoins();
      AppManager::ShowPopup("Tracking Stats", "You are now tracking player stats");
    });
  if (engine::Button* level = CreateTextAndButtonRow(tab, "Track Level On", "Track"))
    level->onClick.AddListener([] {
      TrackLevel();
      AppManager::ShowPopup("Tracking Stats", "You are now tracking player stats");
    });
  if (engine::Button* all = CreateTextAndButtonRow(tab, "Track Everything", "Track"))
    all->onClick.AddListener([] {
      TrackCoins();
      TrackLevel();
      AppManager::ShowPopup("Tracking Stats", "You are now tracking all player stats");
    });
}

// ---- Daily-challenge edits -------------------------------------------------------------

std::string PageTest::CurrentMonthName() {
  engine::DateTime now = engine::Clock::Now();
  return MonthNames::Title(now.Year(), now.Month());
}

// Works on a local copy of the save, so nothing changes in the store until Test_SaveDailyData.
void PageTest::ClearLatestMonth(bool showPopup) {
  SaveMonth saved = DailyManager::Test_GetDailySaveData();
  std::string name = CurrentMonthName();
  DailyManager::TEST_GetMonth(saved, name);
  // Removes all entries with this name, so duplicates of the month go too, and the other months
  // stay as they are.
  std::erase_if(saved.DailyMonths, [&](const DailyMonth& m) { return m.ChallengeMonth == name; });
  DailyManager::Test_SaveDailyData(saved);
  if (showPopup) AppManager::ShowPopup("Daily Challenges cleared", name + " has been cleared");
}

void PageTest::SetLatestMonthToFourComplete() {
  // The clear must come before the load below. It stores its own copy, and a save loaded earlier
  // would bring the old month back when written.
  ClearLatestMonth(false);
  SaveMonth saved = DailyManager::Test_GetDailySaveData();
  // Relies on TEST_GetMonth giving a record for a name that was just erased. The result is a
  // reference, so the days added through it are stored when saved is written.
  DailyMonth& month = DailyManager::TEST_GetMonth(saved, CurrentMonthName());
  for (int day = 1; day <= 4; ++day) DailyManager::TEST_AddKeysToDailyChallenge(CompletedDay(day), month);
  DailyManager::Test_SaveDailyData(saved);
  AppManager::ShowPopup("First 4 completed", "The first 4 puzzles of this month have been completed.");
}

// Unlike SetLatestMonthToFourComplete, this clears nothing first, so days that are already saved
// pass through TEST_AddKeysToDailyChallenge again.
void PageTest::CompleteAllPreviousMonths() {
  SaveMonth saved = DailyManager::Test_GetDailySaveData();
  engine::DateTime now = engine::Clock::Now();
  // Counts months on one line, with January as 0 within its year, so that the loop needs no year
  // rollover. March 2024 gives 2024 * 12 + 2 = 24290, and the start, 24271, lies 19 months before
  // it.
  const int current = now.Year() * 12 + (now.Month() - 1);
  // From August 2022 up to the month before this one; a device date before then has none.
  for (int at = 2022 * 12 + 7; at < current; ++at) {
    // Undoes the count: 24275 gives 2022 and 11 + 1, December, and the next step, 24276, gives
    // 2023 and 0 + 1, January.
    int year = at / 12, month = at % 12 + 1;
    // Fetched anew for each month and not used past the next fetch, so it does not matter if
    // adding a month moves the earlier records.
    DailyMonth& record = DailyManager::TEST_GetMonth(saved, MonthNames::Title(year, month));
    // The length depends on the year as well: February 2024 runs to day 29, February 2023 to day
    // 28.
    for (int day = 1; day <= engine::DateTime::DaysInMonth(year, month); ++day)
      DailyManager::TEST_AddKeysToDailyChallenge(CompletedDay(day), record);
  }
  // One store after the loop covers all the months, since each record belongs to the same local
  // copy.
  DailyManager::Test_SaveDailyData(saved);
  AppManager::ShowPopup("All Previous Months Complete",
                        "You have receive 4 keys for each day of each month before the newest month");
}

}  // namespace game
