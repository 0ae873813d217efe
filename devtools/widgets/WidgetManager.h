#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/pages/PageType.h"
#include "devtools/theme/CustomTheme.h"
#include "devtools/theme/ThemeID.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class Page;
class PageManager;
class Page_VerticalScrolling;
class Widget_TextBlock;
class Widget_Toggle;
class Widget_InputField;
class Widget_Dropdown;
class Widget_Row;
class Widget_Panel;
class Widget_LineBreak;
class Widget_Header;
class Widget_DescriptionFloatingButton;
class Widget_FooterNavigation;
class Widget_PopupModal;
class Page_VerticalStatic;
class Widget_TextBlock_RichText;
class Widget_HPanel;
class Widget_PanelBG;
class Widget_Image;
class Widget_Sticker;
class Widget_FlagTitle;
class Widget_VerticalOffer;
class Widget_PopupPointer;
class Popup_SlideShow;
class PopupMessage;

// The names of the object templates the factory copies, one per widget kind.
struct WidgetTemplateNames {
  std::string PageVerticalScrolling = "PageVerticalScrolling";
  std::string Widget_TextBlock = "Widget_TextBlock";
  std::string Widget_TextBlockStars = "Widget_TextBlockStars";
  std::string Widget_Button = "Widget_Button";
  std::string Widget_Header = "Widget_Header";
  std::string Widget_FooterNavigation = "Widget_FooterNavigation";
  std::string Widget_DescriptionFloatingButton = "Widget_DescriptionFloatingButton";
  std::string Widget_LineBreak = "Widget_LineBreak";
  std::string Widget_Panel = "Widget_Panel";
  std::string Widget_Row = "Widget_Row";
  std::string Widget_InputField = "Widget_InputField";
  std::string Widget_Toggle = "Widget_Toggle";
  std::string Widget_Dropdown = "Widget_Dropdown";
  std::string Widget_PopupSlideShow = "Widget_PopupSlideShow";
  std::string PageVerticalStatic = "PageVerticalStatic";
  std::string Widget_TextBlock_RichText = "Widget_TextBlock_RichText";
  std::string Widget_HPanel = "Widget_HPanel";
  std::string Widget_PanelBG = "Widget_PanelBG";
  std::string Widget_Image = "Widget_Image";
  std::string Widget_Sticker = "Widget_Sticker";
  std::string Widget_FlagTitle = "Widget_FlagTitle";
  std::string Widget_FlagTitleV2 = "Widget_FlagTitleV2";
  std::string Widget_VerticalOffer = "Widget_VerticalOffer";
  std::string Widget_DailyHeader = "Widget_DailyHeader";
  std::string Widget_PackFullArtTop = "Widget_PackFullArtTop";
  std::string Widget_PopupMessage = "Widget_PopupMessage";
  std::string Widget_PopupModal = "Widget_PopupModal";
  std::string Widget_PopupPointer = "Widget_PopupPointer";
};

// The single entry point of the developer page kit: it holds the themes, the page scene's
// page stack and the widget templates, and makes every widget a page shows. It lives for
// the whole run; a second one removes itself.
class WidgetManager final : public engine::Behaviour {
 public:
  static engine::Ref<WidgetManager> i;

  engine::Ref<CustomTheme> ThemeMain, ThemeDarkMode;
  engine::Ref<CustomTheme> CurrentTheme;
  engine::Ref<game::PageManager> PageManager;
  WidgetTemplateNames templates;
  bool skipStartupAudioHappened = true;

  // The widget manager, made with its two themes when there is none yet.
  static WidgetManager* Create();

  void Awake() override;
  void SetTheme(ThemeID themeID);

  // Text, buttons and inputs. Each copies its template as the last child of the parent and
  // returns the widget, or nothing (and an error line) when the template is missing.
  Widget_TextBlock* AddTextBlock(engine::GameObject* content, const std::string& text,
                                 engine::TextAnchor align, const ThemeFont& themeFont);
  Widget_TextBlock* AddStarsTextBlock(engine::GameObject* content, const std::string& text);
  Widget_TextBlock* AddStarsTextBlock(engine::GameObject* content);
  Widget_Toggle* AddToggle(engine::GameObject* content, const std::string& text, const ThemeFont& themeFont);
  Widget_InputField* AddInputField(engine::GameObject* content, const std::string& text,
                                   engine::TextAnchor align, const ThemeFont& themeFont);
  Widget_Dropdown* AddDropdown(engine::GameObject* content, int indexToSelect,
                               const std::vector<std::string>& oList, engine::TextAnchor align,
                               const ThemeFont& themeFont);
  // A width above 0 replaces the template's preferred width (callers pass -1 to keep it).
  engine::Button* AddButton(engine::GameObject* Content, const std::string& text,
                            const ThemeButton& themeButton, float targetButtonWidth);
  Widget_Row* AddRow(engine::GameObject* content);
  Widget_TextBlock_RichText* AddTextBlock_RichText(engine::GameObject* content, const std::string& text,
                                                   engine::TextAnchor align, const ThemeFont& themeFont);
  engine::Button* AddRowButton(engine::GameObject* content, const std::string& text,
                               const ThemeButton& themeButton, float targetButtonWidth);

  // Containers and decoration.
  Widget_Panel* AddPanel(engine::GameObject* content, int accessibilityPriority);
  Widget_Panel* AddPanel(engine::GameObject* content, int accessibilityPriority,
                         const std::string& TTS_GroupName);
  Widget_LineBreak* AddLineBreak(engine::GameObject* Content);
  Widget_HPanel* AddHPanel(engine::GameObject* content, int accessibilityPriority);
  Widget_PanelBG* AddPanelBG(engine::GameObject* content, int accessibilityPriority);
  Widget_PanelBG* AddPanelBG(engine::GameObject* content, int accessibilityPriority,
                             const std::string& TTS_GroupName);
  Widget_Image* AddImage(engine::GameObject* content, std::shared_ptr<engine::Sprite> sprite, float height);
  Widget_Image* AddImage(engine::GameObject* content, std::shared_ptr<engine::Sprite> sprite, float width,
                         float height);
  Widget_Sticker* AddSticker(engine::GameObject* content, std::shared_ptr<engine::Sprite> img,
                             engine::Color imgColor, const std::string& text, engine::Color textColor);
  Widget_FlagTitle* AddFlagTitle(engine::GameObject* content, const std::string& title);
  Widget_FlagTitle* AddFlagTitleV2(engine::GameObject* content, const std::string& title);
  Widget_VerticalOffer* AddVerticalOffer(engine::GameObject* content, std::shared_ptr<engine::Sprite> backImg,
                                         std::shared_ptr<engine::Sprite> midImg, const std::string& flagText,
                                         std::function<void()> onTap);
  engine::GameObject* AddDailyHeader(engine::GameObject* target, int accessibilityPriority);
  // The copy has no parent.
  engine::GameObject* CreatePackButton(int accessibilityPrio);
  // A static page's header: the back button shown or not, stretched over the header area.
  Widget_Header* AddHeader(Page_VerticalStatic* PageObject, const std::string& title,
                           std::shared_ptr<engine::Sprite> img, int accessibilityPriority,
                           bool backButtonActive);
  // A transparent gap of that height above nothing.
  Widget_LineBreak* AddPadding(engine::GameObject* content, int paddingHeight);

  // Page areas.
  Widget_Header* AddHeader(Page_VerticalScrolling* PageObject, const std::string& title,
                           const std::string& theme, std::shared_ptr<engine::Sprite> img,
                           int accessibilityPriority);
  Widget_Header* AddHeaderNew(Page_VerticalScrolling* PageObject, const std::string& title,
                              std::shared_ptr<engine::Sprite> img, int accessibilityPriority);
  Widget_Header* AddHeader(Page_VerticalScrolling* PageObject, const std::string& title,
                           std::shared_ptr<engine::Sprite> img, int accessibilityPriority,
                           bool backButtonActive);
  Widget_DescriptionFloatingButton* AddFooter(Page_VerticalScrolling* PageObject, int accessibilityPriority,
                                              const std::string& description, const std::string& voText,
                                              const std::string& buttonText);
  Widget_DescriptionFloatingButton* AddDescriptionFloatingButtonNONfooter(engine::GameObject* content,
                                                                          int accessibilityPriority,
                                                                          const std::string& Description,
                                                                          const std::string& ButtonText);
  Widget_FooterNavigation* AddFooterNavigation(Page_VerticalScrolling* PageObject, int accessibilityPriority);
  Widget_FooterNavigation* AddFooterNavigation(engine::GameObject* parent, int accessibilityPriority);

  // Pages: a copy of the scrolling page template under the canvas with a page of the class
  // on it, built and pushed on the registered page stack.
  Page* CreateVerticalScrollingPage(const PageType& pageClass, engine::GameObject* canvas, bool soundEffect,
                                    bool firebaseLogVist, const std::string& pageName,
                                    const std::string& pageMode);

  Page* CreateVerticalStaticPage(const PageType& pageClass, engine::GameObject* canvas, bool soundEffect,
                                 bool firebaseLogVist, const std::string& pageName,
                                 const std::string& pageMode);

  // Popups laid over a canvas.
  // The slide show; onClose (when given) hears its closing.
  Popup_SlideShow* Spawn_PopupSlideShow(engine::GameObject* canvas, int slideShow,
                                        std::function<void(const std::string&)> onClose = nullptr);
  Popup_SlideShow* Spawn_PopupSlideShow(engine::GameObject* canvas, int slideShow, int canvasSortOrder,
                                        std::function<void(const std::string&)> onClose = nullptr);
  Widget_PopupModal* Spawn_PopupModal(engine::GameObject* canvas, const std::string& header,
                                      const std::string& subheader);
  // A picture message without a parent, over every scene.
  PopupMessage* Spawn_PopupMessage(std::shared_ptr<engine::Sprite> mainImage);
  Widget_PopupPointer* SpawnPopupPointer(engine::GameObject* canvas, engine::GameObject* pointAt,
                                         std::shared_ptr<engine::Sprite> icon, const std::string& text,
                                         bool closeOnTouchAnywhere);
  Widget_PopupPointer* SpawnPopupPointer(engine::GameObject* canvas, engine::GameObject* pointAt,
                                         std::shared_ptr<engine::Sprite> icon, const std::string& text,
                                         bool closeOnTouchAnywhere, int canvasSortOrder);

 private:
  // The copy's widget component, or nothing (logged) when the template is missing.
  template <class T>
  T* Copy(const std::string& templateName, engine::GameObject* parent);
  // The back button of a header pops the top page of the registered stack.
  void BindBackButton(Widget_Header* header);
  bool isCopy_ = false;
};

}  // namespace game
