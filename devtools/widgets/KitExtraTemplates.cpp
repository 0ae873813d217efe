/*
 * Builds the object trees of the kit's less common widgets and of the static page in code, and
 * registers the builders under template names. Small helpers add nodes, images, texts and layout
 * groups; the widget builders use them and store the parts in the widget component's fields, which
 * is how the widget's own code later finds them. Register is the single entry point and can be
 * called again without effect.
 */
#include "devtools/widgets/KitExtraTemplates.h"

#include <string>

#include "app/ui/UiStyle.h"
#include "devtools/controls/Widget_Image.h"
#include "devtools/controls/Widget_Sticker.h"
#include "devtools/controls/Widget_TextBlock_RichText.h"
#include "devtools/controls/Widget_VerticalOffer.h"
#include "devtools/pages/Page_VerticalStatic.h"
#include "devtools/widgets/Widget_FlagTitle.h"
#include "devtools/widgets/Widget_HPanel.h"
#include "devtools/widgets/Widget_PanelBG.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;

GameObject* Node(const std::string& name, GameObject* parent) {
  return engine::CreateObject(name, &parent->transform());
}

engine::Image* Fill(GameObject* go, engine::Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// Texts do not take part in raycasts, so a touch on the letters goes to whatever lies beneath,
// such as the button that carries them.
engine::Text* Words(GameObject* go, float size, engine::Color color,
                    TextAnchor align = TextAnchor::MiddleLeft) {
  auto* t = go->AddComponent<engine::Text>();
  t->raycastTarget = false;
  t->SetFontSize(size);
  t->SetColor(color);
  t->alignment = align;
  return t;
}

// The group sizes its children on both axes, and spare height is not shared out among them. A
// caller that wants the height filled has to turn childForceExpandHeight on afterwards, as the
// page background does.
template <class Group>
Group* Lay(GameObject* go, bool expandWidth) {
  auto* g = go->AddComponent<Group>();
  g->childControlWidth = true;
  g->childControlHeight = true;
  g->childForceExpandWidth = expandWidth;
  g->childForceExpandHeight = false;
  return g;
}

GameObject* RichText(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_TextBlock_RichText", parent);
  Lay<engine::VerticalLayoutGroup>(root, true);
  auto* widget = root->AddComponent<Widget_TextBlock_RichText>();
  widget->Tx = Words(Node("Tx", root), 36, UiStyle::kInk, TextAnchor::UpperLeft);
  return root;
}

GameObject* InlineText(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_InlineText", parent);
  Words(root, 36, UiStyle::kBlue, TextAnchor::UpperLeft);
  return root;
}

GameObject* HPanel(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_HPanel", parent);
  Lay<engine::HorizontalLayoutGroup>(root, true)->spacing = 12;
  // Alpha 0 keeps the panel invisible while still giving it an image component that can be
  // coloured later.
  Fill(root, {1, 1, 1, 0});
  root->AddComponent<Widget_HPanel>();
  return root;
}

GameObject* PanelBG(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_PanelBG", parent);
  Lay<engine::VerticalLayoutGroup>(root, true)->padding = {24, 24, 24, 24};
  Fill(root, UiStyle::kWhite);
  auto* widget = root->AddComponent<Widget_PanelBG>();
  GameObject* back = Node("backgroundImage", root);
  // Without ignoreLayout the root's vertical group would stack this background among the panel's
  // content and give it a slot of its own; ignored, it can stretch over the whole panel.
  back->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  back->transform().StretchToParent();
  widget->backgroundImage = Fill(back, UiStyle::kCream);
  widget->backgroundImage->raycastTarget = false;
  // Created after backgroundImage, so it is a later sibling and draws over it; the 12 unit inset
  // leaves the outer image visible as a frame.
  GameObject* sub = Node("subBackgroundImage", root);
  sub->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  sub->transform().StretchToParent(12, 12, 12, 12);
  widget->subBackgroundImage = Fill(sub, UiStyle::kWhite);
  widget->subBackgroundImage->raycastTarget = false;
  // Starts hidden, so a plain panel shows just the outer background until the second one is
  // switched on.
  sub->SetActive(false);
  return root;
}

GameObject* Image(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_Image", parent);
  Lay<engine::HorizontalLayoutGroup>(root, true);
  // The root takes its height from its content, so the 200 units preferred by Img below carry up
  // through the container unless a caller sets another height.
  root->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* widget = root->AddComponent<Widget_Image>();
  GameObject* container = Node("Container", root);
  auto* row = Lay<engine::HorizontalLayoutGroup>(container, true);
  row->childAlignment = TextAnchor::MiddleCenter;
  GameObject* img = Node("Img", container);
  widget->Img = Fill(img, UiStyle::kWhite);
  widget->Img->raycastTarget = false;
  img->AddComponent<engine::LayoutElement>()->preferredHeight = 200;
  widget->Container = container;
  return root;
}

GameObject* Sticker(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_Sticker", parent);
  root->transform().SetSizeDelta({200, 200});
  auto* widget = root->AddComponent<Widget_Sticker>();
  GameObject* img = Node("Img", root);
  img->transform().StretchToParent();
  widget->Img = Fill(img, UiStyle::kGold);
  GameObject* text = Node("Text", root);
  // Text comes after Img among the children, so it is drawn on top of it, 10 units in from the
  // edges.
  text->transform().StretchToParent(10, 10, 10, 10);
  widget->Text = Words(text, 36, UiStyle::kInk, TextAnchor::MiddleCenter);
  return root;
}

// Name and back colour are parameters because two registered templates share this one structure.
GameObject* FlagTitle(Transform* parent, const std::string& name, engine::Color back) {
  GameObject* root = engine::CreateObject(name, parent);
  Lay<engine::HorizontalLayoutGroup>(root, true)->padding = {24, 24, 10, 10};
  Fill(root, back);
  auto* widget = root->AddComponent<Widget_FlagTitle>();
  widget->Tx_Title = Words(Node("Tx_Title", root), 44, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  return root;
}

GameObject* VerticalOffer(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_VerticalOffer", parent);
  // The children are placed by anchors and there is no layout group here to add up their sizes, so
  // the offer has to state its own height.
  root->AddComponent<engine::LayoutElement>()->preferredHeight = 600;
  auto* widget = root->AddComponent<Widget_VerticalOffer>();
  GameObject* back = Node("background", root);
  back->transform().StretchToParent();
  widget->background = back->AddComponent<engine::RawImage>();
  widget->background->SetColor(UiStyle::kNight);
  GameObject* mid = Node("midlayer", root);
  mid->transform().StretchToParent(30, 120, 30, 30);
  widget->midlayer = mid->AddComponent<engine::RawImage>();
  widget->midlayer->raycastTarget = false;
  GameObject* flag = Node("flag", root);
  // Anchored along the top edge with the pivot there too, the flag spans the full width and hangs
  // 70 units down; a width delta of 0 means exactly as wide as the parent.
  flag->transform().SetAnchors({0, 1}, {1, 1});
  flag->transform().SetPivot({0.5f, 1});
  flag->transform().SetSizeDelta({0, 70});
  Fill(flag, UiStyle::kCoral)->raycastTarget = false;
  widget->flag = flag;
  GameObject* flagText = Node("textFlag", flag);
  flagText->transform().StretchToParent();
  widget->textFlag = Words(flagText, 34, UiStyle::kOnDark, TextAnchor::MiddleCenter);
  GameObject* buttonGo = Node("button", root);
  buttonGo->transform().SetAnchors({0, 0}, {1, 0});
  buttonGo->transform().SetPivot({0.5f, 0});
  // The width is relative to the parent: -60 leaves 30 units free on both sides, so a 600 wide
  // offer gets a 540 wide button. It covers heights 20 to 120 from the bottom, which matches the
  // 120 inset of midlayer.
  buttonGo->transform().SetSizeDelta({-60, 100});
  buttonGo->transform().SetAnchoredPosition({0, 20});
  engine::Image* buttonImage = Fill(buttonGo, UiStyle::kGreen);
  widget->button = buttonGo->AddComponent<engine::Button>();
  // The button needs to be told which graphic shows its state, and this is the image on its own
  // object.
  widget->button->targetGraphic = buttonImage;
  return root;
}

// A flat block of fixed height without a widget component, so it cannot be fetched through
// WidgetManager's Copy; AddDailyHeader and CreatePackButton instantiate their templates directly.
GameObject* Plain(Transform* parent, const std::string& name, float height) {
  GameObject* root = engine::CreateObject(name, parent);
  root->AddComponent<engine::LayoutElement>()->preferredHeight = height;
  Fill(root, UiStyle::kNight);
  return root;
}

GameObject* PageVerticalStatic(Transform* parent) {
  GameObject* root = engine::CreateObject("PageVerticalStatic", parent);
  root->transform().StretchToParent();
  auto* page = root->AddComponent<Page_VerticalStatic>();
  GameObject* background = Node("Background", root);
  background->transform().StretchToParent();
  // Turned back on after Lay switched it off: the two halves state no height of their own, so
  // sharing the spare height is what splits the page evenly between them.
  Lay<engine::VerticalLayoutGroup>(background, true)->childForceExpandHeight = true;
  page->TopHalfBG = Fill(Node("TopHalfBG", background), UiStyle::kNight);
  page->BottomHalfBG = Fill(Node("BottomHalfBG", background), UiStyle::kCream);
  page->Background = background;
  // A later sibling of Background, so the page's header, content and footer draw over the two
  // coloured halves.
  GameObject* foreground = Node("Foreground", root);
  foreground->transform().StretchToParent(40, 40, 40, 40);
  page->Foreground = foreground;
  GameObject* header = Node("Header", foreground);
  header->transform().SetAnchors({0, 1}, {1, 1});
  header->transform().SetPivot({0.5f, 1});
  header->transform().SetSizeDelta({0, 240});
  page->Header = header;
  GameObject* content = Node("Content", foreground);
  // The insets clear the neighbours by 20 units each: 200 for the 180 high footer and 260 for the
  // 240 high header. Changing either height means changing the matching inset.
  content->transform().StretchToParent(0, 200, 0, 260);
  Lay<engine::VerticalLayoutGroup>(content, true)->spacing = 14;
  page->Content = content;
  GameObject* footer = Node("Footer", foreground);
  footer->transform().SetAnchors({0, 0}, {1, 0});
  footer->transform().SetPivot({0.5f, 0});
  footer->transform().SetSizeDelta({0, 180});
  page->Footer = footer;
  return root;
}

}  // namespace

void KitExtraTemplates::Register() {
  // One name stands for the whole set: if it is registered, the rest is taken to be so too. New
  // templates belong after this check, and this name must not be registered elsewhere first, or
  // the others would be skipped.
  if (engine::Templates::Has("Widget_TextBlock_RichText")) return;
  engine::Templates::Register("Widget_TextBlock_RichText", RichText);
  engine::Templates::Register("Widget_InlineText", InlineText);
  engine::Templates::Register("Widget_HPanel", HPanel);
  engine::Templates::Register("Widget_PanelBG", PanelBG);
  engine::Templates::Register("Widget_Image", Image);
  engine::Templates::Register("Widget_Sticker", Sticker);
  // A builder receives just the parent, so the lambda supplies the name and colour that FlagTitle
  // also needs.
  engine::Templates::Register("Widget_FlagTitle",
                              [](Transform* p) { return FlagTitle(p, "Widget_FlagTitle", UiStyle::kCoral); });
  engine::Templates::Register("Widget_FlagTitleV2", [](Transform* p) {
    return FlagTitle(p, "Widget_FlagTitleV2", UiStyle::kPurple);
  });
  engine::Templates::Register("Widget_VerticalOffer", VerticalOffer);
  engine::Templates::Register("Widget_DailyHeader",
                              [](Transform* p) { return Plain(p, "Widget_DailyHeader", 220); });
  engine::Templates::Register("Widget_PackFullArtTop",
                              [](Transform* p) { return Plain(p, "Widget_PackFullArtTop", 400); });
  engine::Templates::Register("PageVerticalStatic", PageVerticalStatic);
}

}  // namespace game
