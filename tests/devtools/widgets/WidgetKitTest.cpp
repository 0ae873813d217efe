/*
 * Tests the widget kit through a page that holds the common widgets, opened the way the
 * application opens one. PageWidgets builds the widgets and records what their listeners report;
 * the fixture registers and opens it, waits until it is built and passes it to the tests, which
 * tap on it and compare colours and sizes with the current theme. The static pointer
 * PageWidgets::built links the two and must be cleared after each test. Later tests cover sizes,
 * header, footer tabs, themes and templates with missing parts.
 */
#include "devtools/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "devtools/controls/Widget_Dropdown.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/controls/Widget_Toggle.h"
#include "devtools/pages/Page.h"
#include "devtools/pages/PageManager.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/widgets/Element_FooterButton.h"
#include "devtools/widgets/Widget_FooterNavigation.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_LineBreak.h"
#include "devtools/widgets/Widget_Panel.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

// A page with one widget of each kind the pages use, and what the taps did.
class PageWidgets final : public Page {
 public:
  // The kit creates the page, so the test has no other handle on it. Build sets this pointer, the
  // fixture waits for it and TearDown clears it.
  static inline PageWidgets* built = nullptr;
  engine::Ref<Widget_Toggle> toggle;
  engine::Ref<Widget_InputField> input;
  engine::Ref<Widget_Dropdown> dropdown;
  engine::Ref<Widget_Header> header;
  engine::Ref<Widget_FooterNavigation> footer;
  // Plain pointers that do not notice when a button is destroyed, so use them only while the page
  // is open.
  engine::Button* button = nullptr;
  engine::Button* rowButton = nullptr;
  // These lists keep every notification in order, so a test can spot a missing, doubled or
  // unwanted one and not just a wrong final value.
  std::vector<bool> toggled;
  std::vector<int> picked;
  int pressed = 0;

  // Priorities are handed out in falling order as they are asked for, so the header, the panel and
  // the footer must be added in this order to be ranked from top to bottom.
  Page* Build(engine::GameObject*) override {
    built = this;
    auto* layout = GetComponent<Page_VerticalScrolling>();
    WidgetManager* kit = WidgetManager::i.get();
    const CustomTheme& theme = *kit->CurrentTheme;
    header = kit->AddHeader(layout, "Widgets", "", nullptr, GetNextAccessibilityPriorityLevel());
    Widget_Panel* panel = kit->AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
    engine::GameObject* p = panel->gameObject();
    kit->AddTextBlock(p, "Switches", engine::TextAnchor::MiddleLeft, theme.TextHeaderLarge);
    toggle = kit->AddToggle(p, "Sound effects", theme.TextLegal);
    // The listener is added after AddToggle has returned, so a value set while the toggle is built
    // is not recorded.
    toggle->Toggle->onValueChanged.AddListener([this](bool on) { toggled.push_back(on); });
    kit->AddLineBreak(p);
    input = kit->AddInputField(p, "12", engine::TextAnchor::MiddleLeft, theme.TextLegal);
    // The 1 is a zero-based index into the options, so the dropdown starts on Kyoto.
    dropdown =
        kit->AddDropdown(p, 1, {"Hawaii", "Kyoto", "Lima"}, engine::TextAnchor::MiddleLeft, theme.TextLegal);
    dropdown->dropdown->onValueChanged.AddListener([this](int v) { picked.push_back(v); });
    button = kit->AddButton(p, "Add 100 coins", theme.Button, -1);
    button->onClick.AddListener([this] { ++pressed; });
    // Unlike the button above, which passes -1 and so asks for no width, this one asks for 320.
    rowButton = kit->AddRowButton(p, "Reset", theme.KeypadButton, 320);
    footer = kit->AddFooterNavigation(layout, GetNextAccessibilityPriorityLevel());
    return this;
  }
};

// Opens a fresh PageWidgets for each test. Tests can rely on page being set and on the widget
// manager being there, because a failed wait in SetUp keeps the test body from running.
struct WidgetKit : ::testing::Test {
  vtest::DevToolsFixture f;
  PageWidgets* page = nullptr;
  void SetUp() override {
    // The type must be registered before the next line looks it up by name.
    PageType::Register(PageType::Of<PageWidgets>("PageWidgets"));
    DebugManager::Create()->OpenPage(PageType::Find("PageWidgets"));
    ASSERT_TRUE(f.app.RunUntil([] { return PageWidgets::built != nullptr; }));
    // The pointer is set at the start of Build, so it does not prove that the page is laid out.
    // Two more frames let it settle before a test taps on it.
    f.app.RunFrames(2);
    page = PageWidgets::built;
  }
  // The static outlives the page. If it were left set, the next SetUp would stop waiting at once
  // and hand its test a pointer to a destroyed page.
  void TearDown() override { PageWidgets::built = nullptr; }
  const CustomTheme& Theme() const { return *WidgetManager::i->CurrentTheme; }
};

TEST_F(WidgetKit, EachWidgetIsSetUpPaintedByTheThemeAndUsedByTaps) {
  const CustomTheme& theme = Theme();
  EXPECT_TRUE(f.Shows("Widgets"));
  EXPECT_TRUE(f.Shows("Switches"));

  // Toggle: its label in the legal style; a tap switches it.
  engine::Text* label = page->toggle->Tx.get();
  EXPECT_TRUE(f.Shows("Sound effects"));
  EXPECT_EQ(label->fontSize(), static_cast<float>(theme.FontLegalSize));
  EXPECT_EQ(label->color(), theme.FontLegalColor);
  f.app.Tap(page->toggle->Toggle->gameObject());
  // The toggle starts switched on, so the first tap reports false and the second true.
  EXPECT_EQ(page->toggled, std::vector<bool>{false});
  f.app.Tap(page->toggle->Toggle->gameObject());
  EXPECT_EQ(page->toggled, (std::vector<bool>{false, true}));

  // Input: shows its text; a tap focuses it and typing adds to it.
  EXPECT_TRUE(f.Shows("12"));
  f.app.Tap(page->input->gameObject());
  // Typed text goes to the focused field, so the tap has to come first. The queue is read as
  // frames run, and 34 is added after the existing 12 rather than replacing it.
  engine::Input::QueueText("34");
  f.app.RunFrames(2);
  EXPECT_EQ(page->input->GetText(), "1234");
  EXPECT_TRUE(f.Shows("1234"));

  // Dropdown: set up on the second option without telling its listeners; a pick tells them.
  EXPECT_EQ(page->dropdown->dropdown->value(), 1);
  // Checked before any tap: starting on option 1 must not reach the listener as if the user had
  // picked it.
  EXPECT_TRUE(page->picked.empty());
  EXPECT_TRUE(f.Shows("Kyoto"));
  EXPECT_EQ(page->dropdown->GetItem(0), "Hawaii");
  // Index 5 lies past the three options, and the call must still return instead of reading outside
  // the list.
  EXPECT_EQ(page->dropdown->GetItem(5), "");
  // The list's entries can be tapped only once it is open, so a frame runs between the two taps.
  // An entry's object name joins its zero-based index and its text, so Lima is Item 2.
  f.app.Tap(page->dropdown->gameObject());
  f.app.RunFrames(1);
  f.TapNamed("Item 2: Lima");
  f.app.RunFrames(1);
  EXPECT_EQ(page->picked, std::vector<int>{2});
  EXPECT_TRUE(f.Shows("Lima"));

  // Button: the theme's button style; a tap presses it.
  auto* container = page->button->gameObject()->GetComponentInParent<Widget_Button_ButtonContainer>();
  // The text belongs to the container around the button, while the image and the outline sit on
  // the button itself.
  EXPECT_EQ(container->Tx_text->color(), theme.ButtonNeutralFontColor);
  EXPECT_EQ(page->button->GetComponent<engine::Image>()->sprite(), theme.ButtonImage);
  EXPECT_EQ(page->button->GetComponent<engine::Outline>()->effectColor, theme.ButtonNeutralOutlineColor);
  f.app.Tap(page->button->gameObject());
  EXPECT_EQ(page->pressed, 1);
  // The row's button has the keypad style and the width asked for.
  EXPECT_EQ(page->rowButton->GetComponent<engine::Image>()->sprite(), theme.KeypadButtonImage);
  EXPECT_EQ(page->rowButton->gameObject()
                ->GetComponentInParent<Widget_Button_ButtonContainer>()
                ->GetComponent<engine::LayoutElement>()
                ->preferredWidth,
            320);
}

TEST_F(WidgetKit, ButtonsRowsAndGapsTakeTheirSizes) {
  WidgetManager* kit = WidgetManager::i.get();
  engine::GameObject* content = page->GetComponent<Page_VerticalScrolling>()->Content.get();
  // Each pair holds the width asked for and whether the preferred width stays unset. Both 0 and -1
  // leave it at -1, which a layout element reads as no wish of its own, and 320 is taken as given.
  for (auto [asked, kept] : std::vector<std::pair<float, bool>>{{0, true}, {-1, true}, {320, false}}) {
    engine::Button* b = kit->AddButton(content, "B", Theme().Button, asked);
    float width = b->gameObject()
                      ->GetComponentInParent<Widget_Button_ButtonContainer>()
                      ->GetComponent<engine::LayoutElement>()
                      ->preferredWidth;
    EXPECT_EQ(width, kept ? -1.f : 320.f) << asked;
  }
  Widget_Row* row = kit->AddRow(content);
  // Setup fills the row's first button and AddButton adds another. Both must measure 300 by 80, so
  // the 500 and 20 given to Setup do not become the button's width and height.
  for (engine::Button* b : {row->Setup("One", 500, 20), row->AddButton("Two")}) {
    auto* e = b->GetComponent<engine::LayoutElement>();
    EXPECT_EQ(e->preferredWidth, 300);
    EXPECT_EQ(e->preferredHeight, 80);
  }
  Widget_LineBreak* gap = kit->AddPadding(content, 24);
  // A gap is a line break with a fully transparent bar. The 24 units go entirely into the top
  // padding, so the bottom stays 0 and the space is not counted twice.
  EXPECT_EQ(gap->Bar->color().a, 0);
  auto pad = gap->GetComponent<engine::HorizontalLayoutGroup>()->padding;
  EXPECT_EQ(pad.top, 24);
  EXPECT_EQ(pad.bottom, 0);

  Widget_TextBlock* stars = kit->AddStarsTextBlock(content);
  // The stars block starts with both its text and its icon hidden and empty, so a caller has to
  // fill and show them.
  EXPECT_FALSE(stars->Tx->gameObject()->activeSelf());
  EXPECT_FALSE(stars->Icon->gameObject()->activeSelf());
  EXPECT_EQ(stars->Tx->text(), "");
  EXPECT_EQ(stars->Icon->sprite(), nullptr);

  Widget_TextBlock* block = kit->AddTextBlock(content, "t", engine::TextAnchor::UpperLeft, Theme().TextLegal);
  block->SetBackgroundColor({1, 1, 1, 0.9f});
  auto panelPad = block->Img_BackgroundPanel->GetComponent<engine::HorizontalLayoutGroup>()->padding;
  // The sum is 0 for the left and right padding together, while top and bottom get 3 each.
  EXPECT_EQ(panelPad.left + panelPad.right, 0);
  EXPECT_EQ(panelPad.top, 3);
  EXPECT_EQ(panelPad.bottom, 3);
  block->SetIcon(nullptr, {1, 0, 0, 1});
  // Setting an icon fixes the background panel's preferred height at 44, even when the sprite
  // passed is null.
  EXPECT_EQ(block->Img_BackgroundPanel->GetComponent<engine::LayoutElement>()->preferredHeight, 44);

  // A template nobody set fails with an error and makes nothing.
  kit->templates.Widget_Toggle = "Widget_Missing";
  EXPECT_EQ(kit->AddToggle(content, "x", Theme().TextLegal), nullptr);
  EXPECT_TRUE(f.app.HasLog("the template Widget_Missing is not set"));
}

TEST_F(WidgetKit, HeaderTitlesShowOnlyWithTextAndTheBackButtonInsetsThem) {
  Widget_Header* header = page->header.get();
  EXPECT_FALSE(header->Tx_Title2->gameObject()->activeSelf());
  // Appending stores the text but does not switch the second title on, so a hidden title stays
  // hidden with its new text inside.
  header->AppendToTitle2("hidden");
  EXPECT_FALSE(header->Tx_Title2->gameObject()->activeSelf());
  EXPECT_EQ(header->Tx_Title2->text(), "hidden");
  header->SetTitle("");
  EXPECT_FALSE(f.Shows("Widgets"));
  // SetTitle decides visibility on every call, so a title that was hidden comes back as soon as it
  // has text.
  header->SetTitle("Widgets again");
  EXPECT_TRUE(f.Shows("Widgets again"));
  EXPECT_EQ(header->GetComponent<engine::Image>()->color(), Theme().AccentMainColor);
  // Each pair is the back button's state and the left inset of the titles: 80 leaves room for the
  // button and 20 is the plain margin. Going from true to false also shows that the inset shrinks
  // again.
  for (auto [back, inset] : std::vector<std::pair<bool, float>>{{true, 80}, {false, 20}}) {
    header->SetAsNewHeader(back);
    EXPECT_EQ(header->Btn_Back->activeSelf(), back);
    EXPECT_EQ(header->HeaderRect->transform().offsetMin().x, inset);
  }
  // Called twice on purpose: the second call must reuse the canvas added by the first, since the
  // count below allows just one.
  header->ForceFloatAboveAll();
  header->ForceFloatAboveAll();
  EXPECT_EQ(header->Img_Shadow->gameObject()->GetComponents<engine::Canvas>().size(), 1u);
}

TEST_F(WidgetKit, FooterTabsTintOnlyTheSelectedOneAndLoadingTabsWait) {
  Widget_FooterNavigation* bar = page->footer.get();
  EXPECT_EQ(bar->GetComponent<engine::Image>()->color(), Theme().FooterNavigationColor);
  bool loaded = false;
  // The bool marks the tab as selected when it is added, and the function tells the bar whether
  // the tab has finished loading.
  bar->AddButton("Daily", nullptr, true, [] { return true; });
  engine::Button* second = bar->AddButton("Cloud", nullptr, true, [] { return true; });
  // The function reads loaded by reference. The variable stays false for the whole test, so this
  // tab keeps waiting until it is updated by hand below.
  bar->AddButton("Stats", nullptr, false, [&] { return loaded; });
  f.app.RunFrames(1);
  ASSERT_EQ(bar->buttons.size(), 3u);
  // Two added as selected show as selected until a click; the second is the selection.
  EXPECT_EQ(bar->buttons[0]->Background->color(), Theme().MainHeaderColor);
  EXPECT_EQ(bar->buttons[1]->Background->color(), Theme().MainHeaderColor);
  EXPECT_EQ(bar->selectedButton, bar->buttons[1]);
  // The loading tab cannot be pressed and shows its loading icon.
  Element_FooterButton* third = bar->buttons[2].get();
  EXPECT_FALSE(third->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(third->Icon->enabled());
  EXPECT_TRUE(third->LoadingIcon->activeSelf());
  // Passing a check that returns true unlocks the tab within this call, with no frame needed.
  third->UpdateLoadingStatus([&] { return true; });
  EXPECT_TRUE(third->GetComponent<engine::Button>()->interactable());

  // A tap ends the state with two tinted tabs: the tapped one keeps the header colour and the
  // others, the first included, become fully transparent.
  f.app.Tap(second->gameObject());
  EXPECT_EQ(bar->buttons[0]->Background->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(bar->buttons[1]->Background->color(), Theme().MainHeaderColor);
  EXPECT_EQ(bar->buttons[2]->Background->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_TRUE(f.Shows("Stats"));
}

TEST_F(WidgetKit, ThemesAreChosenByIdAndAFreshThemeBuildsFromItsDefaults) {
  WidgetManager* kit = WidgetManager::i.get();
  // The checks compare which theme object is current, not its values, so two themes with equal
  // colours would still be told apart.
  EXPECT_EQ(kit->CurrentTheme, kit->ThemeMain);
  kit->SetTheme(ThemeID::DarkMode);
  EXPECT_EQ(kit->CurrentTheme, kit->ThemeDarkMode);
  kit->SetTheme(ThemeID::Main);
  EXPECT_EQ(kit->CurrentTheme, kit->ThemeMain);

  // A theme created without a template holds only its field defaults, so the values below show
  // what Build derives from those alone.
  auto* fresh = engine::CreateObject("Fresh", nullptr)->AddComponent<CustomTheme>();
  fresh->Build();
  EXPECT_EQ(fresh->TextHeaderLarge.Size, 29);
  EXPECT_EQ(fresh->TextHeaderMedium.Size, 24);
  EXPECT_EQ(fresh->TextDescription.Size, 21);
  EXPECT_EQ(fresh->TextLegal.Size, 21);
  EXPECT_EQ(fresh->Button.PreferedHeight, 58);
  EXPECT_EQ(fresh->KeypadButton.PreferedHeight, 58);
  // Sizes have defaults but colours and masks do not, so a fresh theme's text colour has alpha 0
  // and its button mask is null.
  EXPECT_EQ(fresh->TextHeaderLarge.Color.a, 0);
  EXPECT_EQ(fresh->Button.Mask, nullptr);

  // A second widget manager removes itself and the first keeps its theme.
  kit->SetTheme(ThemeID::DarkMode);
  // The dark theme was chosen just before because it is not the starting one, so a newcomer that
  // reset the theme to main would be caught.
  engine::CreateObject("WidgetManager", nullptr)->AddComponent<WidgetManager>();
  // The extra manager is gone only after a frame has run, so the count below must come after this.
  f.app.RunFrames(1);
  EXPECT_EQ(WidgetManager::i.get(), kit);
  EXPECT_EQ(kit->CurrentTheme, kit->ThemeDarkMode);
  EXPECT_EQ(f.CountActive("WidgetManager"), 1);
}

}  // namespace

// A template missing a part its call needs fails with an error line that names the part, never
// uses it unchecked.
TEST_F(WidgetKit, AMissingPartFailsWithAnErrorLineNamingIt) {
  WidgetManager* kit = WidgetManager::i.get();
  // Made by hand instead of from a template, so the page has the component but none of the child
  // parts it normally refers to.
  engine::GameObject* bare = engine::CreateObject("BarePage", nullptr);
  auto* page = bare->AddComponent<Page_VerticalScrolling>();
  // Each setter on the page, and on the panel below, meets a missing part. It must log and return,
  // and a crash in one of them would end the whole run.
  page->SetPadding({1, 2, 3, 4});
  page->SetPaddingBottom(5);
  page->SetThreeWayBleed(100, 0);
  auto* panel = engine::CreateObject("BarePanel", nullptr)->AddComponent<Widget_Panel>();
  panel->SetSpacing(4);
  panel->SetColor({1, 0, 0, 1});
  panel->SetHeight(40);
  // A page without its colour strips gets no header under a theme.
  page->Header = engine::CreateObject("Header", &bare->transform());
  // Both header calls return null, so callers must check the result before using it.
  EXPECT_EQ(kit->AddHeaderNew(page, "Bare", nullptr, 0), nullptr);
  EXPECT_EQ(kit->AddHeader(page, "Bare", "", nullptr, 0), nullptr);
  // The colour strip has to be checked before anything is created, otherwise a header would be
  // left under the page even though the call failed.
  EXPECT_EQ(page->Header->transform().childCount(), 0) << "no half-made header is left";
  // Each entry names the class, the method and the missing part. The texts are matched as written,
  // so rewording a log message means changing it here as well.
  for (const char* line :
       {"Page_VerticalScrolling - SetPadding: the page template has no Content",
        "Page_VerticalScrolling - SetPaddingBottom: the page template has no Content",
        "Page_VerticalScrolling - SetThreeWayBleed: the page template has no ColorBleedTop",
        "Widget_Panel - SetSpacing: the panel template has no layout",
        "Widget_Panel - SetColor: the panel template has no image",
        "Widget_Panel - SetHeight: the panel template has no LayoutElement",
        "WidgetManager - AddHeaderNew: the page's ColorBleedTop is missing",
        "WidgetManager - AddHeader: the page's ColorBleedTop is missing"})
    EXPECT_TRUE(f.app.HasLog(line)) << line;
}
