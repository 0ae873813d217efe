/*
 * Runs the testers' scene: it shows the player's stored state, lets a tester edit it and passes
 * the changes to the player data, the settings and the live-event manager. Start marks the run as
 * a test, binds the controls and fills the pages; after that, taps and callbacks drive everything.
 * The Populate methods copy stored state into the fields, and the Save and Submit methods read it
 * back, checking the input before they store it. Single player values go through an input popup
 * and PlayerValueEdit instead. Callbacks hold a Ref to the screen and look it up when they run,
 * since the screen may be gone by then.
 */
#include "testscene/TestingCode.h"

#include <algorithm>
#include <map>

#include "app/ads/AdManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/CoroutineWithData.h"
#include "app/extensions/StringExtensions.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/records/ItemIDs.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AppLocations.h"
#include "app/startup/AppManager.h"
#include "app/startup/SceneLoader.h"
#include "app/ui/UiKit.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/LiveEventProgress.h"
#include "devtools/DebugManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "level/game/GameManager.h"
#include "level/game/LevelDownload.h"
#include "level/game/LevelHandler.h"
#include "level/game/LevelServices.h"
#include "platform/backend/Installations.h"
#include "platform/backend/RemoteConfig.h"
#include "platform/device/Attribution.h"
#include "platform/files/OutsideText.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"
#include "testscene/PlayerValueEdit.h"

namespace game {

using engine::Debug;
using platform::Prefs;

namespace {

// The seven items the inventory editor edits, in its order.
const ItemIDs kEditedItems[] = {ItemIDs::Undo,       ItemIDs::Fan,     ItemIDs::WildCard,     ItemIDs::Hammer,
                                ItemIDs::FirstClass, ItemIDs::Revaved, ItemIDs::ZodezazShield};
// The highest count SaveInventory accepts, itself included: 999999 is stored, 1000000 is refused.
constexpr int kMaxItemCount = 999'999;
// A typed text the scene stores as it is is kept to a sane length.
constexpr size_t kMaxTypedChars = 64;
// A long remote value is cut on screen; the list is for reading, not for copying.
constexpr size_t kMaxShownValue = 90;

// The day as a single whole number, so two moments on the same day compare equal.
// ToggleValueChanged stores 0 to mean no day at all.
int TodayInt() { return engine::Clock::Now().ToYyyyMMddInt(); }

// A field that is missing or already destroyed reads as empty text, so callers need no null check
// of their own.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

// Filling a field must not look like typing, so its change listeners are not told.
void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (engine::InputField* f = field.get()) f->SetTextWithoutNotify(text);
}

// The whole number typed into a field, or none.
std::optional<int> FieldNumber(const engine::Ref<engine::InputField>& field) {
  // Blanks around the number are dropped first, so " 12 " reads as 12. Range is not checked here;
  // each caller sets its own limits.
  return engine::ParseInteger<int>(StringExtensions::Trim(FieldText(field)));
}

using NumberField = std::pair<const engine::Ref<engine::InputField>*, int*>;

// Reads each field's whole number into its member; at the first that is none, says so and
// changes nothing.
template <size_t N>
bool ReadNumbers(const NumberField (&fields)[N]) {
  // The numbers wait in a local array until every field has parsed. If the third of four fields is
  // bad, the first two members have not been written either. Negative numbers pass, as only the
  // form is checked here.
  int read[N] = {};
  for (size_t n = 0; n < N; ++n) {
    const std::optional<int> number = FieldNumber(*fields[n].first);
    if (!number) {
      AppManager::ShowPopup("Failed", "\"" + platform::OutsideText::ForLog(FieldText(*fields[n].first), 20) +
                                          "\" is not a whole number; nothing was changed.");
      return false;
    }
    read[n] = *number;
  }
  for (size_t n = 0; n < N; ++n) *fields[n].second = read[n];
  return true;
}

// The search includes inactive children (the true argument), because the button may be hidden
// itself, like the level button before the count arrives, or sit on a page that is not showing.
void SetButtonLabel(const engine::Ref<engine::Button>& button, const std::string& text) {
  if (engine::Button* b = button.get())
    if (engine::Text* label = b->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(text);
}

// The items are a list of pairs, not a map, so this is a linear search. An item that is not listed
// counts as 0.
int Count(const ItemDict& items, ItemIDs id) {
  for (const auto& [item, count] : items)
    if (item == id) return count;
  return 0;
}

// Changes the entry in place if there is one, else appends it. A count of 0 is kept as an entry
// rather than removed, so saving 0 for an item the player never held adds a pair with 0.
void SetCount(ItemDict& items, ItemIDs id, int count) {
  for (auto& [item, held] : items)
    if (item == id) {
      held = count;
      return;
    }
  items.emplace_back(id, count);
}

}  // namespace

void TestingCode::Start() {
  // A tester's runs are marked in the analytics, this run and the next ones.
  AppManager::isTestData = true;
  AppAnalytics::isTestData = true;
  Prefs::SetInt("isTestData", 1);
  Prefs::SetInt("isTestMode", 1);
  Prefs::Save();

  // The defaults differ for a setting that was never stored: debugMode and the test-level naming
  // start off, while the level-end events and the out-of-cards video start on.
  BindToggle(debugModeToggle.get(), "debugMode", Prefs::GetInt("debugMode", 0) == 1);
  BindToggle(sendLevelEndEventToggle.get(), "slee", Prefs::GetInt("slee", 1) == 1);
  BindToggle(showTestLevelsAsVornaUToggle.get(), "ShowTestingLevelsAsVornaU",
             Prefs::GetInt("ShowTestingLevelsAsVornaU", 0) == 1);
  // The stored choice wins over the remote value. Until a tester uses this toggle the remote value
  // is shown; afterwards the key exists and the remote value is no longer consulted here.
  const std::string ads = Prefs::HasKey("AdsEnabledToContinue")
                              ? Prefs::GetString("AdsEnabledToContinue", "")
                              : AppManager::GetFirebaseRCStrValue("continueViaRV_enabled");
  BindToggle(isAdsToContinueEnabled.get(), "AdsEnabledToContinue", ads == "true");
  BindToggle(OutOfCardsRewardedVideoToggle.get(), "OutOfCardsRewardedVideo",
             Prefs::GetInt("OutOfCardsRewardedVideo", 1) == 1);
  // Not a stored flag but a comparison of days: the toggle is on only if the last reward was taken
  // today, so it shows off again the next day.
  BindToggle(ReceivedDailyRewardToggle.get(), "LastReceivedDailyReward",
             LevelServices::Player().LastReceivedDailyReward() == TodayInt());
  if (engine::Dropdown* fails = failCountDropdown.get()) {
    fails->ClearOptions();
    std::vector<std::string> choices;
    // The choices are the numbers from 0 up, so an option's index is also its fail count, and
    // DropDownValueChanged can store the index as it is.
    for (int n = 0; n < kFailCountChoices; ++n) choices.push_back(std::to_string(n));
    fails->AddOptions(choices);
    // A stored count outside the choices is shown as the nearest one. As the dropdown is set
    // without notifying, the stored setting itself stays unchanged.
    fails->SetValueWithoutNotify(std::clamp(Prefs::GetInt(kFailCountKey, 0), 0, kFailCountChoices - 1));
    engine::Ref<TestingCode> screen(this);
    fails->onValueChanged.AddListener([screen](int value) {
      if (TestingCode* code = screen.get()) code->DropDownValueChanged(kFailCountKey, value);
    });
  }

  // Hidden until the level count is known, because the count is the upper bound for a typed level.
  // This comes before the request, so that an answer arriving at once is not undone by hiding the
  // button afterwards.
  if (engine::Button* level = ChangeLevelButton.get()) level->gameObject()->SetActive(false);
  engine::Ref<TestingCode> self(this);
  LevelHandler::GetLevelCount([self](int count) {
    // The answer may come after the tester has left, so the screen is looked up again before any
    // of its members are touched.
    TestingCode* screen = self.get();
    if (!screen) return;
    screen->maxLevel = count;
    screen->LabelButtons();
    if (engine::Button* level = screen->ChangeLevelButton.get()) level->gameObject()->SetActive(true);
  });
  // The other buttons do not depend on the level count, so they get their captions now. The
  // callback above writes all captions again with the right maximum.
  LabelButtons();

  const PlayerData& data = LevelServices::Player();
  // Sorting by name is done on a copy, so the order of the player's own list is left alone.
  ItemDict items = data.OwnedItems();
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return ItemIDsName(a.first) < ItemIDsName(b.first); });
  for (const auto& [item, count] : items)
    AddLine(playerInfoList.get(), std::to_string(count) + " " + ItemIDsName(item));
  AddLine(playerInfoList.get(), "Highest Score: " + std::to_string(data.HighestScore()));

  // Remote values are listed only once they have been fetched; before that, two lines of text
  // stand in. The list is built once per visit, which is why a tester has to come back to see
  // values that arrive later.
  if (AppManager::i && AppManager::i->firebaseRemoteConfigFetched) {
    std::vector<std::string> keys = platform::RemoteConfig::Keys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
      std::string value = AppManager::GetFirebaseRCStrValue(key);
      // Only the value is cut, not the key: one of 120 characters shows its first 90 and three
      // dots.
      if (value.size() > kMaxShownValue) value = value.substr(0, kMaxShownValue) + "...";
      AddLine(firebaseList.get(), key + " = " + value);
    }
  } else {
    AddLine(firebaseList.get(), "The backend services are not ready yet.");
    AddLine(firebaseList.get(), "Try coming back in a minute.");
  }

  AddInfo("Attribution ID", platform::Attribution::GetAttributionId());
  AddInfo("Vendor ID", Prefs::HasKey("vendor_id") ? Prefs::GetString("vendor_id", "") : "Not Available");
  // These fill the pages behind the tabs too, so each is ready when first opened. Three of the
  // four also run again from the REFRESH buttons.
  PopulateInventory();
  PopulateLastOfferDate();
  PopulateEventData();
  PopulateProgressData();
}

void TestingCode::Update() {
  // Leaving does not store anything: text typed without a tap on its save or submit button is not
  // written.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) SceneLoader::LoadScene("Settings");
}

// Ties a toggle to a settings key. Old listeners are removed first, so binding the same toggle
// twice does not store each change twice. A null toggle is skipped.
void TestingCode::BindToggle(engine::Toggle* toggle, const std::string& key, bool on) {
  if (!toggle) return;
  // Set silently, because showing a value must not store it. Otherwise the remote default for
  // AdsEnabledToContinue would become a local setting and win from then on.
  toggle->SetIsOnWithoutNotify(on);
  engine::Ref<TestingCode> self(this);
  toggle->onValueChanged.RemoveAllListeners();
  toggle->onValueChanged.AddListener([self, key](bool value) {
    if (TestingCode* screen = self.get()) screen->ToggleValueChanged(key, value);
  });
}

// Rebuilds every caption from the player data, so it has to be called after any change to these
// values; the buttons do not follow the data by themselves.
void TestingCode::LabelButtons() {
  const PlayerData& data = LevelServices::Player();
  SetButtonLabel(ChangeLevelButton, "Change Current Level from: " + std::to_string(data.CurrentLevel()) +
                                        "/" + std::to_string(maxLevel));
  SetButtonLabel(ChangeNumHeartsButton, "Change Num Hearts from: " + std::to_string(data.NumHearts()));
  SetButtonLabel(ChangeNumCoinsButton, "Change Num Coins from: " + std::to_string(data.NumCoins()));
  SetButtonLabel(ChangeHeartDurationButton,
                 "Change Next Heart Duration from: " + std::to_string(data.NextHeartDuration()));
  // The "/3" is written out and has to agree with PlayerValueEdit::kMaxRevavedBonus, the limit
  // that applies to typed entries.
  SetButtonLabel(ChangeRevavedBonusButton,
                 "Change Revaved Bonus Lvl from: " + std::to_string(data.RevavedBonusLevel()) + "/3");
}

// The line is created at the list's centre and as wide as the list; the list's layout group then
// puts it below the earlier ones. Order on screen is therefore order of calls.
void TestingCode::AddLine(engine::GameObject* list, const std::string& text) {
  if (!list) return;
  const engine::Vector2 at = UiKit::CentreOf(list);
  UiKit::Label("Line", list, at, list->transform().sizeDelta().x, UiStyle::Role::Caption, text, UiStyle::kInk,
               engine::TextAnchor::MiddleLeft);
}

// Each entry is a read-only input field instead of a label, because a field can be selected, and
// selecting it copies the value to the clipboard.
void TestingCode::AddInfo(const std::string& desc, const std::string& info) {
  engine::GameObject* list = additionalList.get();
  if (!list) return;
  const engine::Vector2 at = UiKit::CentreOf(list);
  const float width = list->transform().sizeDelta().x;
  engine::GameObject* line =
      UiKit::Rect("Info", list, at, {width, UiKit::LineHeight(UiStyle::Role::Caption)});
  auto* field = line->AddComponent<engine::InputField>();
  field->readOnly = true;
  field->textComponent = UiKit::Label("Text", line, at, width, UiStyle::Role::Caption, "", UiStyle::kInk,
                                      engine::TextAnchor::MiddleLeft);
  field->SetTextWithoutNotify(desc + " = " + info);
  engine::Ref<engine::InputField> ref(field);
  field->onSelect.AddListener([ref](const std::string&) {
    engine::InputField* f = ref.get();
    if (!f) return;
    const std::string text = f->text();
    // The value is taken back out of the shown text. In "Vendor ID = abc" the separator is at 9,
    // so copying starts at 12 and gives "abc".
    const size_t split = text.find(" = ");
    if (split == std::string::npos) return;
    // A second separator ends the value: "A = b = c" copies only "b". Without one, the copy runs
    // to the end of the text.
    const size_t next = text.find(" = ", split + 3);
    const std::string copied =
        text.substr(split + 3, next == std::string::npos ? std::string::npos : next - split - 3);
    StringExtensions::CopyToClipboard(copied);
    Debug::Log("Copied " + copied + " to clipboard.");
  });
}

void TestingCode::Fail(const std::string& message) {
  // The input popup that led here is closed before the message is shown. In the other order, the
  // call could take down the message instead.
  PopupService::KillPopup();
  AppManager::ShowPopup("Failed", message);
}

void TestingCode::ToggleValueChanged(const std::string& key, bool newValue) {
  if (key == "LastReceivedDailyReward") {
    // On writes today's number and off writes 0, which matches no day. The same value goes to the
    // daily reward, the rewarded video and the last store visit, so the three stay in step.
    const int day = newValue ? TodayInt() : 0;
    Prefs::SetInt("LastReceivedDailyReward", day);
    Prefs::SetInt("LastReceivedRewardedVideo", day);
    LevelServices::Player().SetLastVisitedStore(day);
  } else if (key == "AdsEnabledToContinue") {
    // Stored as text, since Start compares this key with "true"; a number here would not be read
    // back. The remaining keys are stored as 1 or 0.
    Prefs::SetString(key, newValue ? "true" : "false");
  } else {
    Prefs::SetInt(key, newValue ? 1 : 0);
  }
  LevelServices::Player().StoreChanges("TogVal:" + key);
}

void TestingCode::TapChangePlayerDataButton(const std::string& valueName) {
  engine::Ref<TestingCode> self(this);
  // The prompt is built at tap time, so it uses the level count known by then. The answer comes
  // back later through the callback, with the value name carried along.
  PopupCode* popup =
      PopupService::GetInput("Change " + valueName, PlayerValueEdit::Prompt(valueName, maxLevel),
                             [self, valueName](const std::string& text) {
                               if (TestingCode* screen = self.get())
                                 screen->ChangePlayerData(valueName, text);
                             });
  // The content type is set after the popup has been made, and only if there is one. It merely
  // limits typing; PlayerValueEdit still checks the text.
  if (popup && popup->inputField)
    popup->inputField->contentType = engine::InputField::ContentType::IntegerNumber;
}

void TestingCode::ChangePlayerData(const std::string& valueName, const std::string& text) {
  // This check has to come first: the last branch below takes any name not matched before it as
  // Coins, so an unknown name would otherwise overwrite the coin count.
  if (!PlayerValueEdit::Known(valueName)) {
    AppManager::ShowPopup("Failed", valueName + " isn't recognized.  Please inform a developer.");
    return;
  }
  const PlayerValueEdit::Result read =
      PlayerValueEdit::Read(valueName, StringExtensions::Trim(text), maxLevel);
  // No value means one of two things: a refusal, which carries a message, or an empty entry, which
  // has none and ends quietly.
  if (!read.value) {
    if (!read.failure.empty()) Fail(read.failure);
    return;
  }
  const int value = *read.value;
  PlayerData& data = LevelServices::Player();
  if (valueName == "NextHeartDuration") {
    // The duration and the time that goes with it are replaced together, so a new duration is not
    // paired with an old time.
    data.SetNextHeartDuration(value);
    data.SetNextHeartTime(engine::Clock::UtcNow());
  } else if (valueName == "Level") {
    // The fail count restarts with the new level. The level itself is kept both in the player data
    // and in the settings, and the background depends on it, so all of them change here.
    Prefs::SetInt("FailCountNorm", 0);
    data.SetCurrentLevel(value);
    Prefs::SetInt("CurrentLevel", value);
    Prefs::SetString("displayedChanged", AppLocations::GetBackgroundID(value));
  } else if (valueName == "Revaved Bonus Level") {
    data.SetRevavedBonusLevel(value);
  } else if (valueName == "Hearts") {
    // The manager takes a difference, not a total: with 2 hearts held and 5 entered it gets +3,
    // with 1 entered it gets -1. The flag tells it whether the new number is below the free
    // maximum.
    if (PlayerManager* economy = PlayerManager::instance.get())
      economy->AdjustHearts(value - data.NumHearts(), value < PlayerManager::MaxFreeHearts, 0);
    // The total is then set outright, so the count ends at the entered number even when there is
    // no manager.
    data.SetNumHearts(value);
  } else {
    data.SetNumCoins(value);
  }
  // One store covers whichever branch ran, and the captions are rewritten afterwards so they show
  // the new value.
  data.StoreChanges("");
  LabelButtons();
}

void TestingCode::TapTestLevelButton() {
  engine::Ref<TestingCode> self(this);
  PopupService::GetInput("Load Test Level", "Please enter the Test Level ID", [self](const std::string& id) {
    TestingCode* screen = self.get();
    const std::string trimmed = StringExtensions::Trim(id);
    // The download runs as a coroutine of this screen. An entry of only blanks is trimmed to
    // nothing and starts no download.
    if (screen && !trimmed.empty()) screen->StartCoroutine(screen->DownloadTestLevel(trimmed));
  });
}

// The ID is taken by value because the coroutine outlives the callback that started it; a
// reference would dangle after the first suspension.
engine::Routine TestingCode::DownloadTestLevel(std::string testLevelID) {
  Debug::Log("TestingCode - DTL - About to download " + platform::OutsideText::ForLog(testLevelID, 40));
  CoroutineWithData download(this, LevelDownload::DownloadLevel(true, testLevelID, true, this));
  co_await download.Coroutine();
  const std::string result = download.ResultText();
  Debug::Log("TestingCode - DTL - cd result is " + result);
  // Any result other than "success" ends here with only the log line above. The level text itself
  // does not come with the result but through LevelServices::downloadedLevelData.
  if (result != "success") co_return;
  const std::string& level = LevelServices::downloadedLevelData;
  if (level.empty()) {
    AppManager::ShowPopup("Failed", "There is no test level data defined for this level.");
    co_return;
  }
  // True from CheckBody means the text is not a usable level, so this branch refuses it. The empty
  // case is handled above to give its own message.
  if (LevelDownload::CheckBody(level, false)) {
    AppManager::ShowPopup(
        "Failed", "Test level does not appear to be defined on the Vorna Grid Foundry: Level Test Cases.");
    co_return;
  }
  // Cleared before the game scene loads, so that a prompt shown for an earlier test level does not
  // count for this one.
  GameManager::testLevelPromptShown = false;
  AppManager::LoadScene("Game");
}

void TestingCode::TapCrashButton() {
  Debug::Log("Catching and logging an exception.");
  // The exception is thrown and caught right here, so the app keeps running; the test is whether
  // the record and the log line reach crash reporting.
  try {
    throw std::logic_error("This exception should be caught");
  } catch (const std::exception& e) {
    platform::CrashReports::RecordException(e.what());
    Debug::Log(std::string("Logged to crash reporting: ") + e.what() +
               ". The exception should've been logged.");
  }
  platform::CrashReports::Log("The exception should've been logged.");
}

void TestingCode::PopulateEventData() {
  const LiveEventData* data = EventManager::i ? EventManager::i->GetLiveData() : nullptr;
  if (!data) {
    // A pattern for the picture's address, with the host taken from the service settings; the
    // tester replaces FILLIN with a file name.
    const std::string placeholder =
        platform::ServiceConfig::Host(EventManager::kHostName) + "/vorna3_liveop/wordcollection/FILLIN.png";
    const std::pair<engine::Ref<engine::InputField>*, std::string> fields[] = {
        {&eventId, "-1"},          {&eventName, "No active event"},
        {&headerUrl, placeholder}, {&wordCount, "0"},
        {&coinReward, "0"},        {&startDate, kOfferDateAbsent},
        {&endDate, "04/09/1979"},  {&lengthHours, "0"},
        {&startingLevel, "-1"},    {&fromLastLevel, "-1"}};
    // Without a live event the fields get placeholders. They are ordinary text, and a SUBMIT would
    // read them like typed input.
    for (const auto& [field, text] : fields) SetField(*field, text);
    return;
  }
  SetField(eventId, std::to_string(data->op_id));
  SetField(eventName, data->op_name);
  SetField(headerUrl, data->op_header_image_url);
  SetField(wordCount, std::to_string(data->word_count));
  SetField(coinReward, std::to_string(data->coin_reward));
  SetField(startDate, data->start_date);
  SetField(endDate, data->end_date);
  SetField(lengthHours, std::to_string(data->length_hours));
  SetField(startingLevel, data->startingLevelEligible);
  SetField(fromLastLevel, data->fromLastLevelEligible);
}

void TestingCode::SubmitEventUpdate() {
  LiveEventData data;
  const NumberField numbers[] = {{&eventId, &data.op_id},
                                 {&wordCount, &data.word_count},
                                 {&coinReward, &data.coin_reward},
                                 {&lengthHours, &data.length_hours}};
  // Numbers are read before the texts are copied, into a local record. Up to the final call
  // nothing outside this method has changed, so each early return leaves the live event as it was.
  if (!ReadNumbers(numbers)) return;
  data.op_name = FieldText(eventName);
  data.op_header_image_url = FieldText(headerUrl);
  data.start_date = FieldText(startDate);
  data.end_date = FieldText(endDate);
  data.startingLevelEligible = FieldText(startingLevel);
  data.fromLastLevelEligible = FieldText(fromLastLevel);
  // Checks the record as a whole, after the single numbers have parsed, and gives the reason if it
  // does not hold together.
  if (const auto problem = data.Problem()) {
    AppManager::ShowPopup("Failed", "The event does not read: " + *problem);
    return;
  }
  if (EventManager* events = EventManager::i.get())
    events->UpdateEventDataFromTest(engine::Json(data).dump());
}

void TestingCode::PopulateProgressData() {
  const LiveEventProgress* progress = EventManager::i ? EventManager::i->GetProgressData() : nullptr;
  // Every field falls back on its own when there is no progress, so old text from an earlier event
  // does not stay in any of them.
  SetField(eventProgressId, progress ? std::to_string(progress->OpId) : "-1");
  SetField(currentProgress, progress ? std::to_string(progress->CurrentProgress) : "0");
  SetField(maxProgress, progress ? std::to_string(progress->MaxProgress) : "0");
  SetField(eventLevelCount, progress ? std::to_string(progress->LevelCount) : "0");
  SetField(endTime, progress ? progress->EndTime : kOfferDateAbsent);
  SetField(status, progress ? progress->Status : "No event active");
}

void TestingCode::SubmitProgressUpdate() {
  EventManager* events = EventManager::i.get();
  // Loaded progress is required, not just a manager, because the new record takes its event data
  // from the loaded one further down.
  if (!events || !events->GetProgressData()) {
    AppManager::ShowPopup("Failed", "No live event is loaded; nothing was changed.");
    return;
  }
  LiveEventProgress record;
  const NumberField numbers[] = {{&eventProgressId, &record.OpId},
                                 {&currentProgress, &record.CurrentProgress},
                                 {&maxProgress, &record.MaxProgress},
                                 {&eventLevelCount, &record.LevelCount}};
  if (!ReadNumbers(numbers)) return;
  record.EndTime = FieldText(endTime);
  record.Status = FieldText(status);
  // The page has no field for the event data, so it is carried over; the record would otherwise go
  // out without it.
  record.CurrentEventData = events->GetProgressData()->CurrentEventData;
  std::string why;
  // The record is written to text and read back only to test it. The parsed copy is dropped, and
  // the reason is kept for the message.
  if (!LiveEventProgress::FromText(record.ToText(), &why)) {
    AppManager::ShowPopup("Failed", "The progress does not read: " + why);
    return;
  }
  // The timer is stopped before the record is replaced, so it does not keep running against the
  // old end time.
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->StopEventTimer();
  events->UpdateProgressEventDataFromTest(record);
}

void TestingCode::PopulateInventory() {
  // An item the player holds none of reads 0; nothing is stored until the tester saves.
  const ItemDict items = LevelServices::Player().OwnedItems();
  // Matched by position with kEditedItems, here and in SaveInventory. Swapping two entries in one
  // array alone would show or store one item's count under another.
  const engine::Ref<engine::InputField>* fields[] = {
      &undoCount, &fanCount, &wildCardCount, &hammerCount, &firstClassCount, &wordTipsCount, &shieldCount};
  for (size_t n = 0; n < std::size(kEditedItems); ++n)
    SetField(*fields[n], std::to_string(Count(items, kEditedItems[n])));
}

void TestingCode::SaveInventory() {
  const engine::Ref<engine::InputField>* fields[] = {
      &undoCount, &fanCount, &wildCardCount, &hammerCount, &firstClassCount, &wordTipsCount, &shieldCount};
  int counts[std::size(kEditedItems)] = {};
  // All seven counts are checked before the player data is touched, so a bad entry in the last
  // field also keeps the first six from being stored. The message names the item at fault.
  for (size_t n = 0; n < std::size(kEditedItems); ++n) {
    const std::optional<int> number = FieldNumber(*fields[n]);
    if (!number || *number < 0 || *number > kMaxItemCount) {
      AppManager::ShowPopup("Failed", ItemIDsName(kEditedItems[n]) +
                                          ": please enter a whole number from 0 to " +
                                          std::to_string(kMaxItemCount) + ". Nothing was changed.");
      return;
    }
    counts[n] = *number;
  }
  PlayerData& data = LevelServices::Player();
  // The seven counts are written into what the player holds; other items stay as they are.
  ItemDict items = data.OwnedItems();
  // The list is changed as a local copy and handed back whole in a single call.
  for (size_t n = 0; n < std::size(kEditedItems); ++n) SetCount(items, kEditedItems[n], counts[n]);
  data.SetOwnedItems(items);
}

void TestingCode::PopulateLastOfferDate() {
  SetField(powerupOfferViewedDate, Prefs::HasKey("DatePowerupOfferSeen")
                                       ? Prefs::GetString("DatePowerupOfferSeen", "")
                                       : kOfferDateAbsent);
}

void TestingCode::SaveLastOfferDate() {
  const std::string text = FieldText(powerupOfferViewedDate);
  // Only the length is checked, not the form of the date: 64 characters are stored, 65 are
  // refused.
  if (text.size() > kMaxTypedChars) {
    AppManager::ShowPopup("Failed", "That date is too long; nothing was changed.");
    return;
  }
  Prefs::SetString("DatePowerupOfferSeen", text);
  Prefs::Save();
}

void TestingCode::OpenAdMediation() {
  if (AdManager* ads = AdManager::i.get())
    ads->OpenMediationTestMenu();
  else
    Debug::LogWarning("TestingCode - no ad manager to open the mediation test screen");
}

void TestingCode::OpenNewTestMenu() {
  // The debug manager from the controller's template, when none lives yet; it stays for the run.
  if (!DebugManager::i) {
    // The app manager's template name is used when there is one, else the default name, so the
    // page can also be opened without that manager.
    const std::string name = AppManager::i ? AppManager::i->debugManagerTemplate : DebugManager::kTemplate;
    // A template is preferred; if none is registered under the name, the debug manager is created
    // in code.
    if (engine::Templates::Has(name))
      engine::Instantiate(name);
    else
      DebugManager::Create();
  }
  // Looked up again, because neither way of making it is certain to have left a live manager. If
  // none is there, the tester gets a message.
  if (DebugManager* tools = DebugManager::i.get()) {
    tools->OpenTestPage();
    return;
  }
  AppManager::ShowPopup("Testing Page", "The developer tools are not in this build.");
}

void TestingCode::DropDownValueChanged(const std::string& key, int newValue) {
  // A negative index is no choice, so the stored count is kept. Otherwise the index is the count:
  // picking the fourth option stores 3.
  if (newValue < 0) {
    engine::Debug::LogWarning("TestingCode - " + key + " cannot be " + std::to_string(newValue));
    return;
  }
  Prefs::SetInt(key, newValue);
  LevelServices::Player().StoreChanges("DropDown:" + key);
}

}  // namespace game
