/*
 * Builds the object trees that the developer page kit copies for its pages and widgets, and fills
 * in the colours, fonts and sprites of its two themes. Register hands engine::Templates one
 * builder function per name; a builder receives a parent transform, creates a root object with its
 * children and components, and returns that root. The small helpers at the top do the repeated
 * work of adding images, text and layout settings. While building, a function also stores pointers
 * to the parts in the root's widget or page component, so later code reaches them through fields
 * instead of searching by name. The theme painters are separate from the builders and write
 * straight into the CustomTheme they are given.
 */
#include "devtools/widgets/WidgetTemplates.h"

#include <string>

#include "app/ui/UiStyle.h"
#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "devtools/controls/Widget_DescriptionFloatingButton.h"
#include "devtools/controls/Widget_Dropdown.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/controls/Widget_Toggle.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/theme/CustomTheme.h"
#include "devtools/theme/ThemeEffects.h"
#include "devtools/widgets/Element_FooterButton.h"
#include "devtools/widgets/Widget_FooterNavigation.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_LineBreak.h"
#include "devtools/widgets/Widget_Panel.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;

// Shared by the header area's height and the scroll view's top inset, so the list starts exactly
// where the header ends. Changing it moves both together.
constexpr float kHeaderHeight = 240;
// Used three times: as the height of the page's footer area, as the bottom padding of the
// scrolling list, and as the preferred height of the floating button bar.
constexpr float kFooterHeight = 200;

// The parent goes to the engine as it is. A bare nullptr as second argument would not compile,
// because it fits both overloads equally well.
GameObject* Node(const std::string& name, Transform* parent) { return engine::CreateObject(name, parent); }
// Dereferences the parent to get its transform, so the parent must not be null.
GameObject* Node(const std::string& name, GameObject* parent) { return Node(name, &parent->transform()); }

// Leaves raycastTarget at its default. Callers that add a purely decorative image switch it off
// themselves, so that it does not take touches meant for what lies beneath.
engine::Image* Fill(GameObject* go, Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// Text never catches touches here, so a label on a button or field leaves the tap to the control
// under it.
engine::Text* Words(GameObject* go, const std::string& text, float size, Color color,
                    TextAnchor align = TextAnchor::MiddleLeft) {
  auto* t = go->AddComponent<engine::Text>();
  t->raycastTarget = false;
  t->SetFontSize(size);
  // The upper limit follows the requested size, so a caller that turns on auto sizing gets text
  // that can shrink but not grow. The button label, for example, asks for 40 and sets a minimum of
  // 20, which gives a range of 20 to 40.
  t->fontSizeMax = size;
  t->SetColor(color);
  t->alignment = align;
  t->SetText(text);
  return t;
}

// Callers pass -1 as the width when they ask for no particular width and want to fix the height
// alone, as the input field does with -1 and 96.
engine::LayoutElement* Element(GameObject* go, float width, float height) {
  auto* e = go->AddComponent<engine::LayoutElement>();
  e->preferredWidth = width;
  e->preferredHeight = height;
  return e;
}

// Works for horizontal and vertical groups alike, since both have these fields. The group controls
// the size of its children on both axes; the two flags decide whether spare room is also shared
// out among them.
template <class Group>
Group* Lay(GameObject* go, bool expandWidth, bool expandHeight, float spacing = 0) {
  auto* g = go->AddComponent<Group>();
  g->childControlWidth = true;
  g->childControlHeight = true;
  g->childForceExpandWidth = expandWidth;
  g->childForceExpandHeight = expandHeight;
  g->spacing = spacing;
  return g;
}

// The same border is used on all four sides, so corners keep their shape when the sprite is
// stretched. The image must also have its type set to Sliced, which callers do separately.
std::shared_ptr<engine::Sprite> Sliced(const std::string& address) {
  const float b = UiStyle::kSliceBorder;
  return engine::Sprite::LoadSliced(address, {b, b, b, b});
}

// Creates the layers in the order colour bleed, scroll view, header, footer. Later siblings are
// drawn over earlier ones, so the list passes beneath the footer and the header's shadow can fall
// on the list.
GameObject* PageVerticalScrolling(Transform* parent) {
  GameObject* root = Node("PageVerticalScrolling", parent);
  root->transform().StretchToParent();
  auto* page = root->AddComponent<Page_VerticalScrolling>();
  page->Background = Fill(root, UiStyle::kCream);

  GameObject* bleed = Node("ColorBleed", root);
  bleed->transform().StretchToParent();
  Lay<engine::VerticalLayoutGroup>(bleed, true, false);
  // The three strips start transparent and with a preferred height of 0, so they show nothing
  // until a page gives them a colour and a size. The middle one is also switched off and has to be
  // activated before it can appear.
  for (const char* name : {"ColorBleedTop", "ColorBleedMiddle", "ColorBleedBottom"}) {
    GameObject* strip = Node(name, bleed);
    engine::Image* image = Fill(strip, {0, 0, 0, 0});
    image->raycastTarget = false;
    Element(strip, -1, 0);
    // The std::string is needed because comparing two char pointers with == would compare
    // addresses instead of letters.
    if (std::string(name) == "ColorBleedTop") page->ColorBleedTop = image;
    if (std::string(name) == "ColorBleedMiddle") {
      page->ColorBleedMiddle = image;
      strip->SetActive(false);
    }
    if (std::string(name) == "ColorBleedBottom") page->ColorBleedBottom = image;
  }

  GameObject* view = Node("ScrollView", root);
  // The four insets run left, bottom, right, top. Only the top is held back, by 240 for the
  // header, and that gap stays even while the header is switched off. The bottom inset is 0, so
  // the list reaches under the footer.
  view->transform().StretchToParent(0, 0, 0, kHeaderHeight);
  // A fully transparent image still gives the scroll view a surface to receive drags that begin in
  // the gaps between widgets.
  Fill(view, {1, 1, 1, 0});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  GameObject* viewport = Node("Viewport", view);
  viewport->transform().StretchToParent();
  viewport->AddComponent<engine::RectMask2D>();
  GameObject* content = Node("Content", viewport);
  Transform& c = content->transform();
  // Anchored and pivoted at the top edge, so when the size fitter below makes the content taller
  // it grows downwards and the first widget stays in place.
  c.SetAnchors({0, 1}, {1, 1});
  c.SetPivot({0.5f, 1});
  c.SetSizeDelta({0, 0});
  c.SetAnchoredPosition({0, 0});
  auto* list = Lay<engine::VerticalLayoutGroup>(content, true, false, UiStyle::kGap);
  // The bottom padding equals the footer height, so the last widget can be scrolled clear of the
  // footer that lies over the end of the list.
  list->padding = {32, 32, 32, static_cast<int>(kFooterHeight)};
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  scroll->viewport = viewport;
  page->Content = content;

  GameObject* header = Node("Header", root);
  Transform& h = header->transform();
  h.SetAnchors({0, 1}, {1, 1});
  h.SetPivot({0.5f, 1});
  h.SetSizeDelta({0, kHeaderHeight});
  h.SetAnchoredPosition({0, 0});
  // Header and footer areas start inactive; whoever puts a widget into one of them must see that
  // it is switched on, or the widget stays invisible.
  header->SetActive(false);
  page->Header = header;

  GameObject* footer = Node("Footer", root);
  Transform& f = footer->transform();
  f.SetAnchors({0, 0}, {1, 0});
  f.SetPivot({0.5f, 0});
  f.SetSizeDelta({0, kFooterHeight});
  f.SetAnchoredPosition({0, 0});
  footer->SetActive(false);
  page->Footer = footer;
  return root;
}

// Serves both the plain and the star variant, which differ only in name and in whether the icon is
// active. The icon exists in both, so block->Icon is set either way.
GameObject* TextBlock(Transform* parent, const std::string& name, bool withIcon) {
  GameObject* root = Node(name, parent);
  Lay<engine::HorizontalLayoutGroup>(root, true, false);
  // The backgrounds and the shadow are added but disabled, which gives a plain text look by
  // default while the components are already there to be enabled.
  Fill(root, UiStyle::kWhite)->SetEnabled(false);
  root->AddComponent<engine::Shadow>()->SetEnabled(false);
  auto* block = root->AddComponent<Widget_TextBlock>();
  GameObject* panel = Node("Img_BackgroundPanel", root);
  engine::Image* panelImage = Fill(panel, UiStyle::kWhite);
  panelImage->SetEnabled(false);
  Lay<engine::HorizontalLayoutGroup>(panel, true, false, 8);
  GameObject* icon = Node("Icon", panel);
  engine::Image* iconImage = Fill(icon, UiStyle::kGold);
  iconImage->raycastTarget = false;
  Element(icon, 44, 44);
  icon->SetActive(withIcon);
  GameObject* text = Node("Tx", panel);
  block->Tx = Words(text, "", 36, UiStyle::kInk, TextAnchor::UpperLeft);
  block->Img_BackgroundPanel = panelImage;
  block->Icon = iconImage;
  return root;
}

// The box carries the engine toggle and the root carries the widget, which keeps pointers to the
// toggle and the label.
GameObject* Toggle(Transform* parent) {
  GameObject* root = Node("Widget_Toggle", parent);
  auto* row = Lay<engine::HorizontalLayoutGroup>(root, false, false, 20);
  row->childAlignment = TextAnchor::MiddleLeft;
  Element(root, -1, 84);
  auto* widget = root->AddComponent<Widget_Toggle>();
  GameObject* box = Node("Toggle", root);
  engine::Image* boxImage = Fill(box, UiStyle::kWhite);
  boxImage->SetSprite(Sliced("panel"));
  boxImage->type = engine::Image::Type::Sliced;
  Element(box, 72, 72);
  auto* toggle = box->AddComponent<engine::Toggle>();
  toggle->targetGraphic = boxImage;
  GameObject* mark = Node("Checkmark", box);
  mark->transform().StretchToParent(14, 14, 14, 14);
  engine::Image* markImage = Fill(mark, UiStyle::kGreen);
  markImage->raycastTarget = false;
  // The checkmark is the toggle's graphic, the part shown or hidden with its state, while the box
  // is its target graphic and stays visible. Swapping the two would make the box vanish when the
  // toggle is off.
  toggle->graphic = markImage;
  GameObject* label = Node("Tx", root);
  widget->Tx = Words(label, "", 36, UiStyle::kInk);
  // The row does not force its children wider, so this flexible width is what lets the label take
  // the room left beside the 72 wide box.
  label->AddComponent<engine::LayoutElement>()->flexibleWidth = 1;
  widget->Toggle = toggle;
  return root;
}

// Widget, engine field and background share the root object; only the text is a child, inset by 28
// at the sides and 8 above and below to stay off the border.
GameObject* InputField(Transform* parent) {
  GameObject* root = Node("Widget_InputField", parent);
  Element(root, -1, 96);
  engine::Image* back = Fill(root, UiStyle::kWhite);
  back->SetSprite(Sliced("panel"));
  back->type = engine::Image::Type::Sliced;
  auto* widget = root->AddComponent<Widget_InputField>();
  auto* field = root->AddComponent<engine::InputField>();
  field->targetGraphic = back;
  GameObject* text = Node("Text", root);
  text->transform().StretchToParent(28, 8, 28, 8);
  field->textComponent = Words(text, "", 36, UiStyle::kInk);
  widget->inputField = field;
  return root;
}

GameObject* Dropdown(Transform* parent) {
  GameObject* root = Node("Widget_Dropdown", parent);
  Element(root, -1, 96);
  engine::Image* back = Fill(root, UiStyle::kWhite);
  back->SetSprite(Sliced("panel"));
  back->type = engine::Image::Type::Sliced;
  auto* widget = root->AddComponent<Widget_Dropdown>();
  auto* dropdown = root->AddComponent<engine::Dropdown>();
  dropdown->targetGraphic = back;
  GameObject* caption = Node("Label", root);
  // The right inset of 80 makes room for the arrow. The arrow is 60 wide and centred 50 in from
  // the right edge, so it covers 20 to 80 from that edge and the caption ends just where it
  // begins.
  caption->transform().StretchToParent(28, 8, 80, 8);
  dropdown->captionText = Words(caption, "", 36, UiStyle::kInk);
  GameObject* arrow = Node("Arrow", root);
  Transform& a = arrow->transform();
  a.SetAnchors({1, 0.5f}, {1, 0.5f});
  a.SetSizeDelta({60, 60});
  a.SetAnchoredPosition({-50, 0});
  Words(arrow, "v", 36, UiStyle::kInkSoft, TextAnchor::MiddleCenter);
  widget->dropdown = dropdown;
  widget->Container = root;
  return root;
}

// The root is a container that stretches the real button over its whole area. Its own
// LayoutElement gets no values here, while the inner button asks for 420 by 110.
GameObject* Button(Transform* parent) {
  GameObject* root = Node("Widget_Button", parent);
  Lay<engine::HorizontalLayoutGroup>(root, true, true);
  root->AddComponent<engine::LayoutElement>();
  auto* widget = root->AddComponent<Widget_Button_ButtonContainer>();
  GameObject* buttonGo = Node("Button", root);
  engine::Image* image = Fill(buttonGo, UiStyle::kWhite);
  // No sprite is assigned at this point; the type is set beforehand so that a bordered sprite
  // given later is drawn sliced.
  image->type = engine::Image::Type::Sliced;
  auto* button = buttonGo->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // Fully transparent, so the outline is not seen until its colour is changed.
  buttonGo->AddComponent<engine::Outline>()->effectColor = {0, 0, 0, 0};
  Element(buttonGo, 420, 110);
  GameObject* mask = Node("Mask", buttonGo);
  mask->transform().StretchToParent();
  // Lies over the whole button face but starts transparent and ignores touches, so it can tint the
  // button without blocking taps.
  engine::Image* maskImage = Fill(mask, {1, 1, 1, 0});
  maskImage->raycastTarget = false;
  GameObject* label = Node("Tx_text", buttonGo);
  label->transform().StretchToParent(16, 8, 16, 8);
  engine::Text* text = Words(label, "", 40, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  text->fontStyle = engine::FontStyles::Bold;
  text->enableAutoSizing = true;
  text->fontSizeMin = 20;
  widget->Tx_text = text;
  widget->Mask = maskImage;
  widget->Button = button;
  return root;
}

// Children keep their own widths and are centred with gaps of 16, because neither axis is
// force-expanded.
GameObject* Row(Transform* parent) {
  GameObject* root = Node("Widget_Row", parent);
  auto* row = Lay<engine::HorizontalLayoutGroup>(root, false, false, 16);
  row->childAlignment = TextAnchor::MiddleCenter;
  root->AddComponent<Widget_Row>();
  return root;
}

GameObject* Panel(Transform* parent) {
  GameObject* root = Node("Widget_Panel", parent);
  auto* list = Lay<engine::VerticalLayoutGroup>(root, true, false, 12);
  list->padding = {24, 24, 24, 24};
  engine::Image* image = Fill(root, UiStyle::kWhite);
  image->SetSprite(Sliced("panel"));
  image->type = engine::Image::Type::Sliced;
  // Lets the panel's height follow its children plus the padding of 24 on each side, so widgets
  // can be added without setting a height.
  root->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* element = root->AddComponent<engine::LayoutElement>();
  // Disabled so that its values do not compete with the layout group's own measurements; the panel
  // keeps a pointer for code that wants to set a size and enable it.
  element->SetEnabled(false);
  auto* panel = root->AddComponent<Widget_Panel>();
  panel->LayoutElement = element;
  return root;
}

// The visible line is a child bar 4 high that spans the root's width. The widget holds the bar's
// image, so its look can be changed without touching the root.
GameObject* LineBreak(Transform* parent) {
  GameObject* root = Node("Widget_LineBreak", parent);
  Lay<engine::HorizontalLayoutGroup>(root, true, false);
  auto* widget = root->AddComponent<Widget_LineBreak>();
  GameObject* bar = Node("Bar", root);
  engine::Image* image = Fill(bar, UiStyle::kInkSoft);
  image->raycastTarget = false;
  Element(bar, -1, 4);
  widget->Bar = image;
  return root;
}

// Stretches over whatever parent it is given, so its height comes from the page's header area and
// not from this template.
GameObject* Header(Transform* parent) {
  GameObject* root = Node("Widget_Header", parent);
  root->transform().StretchToParent();
  Fill(root, UiStyle::kNight);
  auto* header = root->AddComponent<Widget_Header>();

  GameObject* back = Node("Btn_Back", root);
  Transform& b = back->transform();
  b.SetAnchors({0, 0.5f}, {0, 0.5f});
  b.SetSizeDelta({110, 110});
  // With a centred pivot, the 110 wide button spans 15 to 125 from the left edge, which stays
  // inside the 140 that the titles leave free on that side.
  b.SetAnchoredPosition({70, 0});
  engine::Image* backImage = Fill(back, {1, 1, 1, 0.18f});
  back->AddComponent<engine::Button>()->targetGraphic = backImage;
  header->Btn_Back = back;
  // Words returns the text component, so the chain goes back to its object to stretch it over the
  // button.
  Words(Node("Arrow", back), "<", 64, UiStyle::kOnDark, TextAnchor::MiddleCenter)
      ->gameObject()
      ->transform()
      .StretchToParent();

  GameObject* titles = Node("HeaderRect", root);
  titles->transform().StretchToParent(140, 20, 140, 20);
  // The three title lines are stacked and centred. Their font sizes 60, 36 and 30 plus two gaps of
  // 4 add up to 134, within the 200 left of a 240 high header after the insets of 20.
  auto* list = Lay<engine::VerticalLayoutGroup>(titles, true, false, 4);
  list->childAlignment = TextAnchor::MiddleCenter;
  header->HeaderRect = titles;
  engine::Text* t1 = Words(Node("Tx_Title", titles), "", 60, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  t1->face = engine::FontFace::Display;
  t1->fontStyle = engine::FontStyles::Bold;
  header->Tx_Title = t1;
  header->Tx_Title2 =
      Words(Node("Tx_Title2", titles), "", 36, UiStyle::kOnDarkSoft, TextAnchor::MiddleCenter);
  header->Tx_Title3 =
      Words(Node("Tx_Title3", titles), "", 30, UiStyle::kOnDarkSoft, TextAnchor::MiddleCenter);

  GameObject* img = Node("Img", root);
  Transform& im = img->transform();
  im.SetAnchors({1, 0.5f}, {1, 0.5f});
  im.SetSizeDelta({100, 100});
  // Spans 30 to 130 from the right edge, again inside the 140 kept free beside the titles.
  im.SetAnchoredPosition({-80, 0});
  header->Img = Fill(img, UiStyle::kWhite);
  header->Img->raycastTarget = false;
  GameObject* full = Node("Icon_Full", root);
  full->transform().StretchToParent(20, 20, 20, 20);
  header->Icon_Full = Fill(full, UiStyle::kWhite);
  header->Icon_Full->raycastTarget = false;
  // Covers nearly the whole header and comes after the titles, so it would be drawn over them if
  // it were active from the start.
  full->SetActive(false);
  GameObject* shadow = Node("Img_Shadow", root);
  Transform& s = shadow->transform();
  s.SetAnchors({0, 0}, {1, 0});
  // The pivot at its top edge, with anchors on the header's bottom edge, makes the 14 high strip
  // hang below the header instead of covering it.
  s.SetPivot({0.5f, 1});
  s.SetSizeDelta({0, 14});
  s.SetAnchoredPosition({0, 0});
  header->Img_Shadow = Fill(shadow, {0, 0, 0, 0.18f});
  header->Img_Shadow->raycastTarget = false;
  return root;
}

GameObject* FooterButton(Transform* parent) {
  GameObject* root = Node("Element_FooterButton", parent);
  // Invisible, but it serves as the button's target graphic and touch surface, so the whole tab
  // can be tapped and not just the icon.
  engine::Image* background = Fill(root, {0, 0, 0, 0});
  root->AddComponent<engine::Button>()->targetGraphic = background;
  auto* tab = root->AddComponent<Element_FooterButton>();
  tab->Background = background;
  GameObject* icon = Node("Icon", root);
  Transform& i = icon->transform();
  i.SetAnchors({0.5f, 1}, {0.5f, 1});
  i.SetSizeDelta({72, 72});
  i.SetAnchoredPosition({0, -60});
  tab->Icon = Fill(icon, UiStyle::kWhite);
  tab->Icon->raycastTarget = false;
  GameObject* loading = Node("LoadingIcon", root);
  loading->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  loading->transform().SetSizeDelta({72, 72});
  // Same size and place as the icon, so one can stand in for the other without the tab shifting.
  // It starts hidden.
  loading->transform().SetAnchoredPosition({0, -60});
  Words(loading, "...", 40, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  loading->SetActive(false);
  tab->LoadingIcon = loading;
  GameObject* label = Node("Tx_text", root);
  Transform& l = label->transform();
  l.SetAnchors({0, 0}, {1, 0});
  l.SetPivot({0.5f, 0});
  l.SetSizeDelta({0, 60});
  // The label covers 16 to 76 from the bottom. In a 200 high footer the icon's lower edge is at
  // 200 - 60 - 36 = 104, so 28 remain between the two.
  l.SetAnchoredPosition({0, 16});
  tab->Tx_text = Words(label, "", 30, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  return root;
}

GameObject* FooterNavigation(Transform* parent) {
  GameObject* root = Node("Widget_FooterNavigation", parent);
  root->transform().StretchToParent();
  Fill(root, UiStyle::kNight);
  auto* bar = root->AddComponent<Widget_FooterNavigation>();
  GameObject* content = Node("Content", root);
  content->transform().StretchToParent();
  // Expands in both directions, so tabs placed in Content fill the bar's height and share its
  // spare width. Tabs therefore have to go into Content and not directly under the root.
  Lay<engine::HorizontalLayoutGroup>(content, true, true);
  bar->Content = content;
  return root;
}

// Fits two uses: stretched over a page's footer area, or as an item in a list, where the
// LayoutElement supplies the height that stretching alone would not.
GameObject* DescriptionFloatingButton(Transform* parent) {
  GameObject* root = Node("Widget_DescriptionFloatingButton", parent);
  root->transform().StretchToParent();
  Element(root, -1, kFooterHeight);
  auto* widget = root->AddComponent<Widget_DescriptionFloatingButton>();
  GameObject* shadow = Node("Shadow", root);
  // Extends 8 below the root and stops 8 short of its top, so the shadow has the bar's height but
  // sits 8 lower. Being the first child, it is drawn behind the background.
  shadow->transform().StretchToParent(0, -8, 0, 8);
  widget->Shadow = Fill(shadow, {0, 0, 0, 0.2f});
  GameObject* background = Node("Background", root);
  background->transform().StretchToParent();
  widget->Background = Fill(background, UiStyle::kCream);
  GameObject* descBack = Node("DescriptionBackground", root);
  // The right inset of 420 leaves space for the button, which is 360 wide and centred 210 from the
  // right edge. It reaches from 30 to 390, so 30 remain between it and the description.
  descBack->transform().StretchToParent(20, 20, 420, 20);
  widget->DescriptionBackground = Fill(descBack, UiStyle::kCream);
  widget->Tx_Description = Words(Node("Tx_Description", descBack), "", 34, UiStyle::kInk);
  widget->Tx_Description->gameObject()->transform().StretchToParent(16, 8, 16, 8);
  widget->Tx_Description->enableAutoSizing = true;
  widget->Tx_Description->fontSizeMin = 20;
  GameObject* border = Node("Border", root);
  border->transform().StretchToParent();
  widget->Border = Fill(border, {0, 0, 0, 0});
  widget->Border->raycastTarget = false;
  GameObject* buttonGo = Node("Button", root);
  Transform& bt = buttonGo->transform();
  bt.SetAnchors({1, 0.5f}, {1, 0.5f});
  bt.SetSizeDelta({360, 120});
  bt.SetAnchoredPosition({-210, 0});
  engine::Image* buttonImage = Fill(buttonGo, UiStyle::kBlue);
  buttonImage->SetSprite(Sliced("button_primary"));
  buttonImage->type = engine::Image::Type::Sliced;
  widget->Button = buttonGo->AddComponent<engine::Button>();
  widget->Button->targetGraphic = buttonImage;
  widget->ButtonImage = buttonImage;
  GameObject* buttonMask = Node("ButtonMask", buttonGo);
  buttonMask->transform().StretchToParent();
  widget->ButtonMask = Fill(buttonMask, {1, 1, 1, 0});
  widget->ButtonMask->raycastTarget = false;
  GameObject* label = Node("Tx_Button", buttonGo);
  label->transform().StretchToParent(12, 8, 12, 8);
  widget->Tx_Button = Words(label, "", 40, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  return root;
}

}  // namespace

// Registers builders under the names the widget manager looks up in WidgetTemplateNames, so
// renaming one means changing both places.
void WidgetTemplates::Register() {
  // The first name registered stands for the whole batch: once it is known, a repeated call
  // returns without registering anything again.
  if (engine::Templates::Has("PageVerticalScrolling")) return;
  engine::Templates::Register("PageVerticalScrolling", PageVerticalScrolling);
  engine::Templates::Register("HeaderSparkles", ThemeEffects::BuildTemplate);
  // TextBlock takes a name and an icon flag besides the parent, so lambdas bind those two to give
  // the one-argument form that Register is passed elsewhere.
  engine::Templates::Register("Widget_TextBlock",
                              [](Transform* p) { return TextBlock(p, "Widget_TextBlock", false); });
  engine::Templates::Register("Widget_TextBlockStars",
                              [](Transform* p) { return TextBlock(p, "Widget_TextBlockStars", true); });
  engine::Templates::Register("Widget_Toggle", Toggle);
  engine::Templates::Register("Widget_InputField", InputField);
  engine::Templates::Register("Widget_Dropdown", Dropdown);
  engine::Templates::Register("Widget_Button", Button);
  engine::Templates::Register("Widget_Row", Row);
  engine::Templates::Register("Widget_Panel", Panel);
  engine::Templates::Register("Widget_LineBreak", LineBreak);
  engine::Templates::Register("Widget_Header", Header);
  engine::Templates::Register("Element_FooterButton", FooterButton);
  engine::Templates::Register("Widget_FooterNavigation", FooterNavigation);
  engine::Templates::Register("Widget_DescriptionFloatingButton", DescriptionFloatingButton);
}

// Overwrites the listed fields and leaves others in the theme as they were. The two button sprites
// are loaded on each call.
void WidgetTemplates::PaintMainTheme(CustomTheme& t) {
  t.Theme_BackgroundDefault = {0.93f, 0.94f, 0.97f, 1};
  t.MainHeaderColor = UiStyle::kBlue;
  t.DisplayBlockBackgroundColor = UiStyle::kCream;
  t.AccentMainColor = UiStyle::kNight;
  t.AccentLightColor = UiStyle::kOnDarkSoft;
  t.AccentDarkColor = UiStyle::kInk;
  t.FontHeaderLarge = engine::FontFace::Display;
  t.FontHeaderColorLarge = UiStyle::kInk;
  t.FontHeaderSizeLarge = 52;
  t.FontHeaderLargeColorAccent = UiStyle::kBlue;
  t.FontHeaderMedium = engine::FontFace::Display;
  t.FontHeaderColorMedium = UiStyle::kInk;
  t.FontHeaderSizeMedium = 36;
  t.FontDescription = engine::FontFace::Body;
  t.FontDescriptionColor = UiStyle::kInkSoft;
  t.FontDescriptionColorInPanel = UiStyle::kInk;
  t.FontDescriptionSize = 34;
  t.FontLegal = engine::FontFace::Body;
  t.FontLegalColor = UiStyle::kInk;
  t.FontLegalSize = 34;
  t.ButtonRevampColor = UiStyle::kBlue;
  t.ButtonNormalSize = 110;
  t.FooterNavigationColor = UiStyle::kNight;
  t.ButtonImage = Sliced("button_primary");
  t.ButtonNeutralColor = UiStyle::kWhite;
  t.ButtonNeutralFontColor = UiStyle::kOnDark;
  t.ButtonNeutralOutlineColor = {0, 0, 0, 0.25f};
  t.KeypadButtonImage = Sliced("button_secondary");
  t.KeypadButtonColor = UiStyle::kWhite;
  t.ModalContentColor = UiStyle::kCream;
  t.ModalTextColor = UiStyle::kInk;
  t.ModalXColor = UiStyle::kInkSoft;
}

// Starts from the complete main theme and then replaces backgrounds and text colours, so the call
// must come first or it would undo the dark values. Whatever is not replaced, such as fonts,
// sizes, button sprites and the header colour, stays the same in both themes. A colour added to
// the main theme therefore also appears here until it gets its own dark value.
void WidgetTemplates::PaintDarkTheme(CustomTheme& t) {
  PaintMainTheme(t);
  t.Theme_BackgroundDefault = {0.07f, 0.09f, 0.16f, 1};
  t.DisplayBlockBackgroundColor = UiStyle::kNight;
  t.AccentMainColor = {0.03f, 0.05f, 0.10f, 1};
  t.FontHeaderColorLarge = UiStyle::kOnDark;
  t.FontHeaderColorMedium = UiStyle::kOnDark;
  t.FontDescriptionColor = UiStyle::kOnDarkSoft;
  t.FontDescriptionColorInPanel = UiStyle::kOnDark;
  t.FontLegalColor = UiStyle::kOnDark;
  t.ModalContentColor = UiStyle::kNight;
  t.ModalTextColor = UiStyle::kOnDark;
}

}  // namespace game
