#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/CustomTheme.h"
#include "devtools/PageType.h"
#include "devtools/ThemeID.h"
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
  engine::Button* AddRowButton(engine::GameObject* content, const std::string& text,
                               const ThemeButton& themeButton, float targetButtonWidth);

  // Containers and decoration.
  Widget_Panel* AddPanel(engine::GameObject* content, int accessibilityPriority);
  Widget_Panel* AddPanel(engine::GameObject* content, int accessibilityPriority,
                         const std::string& TTS_GroupName);
  Widget_LineBreak* AddLineBreak(engine::GameObject* Content);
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

 private:
  // The copy's widget component, or nothing (logged) when the template is missing.
  template <class T>
  T* Copy(const std::string& templateName, engine::GameObject* parent);
  // The back button of a header pops the top page of the registered stack.
  void BindBackButton(Widget_Header* header);
  bool isCopy_ = false;
};

}  // namespace game
