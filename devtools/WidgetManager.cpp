/*
 * Owns the single widget kit and builds developer pages from named templates. Create sets up the
 * templates and two themes, Awake claims the static instance, and SetTheme chooses the theme that
 * headers and navigation bars are coloured from. The Add methods go through Copy, which
 * instantiates a template under a parent and returns its widget or null, and then set the widget
 * up. CreateVerticalScrollingPage ties it together: it copies the page layout, attaches the page
 * class, lets it build itself and puts it on the PageManager's stack.
 */
#include "devtools/WidgetManager.h"

#include "devtools/Page.h"
#include "devtools/PageManager.h"
#include "devtools/Page_VerticalScrolling.h"
#include "devtools/WidgetTemplates.h"
#include "devtools/Widget_Button_ButtonContainer.h"
#include "devtools/Widget_DescriptionFloatingButton.h"
#include "devtools/Widget_Dropdown.h"
#include "devtools/Widget_FooterNavigation.h"
#include "devtools/Widget_Header.h"
#include "devtools/Widget_InputField.h"
#include "devtools/Widget_LineBreak.h"
#include "devtools/Widget_Panel.h"
#include "devtools/Widget_Row.h"
#include "devtools/Widget_TextBlock.h"
#include "devtools/Widget_Toggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Ref<WidgetManager> WidgetManager::i;

namespace {
// Clears the shared instance on a static reset, so that the next Create builds a new kit instead
// of returning the old one.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("WidgetManager", [] { WidgetManager::i = nullptr; });
}  // namespace

// Returns the existing kit if there is one. Otherwise templates come first, then the painted
// themes, so both are ready when the component is added and takes its theme.
WidgetManager* WidgetManager::Create() {
  if (i) return i.get();
  WidgetTemplates::Register();
  engine::GameObject* go = engine::CreateObject("WidgetManager", nullptr);
  // The themes are children of the kit's own object, so they share its lifetime and survive scene
  // loads with it.
  auto* themeMain = engine::CreateObject("ThemeMain", &go->transform())->AddComponent<CustomTheme>();
  auto* themeDark = engine::CreateObject("ThemeDarkMode", &go->transform())->AddComponent<CustomTheme>();
  WidgetTemplates::PaintMainTheme(*themeMain);
  WidgetTemplates::PaintDarkTheme(*themeDark);
  auto* kit = go->AddComponent<WidgetManager>();
  kit->ThemeMain = themeMain;
  kit->ThemeDarkMode = themeDark;
  // Needed although Awake also sets the theme: ThemeMain is assigned only after AddComponent, and
  // SetTheme does nothing without it.
  kit->SetTheme(ThemeID::Main);
  // Only Awake assigns i, so this relies on Awake having run by now.
  return i.get();
}

// Keeps one kit alive. A second one marks itself as a copy, destroys its own object and returns
// before it can take over i or the theme.
void WidgetManager::Awake() {
  if (i && i.get() != this) {
    isCopy_ = true;
    engine::Destroy(gameObject());
    return;
  }
  i = this;
  engine::DontDestroyOnLoad(gameObject());
  SetTheme(ThemeID::Main);
}

// Any ID other than Main selects the dark theme. If the chosen one is missing, the current theme
// stays in place.
void WidgetManager::SetTheme(ThemeID themeID) {
  engine::Ref<CustomTheme> theme = themeID == ThemeID::Main ? ThemeMain : ThemeDarkMode;
  if (!theme) return;
  // Built before it becomes CurrentTheme, so that readers of CurrentTheme do not meet a
  // half-prepared theme. Widgets already on a page are not recoloured here.
  theme->Build();
  CurrentTheme = theme;
}

// The one route from a template name to a live widget. No parent, an unknown name or a template
// without a T each log an error and give null, so every caller has to test the result before
// setting it up.
template <class T>
T* WidgetManager::Copy(const std::string& templateName, engine::GameObject* parent) {
  if (!parent) {
    engine::Debug::LogError("WidgetManager - no parent for " + templateName);
    return nullptr;
  }
  if (!engine::Templates::Has(templateName)) {
    engine::Debug::LogError("WidgetManager - the template " + templateName + " is not set");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(templateName, &parent->transform());
  T* widget = copy ? copy->GetComponent<T>() : nullptr;
  if (!widget) {
    engine::Debug::LogError("WidgetManager - the template " + templateName + " has no widget of its kind");
    // The object was already placed under the parent, so it is destroyed here rather than left on
    // the page without a usable widget.
    if (copy) engine::Destroy(copy);
  }
  return widget;
}

Widget_TextBlock* WidgetManager::AddTextBlock(engine::GameObject* content, const std::string& text,
                                              engine::TextAnchor align, const ThemeFont& themeFont) {
  auto* block = Copy<Widget_TextBlock>(templates.Widget_TextBlock, content);
  if (block) block->Setup(text, align, themeFont);
  return block;
}

// Changes only the text and so keeps the template's look, unlike AddTextBlock, which also applies
// an alignment and a font.
Widget_TextBlock* WidgetManager::AddStarsTextBlock(engine::GameObject* content, const std::string& text) {
  auto* block = Copy<Widget_TextBlock>(templates.Widget_TextBlockStars, content);
  if (block) block->SetText(text);
  return block;
}

Widget_TextBlock* WidgetManager::AddStarsTextBlock(engine::GameObject* content) {
  auto* block = Copy<Widget_TextBlock>(templates.Widget_TextBlockStars, content);
  if (block) block->Setup(false, true, std::nullopt, nullptr, nullptr);
  return block;
}

Widget_Toggle* WidgetManager::AddToggle(engine::GameObject* content, const std::string& text,
                                        const ThemeFont& themeFont) {
  auto* toggle = Copy<Widget_Toggle>(templates.Widget_Toggle, content);
  if (toggle) toggle->Setup(text, themeFont);
  return toggle;
}

Widget_InputField* WidgetManager::AddInputField(engine::GameObject* content, const std::string& text,
                                                engine::TextAnchor /*align*/, const ThemeFont& themeFont) {
  auto* field = Copy<Widget_InputField>(templates.Widget_InputField, content);
  if (field) field->Setup(text, themeFont);
  return field;
}

Widget_Dropdown* WidgetManager::AddDropdown(engine::GameObject* content, int indexToSelect,
                                            const std::vector<std::string>& oList,
                                            engine::TextAnchor /*align*/, const ThemeFont& themeFont) {
  auto* dropdown = Copy<Widget_Dropdown>(templates.Widget_Dropdown, content);
  if (!dropdown) return nullptr;
  // The order matters: the template's own options go first, Setup fills in the new list, and only
  // then can indexToSelect refer to an entry of it.
  dropdown->dropdown->ClearOptions();
  dropdown->Setup(oList, themeFont);
  dropdown->SetValue(indexToSelect);
  return dropdown;
}

engine::Button* WidgetManager::AddButton(engine::GameObject* Content, const std::string& text,
                                         const ThemeButton& themeButton, float targetButtonWidth) {
  auto* container = Copy<Widget_Button_ButtonContainer>(templates.Widget_Button, Content);
  if (!container) return nullptr;
  // Only a positive width is applied. The -1 that the page builders pass leaves the template's
  // width alone.
  if (targetButtonWidth > 0) {
    auto* element = container->GetComponent<engine::LayoutElement>();
    // A template without a LayoutElement gets one here, since the preferred width is stored on it.
    if (!element) element = container->gameObject()->AddComponent<engine::LayoutElement>();
    element->preferredWidth = targetButtonWidth;
  }
  return container->Setup(text, themeButton);
}

Widget_Row* WidgetManager::AddRow(engine::GameObject* content) {
  return Copy<Widget_Row>(templates.Widget_Row, content);
}

// Wraps the button in a row of its own. Given a row as content, it therefore nests a second row
// inside the first.
engine::Button* WidgetManager::AddRowButton(engine::GameObject* content, const std::string& text,
                                            const ThemeButton& themeButton, float targetButtonWidth) {
  Widget_Row* row = AddRow(content);
  return row ? AddButton(row->gameObject(), text, themeButton, targetButtonWidth) : nullptr;
}

Widget_Panel* WidgetManager::AddPanel(engine::GameObject* content, int /*accessibilityPriority*/) {
  return Copy<Widget_Panel>(templates.Widget_Panel, content);
}

Widget_Panel* WidgetManager::AddPanel(engine::GameObject* content, int accessibilityPriority,
                                      const std::string& /*TTS_GroupName*/) {
  return AddPanel(content, accessibilityPriority);
}

Widget_LineBreak* WidgetManager::AddLineBreak(engine::GameObject* Content) {
  return Copy<Widget_LineBreak>(templates.Widget_LineBreak, Content);
}

// Makes a gap from a line break by painting it fully transparent and giving the height as padding:
// 20 becomes SetPadding(0, 0, 20, 0).
Widget_LineBreak* WidgetManager::AddPadding(engine::GameObject* content, int paddingHeight) {
  Widget_LineBreak* gap = AddLineBreak(content);
  if (!gap) return nullptr;
  gap->SetColor({0, 0, 0, 0});
  gap->SetPadding(0, 0, paddingHeight, 0);
  return gap;
}

void WidgetManager::BindBackButton(Widget_Header* header) {
  if (!header || !header->Btn_Back) return;
  auto* back = header->Btn_Back->GetComponent<engine::Button>();
  if (!back) return;
  // Captures nothing and finds the manager at tap time, so the listener holds no pointer to a page
  // or header and closes whichever page is current then.
  back->onClick.AddListener([] {
    if (WidgetManager::i && WidgetManager::i->PageManager) WidgetManager::i->PageManager->RemoveCurrentPage();
  });
}

// The page's header slot is switched on before the widget is copied into it. An empty theme string
// means no second title, and the accent colours are applied only when a theme is set.
Widget_Header* WidgetManager::AddHeader(Page_VerticalScrolling* PageObject, const std::string& title,
                                        const std::string& theme, std::shared_ptr<engine::Sprite> img,
                                        int /*accessibilityPriority*/) {
  if (!PageObject || !PageObject->Header) return nullptr;
  PageObject->Header->SetActive(true);
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  header->Setup(title, std::move(img));
  if (!theme.empty()) header->SetTitle2(theme);
  if (CurrentTheme) {
    PageObject->ColorBleedTop->SetColor(CurrentTheme->AccentMainColor);
    PageObject->ColorBleedBottom->SetColor(CurrentTheme->AccentMainColor);
  }
  header->ForceFloatAboveAll();
  BindBackButton(header);
  return header;
}

// A header that shows only its full-size icon. The back button is hidden, so no listener is bound
// to it.
Widget_Header* WidgetManager::AddHeaderNew(Page_VerticalScrolling* PageObject, const std::string& title,
                                           std::shared_ptr<engine::Sprite> img,
                                           int /*accessibilityPriority*/) {
  if (!PageObject || !PageObject->Header) return nullptr;
  PageObject->Header->SetActive(true);
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  // Passes a copy of the pointer, because the sprite is needed again for Icon_Full below, where it
  // can be moved.
  header->Setup(title, img);
  header->Icon_Full->gameObject()->SetActive(true);
  if (CurrentTheme) PageObject->ColorBleedTop->SetColor(CurrentTheme->AccentMainColor);
  header->Btn_Back->SetActive(false);
  const std::initializer_list<engine::Component*> hidden = {header->Img.get(), header->Tx_Title.get(),
                                                            header->Tx_Title2.get(), header->Tx_Title3.get()};
  // A header may lack some of these parts, so null entries are skipped.
  for (engine::Component* part : hidden)
    if (part) part->gameObject()->SetActive(false);
  header->Icon_Full->SetSprite(std::move(img));
  header->ForceFloatAboveAll();
  return header;
}

Widget_Header* WidgetManager::AddHeader(Page_VerticalScrolling* PageObject, const std::string& title,
                                        std::shared_ptr<engine::Sprite> img, int /*accessibilityPriority*/,
                                        bool backButtonActive) {
  if (!PageObject || !PageObject->Header) return nullptr;
  PageObject->Header->SetActive(true);
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  header->Setup(title, std::move(img));
  header->SetAsNewHeader(backButtonActive);
  // Comes after SetAsNewHeader, so the title ends up visible whatever that call did to it.
  header->Tx_Title->gameObject()->SetActive(true);
  header->StretchRectTransform(true, true, true);
  // A shown back button closes the page, as the other header's does.
  BindBackButton(header);
  return header;
}

Widget_DescriptionFloatingButton* WidgetManager::AddFooter(Page_VerticalScrolling* PageObject,
                                                           int /*accessibilityPriority*/,
                                                           const std::string& description,
                                                           const std::string& voText,
                                                           const std::string& buttonText) {
  if (!PageObject || !PageObject->Footer) return nullptr;
  PageObject->Footer->SetActive(true);
  auto* footer = Copy<Widget_DescriptionFloatingButton>(templates.Widget_DescriptionFloatingButton,
                                                        PageObject->Footer.get());
  if (footer) footer->Setup(description, voText, buttonText);
  return footer;
}

Widget_DescriptionFloatingButton* WidgetManager::AddDescriptionFloatingButtonNONfooter(
    engine::GameObject* content, int /*accessibilityPriority*/, const std::string& Description,
    const std::string& ButtonText) {
  auto* block = Copy<Widget_DescriptionFloatingButton>(templates.Widget_DescriptionFloatingButton, content);
  if (!block) return nullptr;
  // The description is passed twice because it also serves as the voText that AddFooter takes
  // separately.
  block->Setup(Description, Description, ButtonText);
  // This block sits among the page's content, so the template's shadow is switched off, which
  // AddFooter does not do.
  if (block->Shadow) block->Shadow->gameObject()->SetActive(false);
  return block;
}

Widget_FooterNavigation* WidgetManager::AddFooterNavigation(Page_VerticalScrolling* PageObject,
                                                            int accessibilityPriority) {
  if (!PageObject || !PageObject->Footer) return nullptr;
  return AddFooterNavigation(PageObject->Footer.get(), accessibilityPriority);
}

// Switches the parent on itself, so the overload for pages needs only to check and pass its footer
// slot. Without a theme or an Image the bar keeps the template's colour.
Widget_FooterNavigation* WidgetManager::AddFooterNavigation(engine::GameObject* parent,
                                                            int /*accessibilityPriority*/) {
  if (!parent) return nullptr;
  parent->SetActive(true);
  auto* bar = Copy<Widget_FooterNavigation>(templates.Widget_FooterNavigation, parent);
  if (bar && CurrentTheme)
    if (auto* background = bar->GetComponent<engine::Image>())
      background->SetColor(CurrentTheme->FooterNavigationColor);
  return bar;
}

Page* WidgetManager::CreateVerticalScrollingPage(const PageType& pageClass, engine::GameObject* canvas,
                                                 bool /*soundEffect*/, bool /*firebaseLogVist*/,
                                                 const std::string& pageName, const std::string& pageMode) {
  if (!pageClass) {
    engine::Debug::LogError("WidgetManager - no page class to build");
    return nullptr;
  }
  auto* layout = Copy<Page_VerticalScrolling>(templates.PageVerticalScrolling, canvas);
  if (!layout) return nullptr;
  // Attaches the page to the object that holds the layout, which is how a page's Build finds
  // Page_VerticalScrolling with GetComponent.
  Page* page = pageClass.add(layout->gameObject());
  // Name and mode are set before Build, so they are in place while the page lays itself out. The
  // page joins the stack only after Build, once its content has been added.
  page->FirebaseSetNameAndMode(pageName, pageMode);
  page->Build(canvas);
  if (PageManager) PageManager->AddPageToSceneStack(page);
  return page;
}

}  // namespace game
