/*
 * Builds the testers' scene in code and wires it to one TestingCode component on the canvas. Build
 * creates the canvas and the component first, then runs one builder per page; each stores the
 * widgets that TestingCode fills or reads in that component's fields. Taps travel the other way,
 * through OnTap, which calls a TestingCode method while the component still lives. The builders
 * with rows keep a running y that drops after each row, so the order of the calls is the order on
 * screen. The tabs come last, because they need the finished pages to switch between.
 */
#include "testscene/TestScene.h"

#include <string>
#include <vector>

#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "testscene/TestingCode.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using Code = TestingCode;

// Centre of a page's first row; y falls towards the bottom. The page spans 80 to 1640 (centre 860,
// height 1560), so a 104-high row centred here reaches 1632 and stays 8 inside the top edge.
constexpr float kPageTop = 1580;

// The listener keeps a Ref rather than the raw pointer and looks it up at each tap, so a tap that
// arrives after the component is gone does nothing. The action gets the live component as its
// argument and should not capture it.
template <class F>
void OnTap(engine::Button* button, engine::Ref<Code> code, F action) {
  button->onClick.AddPersistentListener([code, action] {
    if (Code* c = code.get()) action(*c);
  });
}

// Children take the same canvas coordinates as the row, not offsets from it, so a change to the
// row's x must be made in each call. The label runs from 80 to 860 and the well from 908 to 992,
// inside a row that runs from 60 to 1020.
engine::Toggle* ToggleRow(const std::string& name, engine::GameObject* page, float y,
                          const std::string& label) {
  engine::GameObject* row = Kit::Rect(name, page, {540, y}, {960, 104});
  Kit::Panel("Back", row, {540, y}, {960, 104}, Kit::PanelKind::Track);
  Kit::Label("Label", row, {470, y}, 780, Role::Body, label, UiStyle::kOnDark,
             engine::TextAnchor::MiddleLeft);
  engine::Image* well = Kit::Panel("Toggle", row, {950, y}, {84, 84}, Kit::PanelKind::Pill);
  // The toggle sits on the well's own object, so the well has to receive pointer hits for a tap to
  // reach it.
  well->raycastTarget = true;
  engine::GameObject* box = well->gameObject();
  auto* toggle = box->AddComponent<engine::Toggle>();
  toggle->targetGraphic = well;
  // The check mark is the toggle's graphic, the part that tells on from off; the well behind it
  // stays visible in both states.
  toggle->graphic = Kit::Picture("Checkmark", box, {950, y}, {70, 70}, "check", UiStyle::kGreen);
  return toggle;
}

// Same layout as a toggle row, with a wider well (780 to 1000) and so a shorter label (80 to 760).
// The dropdown is returned without options; TestingCode::Start adds them and picks the current
// one.
engine::Dropdown* DropdownRow(const std::string& name, engine::GameObject* page, float y,
                              const std::string& label) {
  engine::GameObject* row = Kit::Rect(name, page, {540, y}, {960, 104});
  Kit::Panel("Back", row, {540, y}, {960, 104}, Kit::PanelKind::Track);
  Kit::Label("Label", row, {420, y}, 680, Role::Body, label, UiStyle::kOnDark,
             engine::TextAnchor::MiddleLeft);
  engine::Image* well = Kit::Panel("Dropdown", row, {890, y}, {220, 84}, Kit::PanelKind::Pill);
  well->raycastTarget = true;
  auto* dropdown = well->gameObject()->AddComponent<engine::Dropdown>();
  dropdown->targetGraphic = well;
  dropdown->captionText =
      Kit::Label("Value", well->gameObject(), {890, y}, 180, Role::Body, "", UiStyle::kOnDark);
  return dropdown;
}

engine::InputField* Field(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                          engine::Vector2 size) {
  engine::GameObject* object = Kit::Rect(name, parent, centre, size);
  auto* well = object->AddComponent<engine::Image>();
  well->type = engine::Image::Type::Sliced;
  // The multiplier is the reciprocal of the corner scale: a scale of 0.5 would give 2. Setting the
  // scale here directly would size the sliced corners the wrong way round.
  well->pixelsPerUnitMultiplier = 1.f / UiStyle::kCornerScale;
  const float b = UiStyle::kSliceBorder;
  well->SetSprite(engine::Sprite::LoadSliced("field", {b, b, b, b}));
  auto* field = object->AddComponent<engine::InputField>();
  field->targetGraphic = well;
  // This limit is shared by every field of the scene. A stricter one belongs to the method that
  // stores the text, as in SaveLastOfferDate, which refuses more than 64 characters.
  field->characterLimit = 128;
  // The text is narrower than the well by the padding on both sides, so a 570-wide field leaves
  // 570 - 2 * kPad for the text.
  field->textComponent = Kit::Label("Text", object, centre, size.x - 2 * UiStyle::kPad, Role::Caption, "",
                                    UiStyle::kInk, engine::TextAnchor::MiddleLeft);
  return field;
}

// A labelled field, the label at the left.
engine::InputField* FieldRow(const std::string& name, engine::GameObject* page, float y,
                             const std::string& label, bool integer, float height = 84) {
  // The label covers 60 to 440 and the field 450 to 1020, which leaves a gap of 10 between them.
  // Widening one means moving the other.
  Kit::Label(name + "Label", page, {250, y}, 380, Role::Caption, label, UiStyle::kInk,
             engine::TextAnchor::MiddleLeft);
  engine::InputField* field = Field(name, page, {735, y}, {570, height});
  // This restricts what can be typed, but the field can still be empty, so TestingCode parses the
  // text again before it uses the number.
  if (integer) field->contentType = engine::InputField::ContentType::IntegerNumber;
  return field;
}

// Takes the top edge, not the centre, and works the centre out: top 1420 and height 420 give a
// centre of 1210 and a bottom edge of 1000. The list starts empty and TestingCode adds its lines.
engine::GameObject* List(const std::string& name, engine::GameObject* page, float top, float height) {
  engine::GameObject* list = Kit::Rect(name, page, {540, top - height / 2}, {940, height});
  auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperLeft;
  // The layout group only places the lines under each other. With size control or forced expansion
  // on, it would override the width and height that AddLine and AddInfo give them.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  return list;
}

void BuildFlags(engine::GameObject* page, Code* code, engine::Ref<Code> ref) {
  float y = kPageTop;
  // The lambda holds y by reference, so each call moves the next row down by 124: a row of 104 and
  // a gap of 20. The dropdown below does the same step by hand.
  auto row = [&](const std::string& name, const std::string& label) {
    engine::Toggle* toggle = ToggleRow(name, page, y, label);
    y -= 124;
    return toggle;
  };
  // The toggles leave here without a state or a listener. A new one also needs a BindToggle call
  // in TestingCode::Start, or it shows nothing stored and stores nothing.
  code->debugModeToggle = row("DebugMode", "Developer gestures in the game");
  code->sendLevelEndEventToggle = row("SendLevelEnd", "Send the level-end events");
  code->showTestLevelsAsVornaUToggle = row("TestLevelsAsVornaU", "Test levels read \"Vorna University\"");
  code->isAdsToContinueEnabled = row("AdsToContinue", "Continue after a video");
  code->OutOfCardsRewardedVideoToggle = row("OutOfCardsVideo", "Out-of-cards video offer");
  code->ReceivedDailyRewardToggle = row("ReceivedDailyReward", "Today's daily reward taken");
  code->failCountDropdown = DropdownRow("FailCount", page, y, "Failed tries at this level");
  y -= 124;
  y -= 30;
  OnTap(Kit::MakeButton("CrashButton", page, {540, y}, {760, 110}, Kit::ButtonKind::Secondary,
                        "CRASH REPORT TEST"),
        ref, [](Code& c) { c.TapCrashButton(); });
  y -= 140;
  OnTap(Kit::MakeButton("AdMediationButton", page, {540, y}, {760, 110}, Kit::ButtonKind::Secondary,
                        "AD MEDIATION"),
        ref, [](Code& c) { c.OpenAdMediation(); });
  y -= 140;
  OnTap(Kit::MakeButton("TestPageButton", page, {540, y}, {760, 110}, Kit::ButtonKind::Secondary,
                        "TESTING PAGE"),
        ref, [](Code& c) { c.OpenNewTestMenu(); });
}

void BuildPlayer(engine::GameObject* page, Code* code, engine::Ref<Code> ref) {
  float y = kPageTop;
  // Makes one button per editable player value. The caption is empty at first, since the text
  // includes the current value and is written by TestingCode::LabelButtons.
  auto value = [&](const std::string& name, const std::string& valueName) {
    engine::Button* button =
        Kit::MakeButton(name, page, {540, y}, {960, 110}, Kit::ButtonKind::Secondary, "");
    if (engine::Text* caption = button->gameObject()->GetComponentInChildren<engine::Text>())
      Kit::SetTextSize(caption, 40);
    // The name is captured by value because the lambda's parameter is gone by the time of the tap.
    // It has to match a name that PlayerValueEdit knows, letter for letter, or the change is
    // refused.
    OnTap(button, ref, [valueName](Code& c) { c.TapChangePlayerDataButton(valueName); });
    y -= 140;
    return button;
  };
  code->ChangeLevelButton = value("ChangeLevelButton", "Level");
  code->ChangeNumHeartsButton = value("ChangeNumHeartsButton", "Hearts");
  code->ChangeNumCoinsButton = value("ChangeNumCoinsButton", "Coins");
  code->ChangeHeartDurationButton = value("ChangeHeartDurationButton", "NextHeartDuration");
  code->ChangeRevavedBonusButton = value("ChangeRevavedBonusButton", "Revaved Bonus Level");
  y -= 20;
  OnTap(Kit::MakeButton("TestLevelButton", page, {540, y}, {760, 120}, Kit::ButtonKind::Primary,
                        "LOAD TEST LEVEL"),
        ref, [](Code& c) { c.TapTestLevelButton(); });
  y -= 190;
  // Plain text rather than an integer field, since the date is stored as a string.
  code->powerupOfferViewedDate = FieldRow("OfferDate", page, y, "Power-up offer last shown", false);
  y -= 130;
  OnTap(Kit::MakeButton("SaveOfferDateButton", page, {540, y}, {560, 110}, Kit::ButtonKind::Secondary,
                        "SAVE DATE"),
        ref, [](Code& c) { c.SaveLastOfferDate(); });
}

void BuildItems(engine::GameObject* page, Code* code, engine::Ref<Code> ref) {
  float y = kPageTop;
  auto row = [&](const std::string& name, const std::string& label) {
    engine::InputField* field = FieldRow(name, page, y, label, true);
    y -= 118;
    return field;
  };
  // These seven fields are matched by position with the list of edited items in TestingCode.cpp. A
  // new row needs an entry at the same place in that list and in both arrays of field pointers
  // there.
  code->undoCount = row("Undo", "Undo");
  code->fanCount = row("Fan", "Fan");
  code->wildCardCount = row("WildCard", "Wild Card");
  code->hammerCount = row("Hammer", "Hammer");
  code->firstClassCount = row("FirstClass", "First Class");
  // The field's name differs from its label: wordTipsCount is sixth in the field arrays, and the
  // sixth edited item is Revaved.
  code->wordTipsCount = row("Revaved", "Revaved");
  code->shieldCount = row("ZodezazShield", "Zodezaz Shield");
  y -= 40;
  OnTap(Kit::MakeButton("RefreshButton", page, {300, y}, {400, 110}, Kit::ButtonKind::Secondary, "REFRESH"),
        ref, [](Code& c) { c.PopulateInventory(); });
  OnTap(Kit::MakeButton("SaveButton", page, {780, y}, {400, 110}, Kit::ButtonKind::Primary, "SAVE"), ref,
        [](Code& c) { c.SaveInventory(); });
}

void BuildEvent(engine::GameObject* page, Code* code, engine::Ref<Code> ref) {
  float y = kPageTop;
  auto row = [&](const std::string& name, const std::string& label, bool integer) {
    // Ten rows have to fit here, so they are 76 high and 96 apart. The last one is centred at 716
    // and the buttons at 590.
    engine::InputField* field = FieldRow(name, page, y, label, integer, 76);
    y -= 96;
    return field;
  };
  code->eventId = row("EventId", "Event id", true);
  code->eventName = row("EventName", "Name", false);
  code->headerUrl = row("HeaderUrl", "Header picture", false);
  code->wordCount = row("WordCount", "Words to collect", true);
  code->coinReward = row("CoinReward", "Coins", true);
  code->startDate = row("StartDate", "First day", false);
  code->endDate = row("EndDate", "Last day", false);
  code->lengthHours = row("LengthHours", "Hours", true);
  // Both level limits are text fields, because the event record holds them as strings and they are
  // passed on unparsed.
  code->startingLevel = row("StartingLevel", "From level", false);
  code->fromLastLevel = row("FromLastLevel", "Until last level less", false);
  y -= 30;
  OnTap(Kit::MakeButton("RefreshButton", page, {300, y}, {400, 110}, Kit::ButtonKind::Secondary, "REFRESH"),
        ref, [](Code& c) { c.PopulateEventData(); });
  OnTap(Kit::MakeButton("SubmitButton", page, {780, y}, {400, 110}, Kit::ButtonKind::Primary, "SUBMIT"), ref,
        [](Code& c) { c.SubmitEventUpdate(); });
}

// Six rows, 118 apart, put the buttons at 832. The first four are parsed as whole numbers on
// SUBMIT; the end time and the status go into the record as typed.
void BuildProgress(engine::GameObject* page, Code* code, engine::Ref<Code> ref) {
  float y = kPageTop;
  auto row = [&](const std::string& name, const std::string& label, bool integer) {
    engine::InputField* field = FieldRow(name, page, y, label, integer);
    y -= 118;
    return field;
  };
  code->eventProgressId = row("EventProgressId", "Event id", true);
  code->currentProgress = row("CurrentProgress", "Words collected", true);
  code->maxProgress = row("MaxProgress", "Words to collect", true);
  code->eventLevelCount = row("EventLevelCount", "Levels won", true);
  code->endTime = row("EndTime", "Ends", false);
  code->status = row("Status", "Status", false);
  y -= 40;
  OnTap(Kit::MakeButton("RefreshButton", page, {300, y}, {400, 110}, Kit::ButtonKind::Secondary, "REFRESH"),
        ref, [](Code& c) { c.PopulateProgressData(); });
  OnTap(Kit::MakeButton("SubmitButton", page, {780, y}, {400, 110}, Kit::ButtonKind::Primary, "SUBMIT"), ref,
        [](Code& c) { c.SubmitProgressUpdate(); });
}

// Uses fixed positions instead of a running y, because the lists differ in height. A change to one
// list's height means moving the titles and lists below it by hand.
void BuildInfo(engine::GameObject* page, Code* code) {
  code->additionalList = List("AdditionalList", page, kPageTop + 40, 90);
  Kit::Label("ItemsTitle", page, {540, 1460}, 940, Role::Body, "Items", UiStyle::kInk,
             engine::TextAnchor::MiddleLeft);
  code->playerInfoList = List("PlayerInfoList", page, 1420, 420);
  Kit::Label("RemoteTitle", page, {540, 970}, 940, Role::Body, "Remote values", UiStyle::kInk,
             engine::TextAnchor::MiddleLeft);
  code->firebaseList = List("FirebaseList", page, 930, 880);
}

void Build(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("TestCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  // The component sits on the canvas, not on a page, so hiding a page does not deactivate it. It
  // must exist before the builders run, as they write into its fields; a widget field left null is
  // skipped by TestingCode without a message.
  auto* code = canvas->AddComponent<Code>();
  engine::Ref<Code> ref(code);
  Kit::FullScreen("Background", canvas, UiStyle::kNight);
  Kit::HeaderBar("Header", canvas, {540, 1830}, {1080, 180}, "TESTING");

  engine::GameObject* pages = Kit::Rect("Pages", canvas, {540, 860}, {1040, 1560});
  Kit::Panel("Panel", pages, {540, 860}, {1040, 1600}, Kit::PanelKind::Panel);
  // The order counts three times: for the builder calls below, which use fixed indices, for the
  // tab captions and for the tab positions.
  const char* names[] = {"FLAGS", "PLAYER", "ITEMS", "EVENT", "PROGRESS", "INFO"};
  std::vector<engine::GameObject*> built;
  for (const char* name : names)
    built.push_back(Kit::Rect(std::string("Page") + name, pages, {540, 860}, {1040, 1560}));
  BuildFlags(built[0], code, ref);
  BuildPlayer(built[1], code, ref);
  BuildItems(built[2], code, ref);
  BuildEvent(built[3], code, ref);
  BuildProgress(built[4], code, ref);
  BuildInfo(built[5], code);

  // The tabs: one page shows at a time.
  std::vector<engine::Ref<engine::GameObject>> shown(built.begin(), built.end());
  // Tabs are 170 wide and 178 apart, which leaves gaps of 8. Six of them run from 10 to 1070 of
  // the 1080-wide header; a seventh would be centred at 1163, off the edge.
  for (size_t n = 0; n < built.size(); ++n) {
    engine::Button* tab =
        Kit::MakeButton(std::string("Tab") + names[n], canvas, {95 + 178 * static_cast<float>(n), 1690},
                        {170, 96}, Kit::ButtonKind::Secondary, names[n]);
    if (engine::Text* caption = tab->gameObject()->GetComponentInChildren<engine::Text>())
      Kit::SetTextSize(caption, 30);
    // Each listener has its own copy of the page list and its index. A tap sets all pages, active
    // only where k equals n, so it does not matter which page was showing before.
    tab->onClick.AddPersistentListener([shown, n] {
      for (size_t k = 0; k < shown.size(); ++k)
        if (engine::GameObject* page = shown[k].get()) page->SetActive(k == n);
    });
    // The first page stays active as the one shown on entry. The others are hidden only now, after
    // their widgets have been built.
    if (n > 0) built[n]->SetActive(false);
  }
}

}  // namespace

// Links the scene's name to its builder, so it has to run before anything loads the scene by that
// name.
void TestScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

}  // namespace game
