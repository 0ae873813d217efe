/*
 * Builds the kit's popups in code and registers the builders under template names. A builder makes
 * the root under the given parent, adds the popup's component and fills its references with the
 * children it creates, so that the component's Setup finds its texts and images in place. The
 * texts that a Setup writes start empty. The names are a contract with the code that instantiates
 * them: "PopupModal_Button", for one, is the default of Widget_PopupModal's modalButtonTemplate.
 */
#include "devtools/popups/KitPopupTemplates.h"

#include <string>

#include "app/ui/UiKit.h"
#include "devtools/popups/ItemObtained.h"
#include "devtools/popups/ObtainBounce.h"
#include "devtools/popups/PopupMessage.h"
#include "devtools/popups/PopupModal_Button.h"
#include "devtools/popups/Popup_SlideShow.h"
#include "devtools/popups/Slides.h"
#include "devtools/popups/Widget_PopupModal.h"
#include "devtools/popups/Widget_PopupPointer.h"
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

// The parent must not be null, as its transform is taken to attach the new object.
GameObject* Node(const std::string& name, GameObject* parent) {
  return engine::CreateObject(name, &parent->transform());
}

// Anchors and pivot stay as a new object gets them; a piece that must hang on a corner or an edge
// starts from Node and sets its own anchors, as in Pointer.
GameObject* Placed(const std::string& name, GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
  GameObject* go = Node(name, parent);
  go->transform().SetSizeDelta(size);
  go->transform().SetAnchoredPosition(at);
  return go;
}

// Labels take no raycasts, so a tap on a button's text reaches the image beneath it.
engine::Text* Words(GameObject* go, const std::string& text, float size, engine::Color color,
                    TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = go->AddComponent<engine::Text>();
  t->raycastTarget = false;
  t->SetFontSize(size);
  t->SetColor(color);
  t->alignment = align;
  t->SetText(text);
  return t;
}

// Leaves raycastTarget at its default; callers whose picture must let taps through turn it off on
// the returned image.
engine::Image* Fill(GameObject* go, engine::Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// A full-screen dim that takes every tap behind the popup.
GameObject* Cover(const std::string& name, Transform* parent) {
  GameObject* root = engine::CreateObject(name, parent);
  root->transform().StretchToParent();
  Fill(root, UiStyle::kDim);
  return root;
}

// Header and subheader are both 90 high and placed 90 apart (300 and 210), so they meet without
// overlapping. The body has no layout group, so hiding the subheader leaves the other parts where
// they are.
GameObject* PopupModal(Transform* parent) {
  GameObject* root = Cover("Widget_PopupModal", parent);
  auto* modal = root->AddComponent<Widget_PopupModal>();
  GameObject* body = Placed("Body", root, {0, 0}, {900, 1000});
  Fill(body, UiStyle::kCream);
  modal->Icon = Fill(Placed("Icon", body, {0, 400}, {120, 120}), UiStyle::kWhite);
  modal->Tx_Header = Words(Placed("Tx_Header", body, {0, 300}, {820, 90}), "", 56, UiStyle::kInk);
  modal->Tx_SubHeader = Words(Placed("Tx_SubHeader", body, {0, 210}, {820, 90}), "", 36, UiStyle::kInkSoft);
  GameObject* content = Placed("Content", body, {0, -120}, {820, 520});
  Fill(content, UiStyle::kWhite);
  // The list sets its children's heights but does not stretch them to fill the panel. Padding
  // takes 40 of the 520 units and leaves 480: three choices of 130 with two gaps of 14 need 418
  // and fit, while four need 562.
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->padding = {20, 20, 20, 20};
  list->spacing = 14;
  list->childControlHeight = true;
  list->childForceExpandHeight = false;
  modal->Content = content;
  GameObject* x = Placed("Btn_X", body, {390, 440}, {90, 90});
  engine::Image* xImage = Fill(x, UiStyle::kInkSoft);
  x->AddComponent<engine::Button>()->targetGraphic = xImage;
  Words(Node("X", x), "X", 48, UiStyle::kOnDark)->gameObject()->transform().StretchToParent();
  modal->Btn_X = x;
  return root;
}

// The image, the Button and PopupModal_Button must share the root: Paint looks for the image on
// the Button's own object, and Widget_PopupModal::AddButton looks for PopupModal_Button on the
// copy itself.
GameObject* ModalButton(Transform* parent) {
  GameObject* root = engine::CreateObject("PopupModal_Button", parent);
  auto* element = root->AddComponent<engine::LayoutElement>();
  // The modal's list controls child heights, so the height of a choice is set here and not through
  // its transform.
  element->preferredHeight = 130;
  engine::Image* image = Fill(root, UiStyle::kBlue);
  auto* button = root->AddComponent<engine::Button>();
  button->targetGraphic = image;
  auto* choice = root->AddComponent<PopupModal_Button>();
  choice->Button = button;
  choice->Icon = Fill(Placed("Icon", root, {-330, 0}, {90, 90}), UiStyle::kWhite);
  choice->Icon->raycastTarget = false;
  choice->Tx = Words(Placed("Tx", root, {40, 20}, {600, 60}), "", 44, UiStyle::kOnDark);
  choice->Tx_Desc = Words(Placed("Tx_Desc", root, {40, -35}, {600, 44}), "", 28, UiStyle::kOnDarkSoft);
  return root;
}

GameObject* Message(Transform* parent) {
  GameObject* root = Cover("Widget_PopupMessage", parent);
  auto* message = root->AddComponent<PopupMessage>();
  message->MainImage = Placed("MainImage", root, {0, 0}, {900, 1200})->AddComponent<engine::RawImage>();
  // The listener keeps a Ref and tests it, so a click that comes after the message is gone does
  // nothing.
  engine::Ref<PopupMessage> self = message;
  UiKit::MakeButton("Btn_Close", root, {540, 260}, {360, 120}, UiKit::ButtonKind::Secondary, "Close")
      ->onClick.AddListener([self] {
        if (self) self->OnClose();
      });
  return root;
}

GameObject* Pointer(Transform* parent) {
  GameObject* root = engine::CreateObject("Widget_PopupPointer", parent);
  root->transform().SetSizeDelta({560, 200});
  // The pivot is the top left corner because Widget_PopupPointer::Setup positions the bubble by
  // it: the left edge lands on the target's x and the body extends right and down. The overflow
  // sum there relies on this.
  root->transform().SetPivot({0, 1});
  Fill(root, UiStyle::kNight);
  auto* pointer = root->AddComponent<Widget_PopupPointer>();
  // The arrow is a square in the bubble's own colour, turned 45 degrees so that one corner points
  // up, and hung on the top left corner. Setup later moves it along x only.
  GameObject* arrow = Node("Arrow", root);
  arrow->transform().SetAnchors({0, 1}, {0, 1});
  arrow->transform().SetSizeDelta({40, 40});
  arrow->transform().SetAnchoredPosition({40, 10});
  Fill(arrow, UiStyle::kNight)->raycastTarget = false;
  arrow->transform().SetLocalEulerZ(45);
  pointer->Arrow = arrow;
  // The icon hangs on the left edge and the close button on the top right corner, so both keep
  // their distance from those edges when Setup narrows the bubble.
  GameObject* icon = Node("Icon", root);
  icon->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  icon->transform().SetSizeDelta({90, 90});
  icon->transform().SetAnchoredPosition({70, 0});
  pointer->Icon = Fill(icon, UiStyle::kWhite);
  pointer->Icon->raycastTarget = false;
  GameObject* text = Node("Tx", root);
  text->transform().StretchToParent(130, 16, 90, 16);
  pointer->Tx = Words(text, "", 34, UiStyle::kOnDark, TextAnchor::MiddleLeft);
  GameObject* close = Node("Btn_Close", root);
  close->transform().SetAnchors({1, 1}, {1, 1});
  close->transform().SetSizeDelta({70, 70});
  close->transform().SetAnchoredPosition({-45, -45});
  engine::Image* closeImage = Fill(close, {1, 1, 1, 0.2f});
  pointer->Btn_Close = close->AddComponent<engine::Button>();
  pointer->Btn_Close->targetGraphic = closeImage;
  Words(Node("X", close), "X", 36, UiStyle::kOnDark)->gameObject()->transform().StretchToParent();
  return root;
}

GameObject* SlideShow(Transform* parent) {
  GameObject* root = Cover("Widget_PopupSlideShow", parent);
  auto* show = root->AddComponent<Popup_SlideShow>();
  GameObject* body = Placed("Body", root, {0, 0}, {940, 1400});
  Fill(body, UiStyle::kCream);
  show->Img = Fill(Placed("Img", body, {0, 200}, {820, 820}), UiStyle::kWhite);
  show->textDescription =
      Words(Placed("textDescription", body, {0, -340}, {820, 200}), "", 36, UiStyle::kInk);
  GameObject* holder = Placed("ButtonHolder", body, {0, -590}, {820, 120});
  // The row gives the buttons their own preferred sizes and centres them instead of stretching
  // them over the holder. Popup_SlideShow::Awake puts Back and Next in here.
  auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 40;
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childControlWidth = true;
  row->childControlHeight = true;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  show->ButtonHolder = holder;
  // The kit's own slide set: how the developer pages work.
  auto* tour = Node("DeveloperPages", root)->AddComponent<Slides>();
  tour->Seen_PlayerPrefKey = "pageTest_SeenSlides";
  // Two texts make this set two slides long. The doubled backslash leaves a backslash and an "n"
  // as two characters in the text, which modSlide turns into a line break.
  tour->TextDescriptions = {"Tabs fold open and shut:\\ntap a tab's title.",
                            "Back closes a page;\\nthe last one closes them all."};
  // As the first entry, this set is the one that Setup(0) opens.
  show->Slides.push_back(tour);
  return root;
}

// The toast's graphics take no raycasts, so it does not block the page under it. ItemObtained
// still notices a press, since it polls Input instead of waiting for a click on itself.
GameObject* Toast(Transform* parent) {
  GameObject* root = engine::CreateObject("ItemObtained", parent);
  root->transform().SetSizeDelta({420, 140});
  Fill(root, UiStyle::kNight)->raycastTarget = false;
  auto* toast = root->AddComponent<ItemObtained>();
  toast->Image = Fill(Placed("Image", root, {-130, 0}, {100, 100}), UiStyle::kWhite);
  toast->Image->raycastTarget = false;
  toast->Tx_Amount = Words(Placed("Tx_Amount", root, {60, 0}, {260, 100}), "", 48, UiStyle::kGold);
  // Without this reference AnimationEnd has nothing to remove, and the toast would stay until a
  // press.
  root->AddComponent<ObtainBounce>()->itemObtained = toast;
  return root;
}

}  // namespace

// The six names are registered together, so finding the first one stands for them all and a
// repeated call changes nothing. Run this before instantiating any of them.
void KitPopupTemplates::Register() {
  if (engine::Templates::Has("Widget_PopupModal")) return;
  engine::Templates::Register("Widget_PopupModal", PopupModal);
  engine::Templates::Register("PopupModal_Button", ModalButton);
  engine::Templates::Register("Widget_PopupMessage", Message);
  engine::Templates::Register("Widget_PopupPointer", Pointer);
  engine::Templates::Register("Widget_PopupSlideShow", SlideShow);
  engine::Templates::Register("ItemObtained", Toast);
}

}  // namespace game
