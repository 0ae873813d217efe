/*
 * Builds the kit's widgets, popups and pages from registered templates and styles them with the
 * current theme. Create registers the templates, makes both themes and the manager, and selects
 * the main theme. From then on the usual path of a call is Copy, which instantiates a named
 * template under a parent and fetches its widget, followed by that widget's Setup. A call that
 * cannot deliver returns null, so callers have to check the result. The static reference `i` gives
 * other code, such as the theme effects and back buttons, the one active manager.
 */
#include "devtools/widgets/WidgetManager.h"

#include "app/ui/UiStyle.h"
#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "devtools/controls/Widget_DescriptionFloatingButton.h"
#include "devtools/controls/Widget_Dropdown.h"
#include "devtools/controls/Widget_Image.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/controls/Widget_Sticker.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/controls/Widget_TextBlock_RichText.h"
#include "devtools/controls/Widget_Toggle.h"
#include "devtools/controls/Widget_VerticalOffer.h"
#include "devtools/pages/KitSingleton.h"
#include "devtools/pages/Page.h"
#include "devtools/pages/PageManager.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/pages/Page_VerticalStatic.h"
#include "devtools/popups/KitPopupTemplates.h"
#include "devtools/popups/PopupMessage.h"
#include "devtools/popups/Popup_SlideShow.h"
#include "devtools/popups/Widget_PopupModal.h"
#include "devtools/popups/Widget_PopupPointer.h"
#include "devtools/theme/ThemeEffects.h"
#include "devtools/widgets/KitExtraTemplates.h"
#include "devtools/widgets/WidgetTemplates.h"
#include "devtools/widgets/Widget_FlagTitle.h"
#include "devtools/widgets/Widget_FooterNavigation.h"
#include "devtools/widgets/Widget_HPanel.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_LineBreak.h"
#include "devtools/widgets/Widget_Panel.h"
#include "devtools/widgets/Widget_PanelBG.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Ref<WidgetManager> WidgetManager::i;

namespace {
// Registers a reset for the static reference, so that after the statics are reset Create builds a
// new manager instead of returning one from before. The constant exists just to run the
// registration at start-up.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("WidgetManager", [] { WidgetManager::i = nullptr; });
}  // namespace

// Calling it again returns the existing manager and makes nothing new. Templates are registered
// first, because the manager's methods look them up by name.
WidgetManager* WidgetManager::Create() {
  if (i) return i.get();
  WidgetTemplates::Register();
  KitPopupTemplates::Register();
  KitExtraTemplates::Register();
  engine::GameObject* go = engine::CreateObject("WidgetManager", nullptr);
  // Both themes are children of the manager's object, so they share its lifetime.
  auto* themeMain = engine::CreateObject("ThemeMain", &go->transform())->AddComponent<CustomTheme>();
  auto* themeDark = engine::CreateObject("ThemeDarkMode", &go->transform())->AddComponent<CustomTheme>();
  // The themes are painted before SetTheme below, as Build works from the painted values.
  WidgetTemplates::PaintMainTheme(*themeMain);
  // Each theme's header sparkles, in its own colours.
  auto* sparkleMain = themeMain->gameObject()->AddComponent<ThemeEffects>();
  sparkleMain->StartColor1 = UiStyle::kGold;
  sparkleMain->StartColor2 = UiStyle::kCoral;
  themeMain->ThemeEffects = sparkleMain;
  WidgetTemplates::PaintDarkTheme(*themeDark);
  auto* sparkleDark = themeDark->gameObject()->AddComponent<ThemeEffects>();
  sparkleDark->StartColor1 = UiStyle::kBlue;
  sparkleDark->StartColor2 = UiStyle::kPurple;
  themeDark->ThemeEffects = sparkleDark;
  // If Awake runs inside AddComponent, both theme fields are still empty and its SetTheme returns
  // without effect. That is why the theme is set once more after the two assignments.
  auto* kit = go->AddComponent<WidgetManager>();
  kit->ThemeMain = themeMain;
  kit->ThemeDarkMode = themeDark;
  kit->SetTheme(ThemeID::Main);
  // `i` is not assigned in this method: the claim made in Awake fills it, and the result is read
  // back from there.
  return i.get();
}

// The first manager claims `i`. A later one fails the claim, marks itself as a copy and stops
// before choosing a theme, leaving the active manager as it was.
void WidgetManager::Awake() {
  if (!KitSingleton::Claim(i, this)) {
    isCopy_ = true;
    return;
  }
  SetTheme(ThemeID::Main);
}

void WidgetManager::SetTheme(ThemeID themeID) {
  // Every id other than Main selects the dark theme. If the chosen theme is not assigned, the call
  // returns and the current theme stays in place.
  engine::Ref<CustomTheme> theme = themeID == ThemeID::Main ? ThemeMain : ThemeDarkMode;
  if (!theme) return;
  // Build comes before the switch, so whoever reads CurrentTheme meets a theme that has already
  // been built.
  theme->Build();
  CurrentTheme = theme;
}

// Shared first step of the Add and Spawn calls: check the parent, check the template, instantiate,
// then fetch the component of type T. Each way to fail logs its own line with the template's name
// and gives null, so callers need no message of their own.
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
    // A copy without the wanted component is removed again; otherwise a dead object would stay
    // among the parent's children, although the caller got null.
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

Widget_TextBlock* WidgetManager::AddStarsTextBlock(engine::GameObject* content, const std::string& text) {
  auto* block = Copy<Widget_TextBlock>(templates.Widget_TextBlockStars, content);
  // Just the words are set; no ThemeFont is passed, so the styling is left to the stars template
  // and its widget.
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
  // Options the template brought along are dropped first, so the list consists of the caller's
  // entries.
  dropdown->dropdown->ClearOptions();
  dropdown->Setup(oList, themeFont);
  // Selected last, because the index refers to the entries Setup has just put in: with three
  // entries, index 2 is the third.
  dropdown->SetValue(indexToSelect);
  return dropdown;
}

// Returns the inner button and not its container, so a caller can attach its click listener
// straight away.
engine::Button* WidgetManager::AddButton(engine::GameObject* Content, const std::string& text,
                                         const ThemeButton& themeButton, float targetButtonWidth) {
  auto* container = Copy<Widget_Button_ButtonContainer>(templates.Widget_Button, Content);
  if (!container) return nullptr;
  // A width of 0 or less means no request and leaves the template's own width; 300 asks the
  // surrounding layout for 300 units.
  if (targetButtonWidth > 0) {
    auto* element = container->GetComponent<engine::LayoutElement>();
    // An existing layout element is reused, so that the width is not stated by two components on
    // one object.
    if (!element) element = container->gameObject()->AddComponent<engine::LayoutElement>();
    element->preferredWidth = targetButtonWidth;
  }
  return container->Setup(text, themeButton);
}

namespace {
// A template without a part the call needs: an error line, and the call makes nothing more.
bool Missing(const void* part, const std::string& name, const char* call) {
  // True means stop, so callers can chain checks with ||: the first missing part is logged and the
  // later ones are not looked at. The void pointer lets one function take parts of unrelated
  // types.
  if (part) return false;
  engine::Debug::LogError(std::string("WidgetManager - ") + call + ": " + name + " is missing");
  return true;
}
}  // namespace

Widget_Row* WidgetManager::AddRow(engine::GameObject* content) {
  return Copy<Widget_Row>(templates.Widget_Row, content);
}

engine::Button* WidgetManager::AddRowButton(engine::GameObject* content, const std::string& text,
                                            const ThemeButton& themeButton, float targetButtonWidth) {
  Widget_Row* row = AddRow(content);
  // The button goes inside the new row, not directly into content, and the requested width applies
  // to the button alone. Without a row no button is made.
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

// A gap is a line break made invisible: the colour is fully transparent and the bottom or top
// space comes from paddingHeight, while the other three paddings are 0.
Widget_LineBreak* WidgetManager::AddPadding(engine::GameObject* content, int paddingHeight) {
  Widget_LineBreak* gap = AddLineBreak(content);
  if (!gap) return nullptr;
  gap->SetColor({0, 0, 0, 0});
  gap->SetPadding(0, 0, paddingHeight, 0);
  return gap;
}

// A header without a back button, or with one that lacks a Button component, is accepted silently
// and gets no listener.
void WidgetManager::BindBackButton(Widget_Header* header) {
  if (!header || !header->Btn_Back) return;
  auto* back = header->Btn_Back->GetComponent<engine::Button>();
  if (!back) return;
  // The listener captures nothing and looks the manager up when pressed, so it does not hold a
  // pointer to a manager that may be gone by then. Without a manager or PageManager the press does
  // nothing.
  back->onClick.AddListener([] {
    if (WidgetManager::i && WidgetManager::i->PageManager) WidgetManager::i->PageManager->RemoveCurrentPage();
  });
}

Widget_Header* WidgetManager::AddHeader(Page_VerticalScrolling* PageObject, const std::string& title,
                                        const std::string& theme, std::shared_ptr<engine::Sprite> img,
                                        int /*accessibilityPriority*/) {
  if (!PageObject || !PageObject->Header) return nullptr;
  // Checked before the header slot is switched on or a copy made, so a refusal leaves the page as
  // it was. The two bleed images matter just when there is a theme to colour them from.
  if (CurrentTheme &&
      (Missing(PageObject->ColorBleedTop.get(), "the page's ColorBleedTop", "AddHeader") ||
       Missing(PageObject->ColorBleedBottom.get(), "the page's ColorBleedBottom", "AddHeader")))
    return nullptr;
  PageObject->Header->SetActive(true);
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  header->Setup(title, std::move(img));
  // Here `theme` is text for the second title, not a CustomTheme. An empty string skips the call
  // and leaves that title as Setup left it.
  if (!theme.empty()) header->SetTitle2(theme);
  if (CurrentTheme) {
    PageObject->ColorBleedTop->SetColor(CurrentTheme->AccentMainColor);
    PageObject->ColorBleedBottom->SetColor(CurrentTheme->AccentMainColor);
  }
  header->ForceFloatAboveAll();
  BindBackButton(header);
  return header;
}

// Makes a header that consists of one full image: Setup runs as usual, then the small image, the
// titles and the back button are hidden and the sprite goes to Icon_Full.
Widget_Header* WidgetManager::AddHeaderNew(Page_VerticalScrolling* PageObject, const std::string& title,
                                           std::shared_ptr<engine::Sprite> img,
                                           int /*accessibilityPriority*/) {
  if (!PageObject || !PageObject->Header) return nullptr;
  if (CurrentTheme && Missing(PageObject->ColorBleedTop.get(), "the page's ColorBleedTop", "AddHeaderNew"))
    return nullptr;
  PageObject->Header->SetActive(true);
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  // These parts belong to the copy, so they can be checked only after it exists. If one is missing
  // the copy is destroyed, and no half-made header stays on the page.
  if (Missing(header->Icon_Full.get(), "the header's Icon_Full", "AddHeaderNew") ||
      Missing(header->Btn_Back.get(), "the header's Btn_Back", "AddHeaderNew")) {
    engine::Destroy(header->gameObject());
    return nullptr;
  }
  // The sprite is passed without std::move because Icon_Full needs it again below; moving it here
  // would leave that image with a null sprite.
  header->Setup(title, img);
  header->Icon_Full->gameObject()->SetActive(true);
  if (CurrentTheme) PageObject->ColorBleedTop->SetColor(CurrentTheme->AccentMainColor);
  // With the back button hidden there is nothing to press, which is why this variant does not call
  // BindBackButton.
  header->Btn_Back->SetActive(false);
  // Parts of different types are gathered as their common base so one loop can hide them. A null
  // entry is skipped, so a header template may do without these parts.
  const std::initializer_list<engine::Component*> hidden = {header->Img.get(), header->Tx_Title.get(),
                                                            header->Tx_Title2.get(), header->Tx_Title3.get()};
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
  // The title is needed further down without another check, so a copy lacking it is destroyed
  // here. The bleed images are not checked, as this variant does not recolour them.
  if (Missing(header->Tx_Title.get(), "the header's Tx_Title", "AddHeader")) {
    engine::Destroy(header->gameObject());
    return nullptr;
  }
  header->Setup(title, std::move(img));
  header->SetAsNewHeader(backButtonActive);
  // Comes after SetAsNewHeader, so the title ends up active whatever that call did to it.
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
  // Display text and voice text are separate here; the variant for use outside a footer passes one
  // text for both.
  if (footer) footer->Setup(description, voText, buttonText);
  return footer;
}

Widget_DescriptionFloatingButton* WidgetManager::AddDescriptionFloatingButtonNONfooter(
    engine::GameObject* content, int /*accessibilityPriority*/, const std::string& Description,
    const std::string& ButtonText) {
  auto* block = Copy<Widget_DescriptionFloatingButton>(templates.Widget_DescriptionFloatingButton, content);
  if (!block) return nullptr;
  // The description is passed twice, the second time in the place AddFooter uses for voText.
  block->Setup(Description, Description, ButtonText);
  // This block sits in the page's content instead of the footer slot, so the shadow is switched
  // off where the template has one.
  if (block->Shadow) block->Shadow->gameObject()->SetActive(false);
  return block;
}

Widget_FooterNavigation* WidgetManager::AddFooterNavigation(Page_VerticalScrolling* PageObject,
                                                            int accessibilityPriority) {
  if (!PageObject || !PageObject->Footer) return nullptr;
  // Handing over to the parent overload gives both entry points the same activation and theme
  // colouring.
  return AddFooterNavigation(PageObject->Footer.get(), accessibilityPriority);
}

Widget_FooterNavigation* WidgetManager::AddFooterNavigation(engine::GameObject* parent,
                                                            int /*accessibilityPriority*/) {
  if (!parent) return nullptr;
  parent->SetActive(true);
  auto* bar = Copy<Widget_FooterNavigation>(templates.Widget_FooterNavigation, parent);
  // The bar is tinted only if there is a theme and the bar's root carries an image; otherwise it
  // keeps the template's colour and is still returned.
  if (bar && CurrentTheme)
    if (auto* background = bar->GetComponent<engine::Image>())
      background->SetColor(CurrentTheme->FooterNavigationColor);
  return bar;
}

// The layout comes from a template and the behaviour from pageClass: the page component is added
// to the layout's own object, so both live and are destroyed together.
Page* WidgetManager::CreateVerticalScrollingPage(const PageType& pageClass, engine::GameObject* canvas,
                                                 bool /*soundEffect*/, bool /*firebaseLogVist*/,
                                                 const std::string& pageName, const std::string& pageMode) {
  // Tested before the copy is made, so a missing class leaves no empty layout on the canvas.
  if (!pageClass) {
    engine::Debug::LogError("WidgetManager - no page class to build");
    return nullptr;
  }
  auto* layout = Copy<Page_VerticalScrolling>(templates.PageVerticalScrolling, canvas);
  if (!layout) return nullptr;
  Page* page = pageClass.add(layout->gameObject());
  // The order matters: name and mode are in place when Build runs, and the page joins the scene
  // stack once it is built. Without a PageManager the page is still returned, but it is on no
  // stack.
  page->FirebaseSetNameAndMode(pageName, pageMode);
  page->Build(canvas);
  if (PageManager) PageManager->AddPageToSceneStack(page);
  return page;
}

Popup_SlideShow* WidgetManager::Spawn_PopupSlideShow(engine::GameObject* canvas, int slideShow,
                                                     std::function<void(const std::string&)> onClose) {
  auto* show = Copy<Popup_SlideShow>(templates.Widget_PopupSlideShow, canvas);
  if (!show) return nullptr;
  // Assigned before Setup, so the callback is already in place if Setup itself leads to a close.
  show->OnClose = std::move(onClose);
  show->Setup(slideShow);
  return show;
}

Popup_SlideShow* WidgetManager::Spawn_PopupSlideShow(engine::GameObject* canvas, int slideShow,
                                                     int canvasSortOrder,
                                                     std::function<void(const std::string&)> onClose) {
  auto* show = Copy<Popup_SlideShow>(templates.Widget_PopupSlideShow, canvas);
  if (!show) return nullptr;
  show->OnClose = std::move(onClose);
  // Differs from the overload above by handing Setup an explicit sort order for the slide show's
  // canvas.
  show->Setup(slideShow, canvasSortOrder);
  return show;
}

Widget_PopupModal* WidgetManager::Spawn_PopupModal(engine::GameObject* canvas, const std::string& header,
                                                   const std::string& subheader) {
  auto* modal = Copy<Widget_PopupModal>(templates.Widget_PopupModal, canvas);
  if (modal) modal->Setup(header, subheader);
  return modal;
}

// Takes no parent, which Copy would refuse, so the template check is repeated here and the object
// is created at the top level.
PopupMessage* WidgetManager::Spawn_PopupMessage(std::shared_ptr<engine::Sprite> mainImage) {
  if (!engine::Templates::Has(templates.Widget_PopupMessage)) {
    engine::Debug::LogError("WidgetManager - the template " + templates.Widget_PopupMessage + " is not set");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(templates.Widget_PopupMessage);
  // Without a parent it needs a canvas of its own to be drawn.
  if (copy && !copy->GetComponent<engine::Canvas>()) {
    auto* canvas = copy->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 22000;
  }
  auto* message = copy ? copy->GetComponent<PopupMessage>() : nullptr;
  if (message) message->Setup(std::move(mainImage));
  return message;
}

Widget_PopupPointer* WidgetManager::SpawnPopupPointer(engine::GameObject* canvas, engine::GameObject* pointAt,
                                                      std::shared_ptr<engine::Sprite> icon,
                                                      const std::string& text, bool closeOnTouchAnywhere) {
  auto* pointer = Copy<Widget_PopupPointer>(templates.Widget_PopupPointer, canvas);
  // The canvas serves twice: as the parent of the copy and as an argument, next to the object to
  // point at.
  if (pointer) pointer->Setup(canvas, pointAt, std::move(icon), text, closeOnTouchAnywhere);
  return pointer;
}

Widget_PopupPointer* WidgetManager::SpawnPopupPointer(engine::GameObject* canvas, engine::GameObject* pointAt,
                                                      std::shared_ptr<engine::Sprite> icon,
                                                      const std::string& text, bool closeOnTouchAnywhere,
                                                      int canvasSortOrder) {
  auto* pointer = Copy<Widget_PopupPointer>(templates.Widget_PopupPointer, canvas);
  if (pointer) pointer->Setup(canvas, pointAt, std::move(icon), text, closeOnTouchAnywhere, canvasSortOrder);
  return pointer;
}

Widget_TextBlock_RichText* WidgetManager::AddTextBlock_RichText(engine::GameObject* content,
                                                                const std::string& text,
                                                                engine::TextAnchor align,
                                                                const ThemeFont& themeFont) {
  auto* block = Copy<Widget_TextBlock_RichText>(templates.Widget_TextBlock_RichText, content);
  // The same steps as AddTextBlock with another widget type; alignment and font are passed on
  // unchanged.
  if (block) block->Setup(text, align, themeFont);
  return block;
}

Widget_HPanel* WidgetManager::AddHPanel(engine::GameObject* content, int /*accessibilityPriority*/) {
  // The panel comes back empty: callers add their widgets to its object, and the template's
  // horizontal group sets them side by side.
  return Copy<Widget_HPanel>(templates.Widget_HPanel, content);
}

Widget_PanelBG* WidgetManager::AddPanelBG(engine::GameObject* content, int /*accessibilityPriority*/) {
  return Copy<Widget_PanelBG>(templates.Widget_PanelBG, content);
}

Widget_PanelBG* WidgetManager::AddPanelBG(engine::GameObject* content, int accessibilityPriority,
                                          const std::string& /*TTS_GroupName*/) {
  // Gives the same panel as the shorter overload, to which it hands the call.
  return AddPanelBG(content, accessibilityPriority);
}

// With a single number the value is a height. The overload below takes two, width first, so adding
// an argument to a call changes what its first number means.
Widget_Image* WidgetManager::AddImage(engine::GameObject* content, std::shared_ptr<engine::Sprite> sprite,
                                      float height) {
  auto* image = Copy<Widget_Image>(templates.Widget_Image, content);
  return image ? image->Setup(std::move(sprite), height) : nullptr;
}

Widget_Image* WidgetManager::AddImage(engine::GameObject* content, std::shared_ptr<engine::Sprite> sprite,
                                      float width, float height) {
  auto* image = Copy<Widget_Image>(templates.Widget_Image, content);
  // The result is whatever the widget's Setup returns, not the copied pointer itself.
  return image ? image->Setup(std::move(sprite), width, height) : nullptr;
}

Widget_Sticker* WidgetManager::AddSticker(engine::GameObject* content, std::shared_ptr<engine::Sprite> img,
                                          engine::Color imgColor, const std::string& text,
                                          engine::Color textColor) {
  auto* sticker = Copy<Widget_Sticker>(templates.Widget_Sticker, content);
  return sticker ? sticker->Setup(std::move(img), imgColor, text, textColor) : nullptr;
}

Widget_FlagTitle* WidgetManager::AddFlagTitle(engine::GameObject* content, const std::string& title) {
  auto* flag = Copy<Widget_FlagTitle>(templates.Widget_FlagTitle, content);
  if (flag) flag->Setup(title);
  return flag;
}

// Uses the same widget class as AddFlagTitle, so the caller can treat both alike; the difference
// lies in the template.
Widget_FlagTitle* WidgetManager::AddFlagTitleV2(engine::GameObject* content, const std::string& title) {
  auto* flag = Copy<Widget_FlagTitle>(templates.Widget_FlagTitleV2, content);
  if (flag) flag->Setup(title);
  return flag;
}

Widget_VerticalOffer* WidgetManager::AddVerticalOffer(engine::GameObject* content,
                                                      std::shared_ptr<engine::Sprite> backImg,
                                                      std::shared_ptr<engine::Sprite> midImg,
                                                      const std::string& flagText,
                                                      std::function<void()> onTap) {
  auto* offer = Copy<Widget_VerticalOffer>(templates.Widget_VerticalOffer, content);
  // The sprites and the tap callback are moved on to the offer, as nothing here needs them
  // afterwards.
  if (offer) offer->Setup(std::move(backImg), std::move(midImg), flagText, std::move(onTap));
  return offer;
}

engine::GameObject* WidgetManager::AddDailyHeader(engine::GameObject* target, int /*accessibilityPriority*/) {
  if (!target || !engine::Templates::Has(templates.Widget_DailyHeader)) {
    engine::Debug::LogError("WidgetManager - the template " + templates.Widget_DailyHeader + " is not set");
    return nullptr;
  }
  // Instantiated directly and returned as a bare object: the block registered for this has no
  // widget component for Copy to fetch.
  return engine::Instantiate(templates.Widget_DailyHeader, &target->transform());
}

engine::GameObject* WidgetManager::CreatePackButton(int /*accessibilityPrio*/) {
  if (!engine::Templates::Has(templates.Widget_PackFullArtTop)) {
    engine::Debug::LogError("WidgetManager - the template " + templates.Widget_PackFullArtTop +
                            " is not set");
    return nullptr;
  }
  // Created without a parent, so the caller has to place it under a canvas. Unlike
  // Spawn_PopupMessage, this call adds no canvas of its own.
  return engine::Instantiate(templates.Widget_PackFullArtTop);
}

// Counterpart for static pages. It does not touch the active state of the page's header slot or of
// the title, so a slot switched off beforehand stays off.
Widget_Header* WidgetManager::AddHeader(Page_VerticalStatic* PageObject, const std::string& title,
                                        std::shared_ptr<engine::Sprite> img, int /*accessibilityPriority*/,
                                        bool backButtonActive) {
  if (!PageObject || !PageObject->Header) return nullptr;
  auto* header = Copy<Widget_Header>(templates.Widget_Header, PageObject->Header.get());
  if (!header) return nullptr;
  header->Setup(title, std::move(img));
  header->SetAsNewHeader(backButtonActive);
  header->StretchRectTransform(true, true, true);
  BindBackButton(header);
  return header;
}

// Follows the scrolling variant step by step with another layout template, and adds the optional
// visit log.
Page* WidgetManager::CreateVerticalStaticPage(const PageType& pageClass, engine::GameObject* canvas,
                                              bool /*soundEffect*/, bool firebaseLogVist,
                                              const std::string& pageName, const std::string& pageMode) {
  if (!pageClass) {
    engine::Debug::LogError("WidgetManager - no page class to build");
    return nullptr;
  }
  auto* layout = Copy<Page_VerticalStatic>(templates.PageVerticalStatic, canvas);
  if (!layout) return nullptr;
  Page* page = pageClass.add(layout->gameObject());
  page->FirebaseSetNameAndMode(pageName, pageMode);
  page->Build(canvas);
  // Logged after the name and mode have been set and the page is built, and only if the caller
  // asked for it.
  if (firebaseLogVist) page->FirebaseLogVisit();
  if (PageManager) PageManager->AddPageToSceneStack(page);
  return page;
}

}  // namespace game
