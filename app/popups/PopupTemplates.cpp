/*
 * Builds the popup and spinner canvases as templates and sizes the dialog for each of its three
 * shapes. Register hands the two build functions to the engine's template store, and a popup made
 * from the dialog template is then dressed as an alert, notice or input. All dressing ends in
 * LayOut, which reads the parts that BuildPopupCanvas stored in PopupCode, so a part with no
 * reference there is skipped. Positions are given in one shared design space with y growing
 * upwards, and Place turns them into offsets from the parent.
 */
#include "app/popups/PopupTemplates.h"

#include <array>

#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/startup/ResumeSpinner.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"

namespace game {

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// The dialog sits a little above the middle of the screen, where a thumb reaches its buttons.
constexpr Vector2 kBodyCentre{540, 1032};
constexpr float kBodyWidth = 900;
// Leaves 60 units on each side of the 900-wide body.
constexpr float kMessageWidth = 780;
constexpr Vector2 kFieldSize{760, 120};
constexpr float kButtonHeight = 140;

enum class Shape { Alert, Notice, Input };

// The centre is in design space, so the parent's own centre is taken off: a child wanted at (540,
// 1032) in a body centred there gets offset (0, 0). The parent's centre is read at the time of the
// call, so place a parent before its children.
void Place(engine::GameObject* object, Vector2 centre, Vector2 size) {
  engine::Transform& t = object->transform();
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(centre - Kit::CentreOf(object->parent()));
}

// Relies on the nesting root, first child, first child; a popup built otherwise gives null and
// LayOut leaves it untouched.
engine::GameObject* Body(PopupCode& popup) {
  engine::Transform& root = popup.transform();
  if (root.childCount() == 0 || root.GetChild(0)->childCount() == 0) return nullptr;
  return root.GetChild(0)->GetChild(0)->gameObject();
}

// One title line with a gap above and below it.
float RibbonHeight() { return Kit::LineHeight(Role::Title) + 2 * UiStyle::kGap; }

// Also sets the text's box to the given width and line count; LayOut passes that box size on to
// Place, so this has to run first. A single-line text does not wrap.
void SetRole(engine::Text* text, Role role, int lines, float width, engine::Color color) {
  const UiStyle::TextStyle style = UiStyle::Text(role);
  text->face = style.face;
  text->fontStyle = style.bold ? engine::FontStyles::Bold : engine::FontStyles::Normal;
  Kit::SetTextSize(text, style.size);
  text->enableWordWrapping = lines > 1;
  text->SetColor(color);
  text->transform().SetSizeDelta({width, Kit::LineHeight(role, lines)});
}

void LayOut(PopupCode& popup, Shape shape) {
  engine::GameObject* body = Body(popup);
  if (!body) return;
  // An input popup gives up two message lines to make room for its field.
  const int messageLines = shape == Shape::Input ? 2 : 4;
  const float messageH = Kit::LineHeight(Role::Body, messageLines);
  float height = 0;
  // Each height adds up what is stacked inside the body, paddings included. Only 65% of the ribbon
  // counts, because the rest of it sticks out above the body. A change to an offset below needs
  // the same change here, or the parts no longer fit.
  switch (shape) {
    case Shape::Alert:
      height = RibbonHeight() * 0.65f + messageH + kButtonHeight + 5 * UiStyle::kPad + 40;
      break;
    case Shape::Input:
      height = RibbonHeight() * 0.65f + messageH + kFieldSize.y + kButtonHeight + 7 * UiStyle::kPad + 40;
      break;
    case Shape::Notice:
      height = Kit::LineHeight(Role::Heading, 3) + 6 * UiStyle::kPad;
      break;
  }
  const float width = shape == Shape::Notice ? 860.f : kBodyWidth;
  // The body goes first, since the offsets of its children are worked out from its centre.
  Place(body, kBodyCentre, {width, height});
  const float top = kBodyCentre.y + height / 2;
  const float bottom = kBodyCentre.y - height / 2;
  const float ribbonH = RibbonHeight();
  // Lifts the ribbon so that 35% of it stands above the body's top edge. With top at 1372 and a
  // ribbon 100 high, its centre is 1372 - 50 + 35 = 1357 and it spans 1307 to 1407.
  const Vector2 ribbonAt{kBodyCentre.x, top - ribbonH / 2 + ribbonH * 0.35f};
  if (engine::Transform* ribbon = body->transform().Find("Header")) {
    ribbon->gameObject()->SetActive(shape != Shape::Notice);
    Place(ribbon->gameObject(), ribbonAt, {width * 0.86f, ribbonH});
  }
  if (engine::Text* title = popup.titleText.get()) {
    if (shape == Shape::Notice) {
      // A notice is one short sentence: it reads as the card's text, not as a heading.
      SetRole(title, Role::Heading, 3, width - 4 * UiStyle::kPad, UiStyle::kInk);
      Place(title->gameObject(), kBodyCentre, title->transform().sizeDelta());
    } else {
      // The text style and box stay as they were built; only the place follows the ribbon.
      Place(title->gameObject(), ribbonAt, title->transform().sizeDelta());
    }
  }
  // One padding below the ribbon's lower edge, which is 65% of its height under the body's top.
  const float contentTop = top - ribbonH * 0.65f - UiStyle::kPad;
  if (engine::Text* message = popup.messageText.get()) {
    SetRole(message, Role::Body, messageLines, kMessageWidth, UiStyle::kInk);
    Place(message->gameObject(), {kBodyCentre.x, contentTop - UiStyle::kPad - messageH / 2},
          message->transform().sizeDelta());
  }
  // The field starts two paddings below the message box, whose lower edge is at contentTop - kPad
  // - messageH.
  if (engine::InputField* field = popup.inputField.get()) {
    Place(field->gameObject(),
          {kBodyCentre.x, contentTop - 2 * UiStyle::kPad - messageH - UiStyle::kPad - kFieldSize.y / 2},
          kFieldSize);
  }
  // The row is reached through the first button's parent, and its lower edge ends up two paddings
  // above the body's bottom.
  if (engine::GameObject* first = popup.button1.get()) {
    if (engine::Transform* row = first->transform().parent()) {
      Place(row->gameObject(), {kBodyCentre.x, bottom + 2 * UiStyle::kPad + kButtonHeight / 2},
            {kBodyWidth - 100, kButtonHeight});
    }
  }
  // The dialog pops in from a little smaller; its dim comes at once, so taps behind are held.
  body->transform().SetLocalScale({0.86f, 0.86f, 1});
  // OutBack runs a little past full size before it settles at 1.
  engine::Tweens::Scale(body, {1, 1, 1}, 0.22f).SetEase(engine::Ease::OutBack);
}

// The canvas sorts by its own order instead of its parent's, as a popup can be built below another
// object.
engine::GameObject* RootCanvas(const char* name, engine::Transform* parent, int sortingOrder) {
  engine::GameObject* root = engine::CreateObject(name, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  return root;
}

// Both labels are centred on the field, so their offsets within it are zero and they stay in place
// when LayOut moves the field.
engine::InputField* TextField(engine::GameObject* body) {
  engine::GameObject* object = Kit::Rect("InputField", body, kBodyCentre, kFieldSize);
  auto* well = object->AddComponent<engine::Image>();
  well->type = engine::Image::Type::Sliced;
  well->pixelsPerUnitMultiplier = 1.f / UiStyle::kCornerScale;
  const float b = UiStyle::kSliceBorder;
  well->SetSprite(engine::Sprite::LoadSliced("field", {b, b, b, b}));
  well->SetColor(UiStyle::kWhite);
  auto* field = object->AddComponent<engine::InputField>();
  field->targetGraphic = well;
  const float textWidth = kFieldSize.x - 2 * UiStyle::kPad - 16;
  field->textComponent = Kit::Label("Text", object, kBodyCentre, textWidth, Role::Body, "", UiStyle::kInk,
                                    engine::TextAnchor::MiddleLeft);
  field->placeholder = Kit::Label("Placeholder", object, kBodyCentre, textWidth, Role::Body, "Tap to type",
                                  UiStyle::kInkSoft, engine::TextAnchor::MiddleLeft);
  return field;
}

engine::GameObject* BuildPopupCanvas(engine::Transform* parent) {
  engine::GameObject* root =
      RootCanvas(PopupService::kPopupCanvas, parent, PopupTemplates::kPopupSortingOrder);
  auto* popup = root->AddComponent<PopupCode>();
  // The height of 680 is provisional: LayOut replaces it at the end of this function.
  Kit::DialogParts parts = Kit::Dialog("Dialog", root, kBodyCentre, {kBodyWidth, 680}, "");
  popup->titleText = parts.title;
  popup->messageText = Kit::Label("Message", parts.body, kBodyCentre, kMessageWidth, Role::Body, "",
                                  UiStyle::kInk, engine::TextAnchor::MiddleCenter, 4);
  popup->inputField = TextField(parts.body);
  engine::GameObject* row = Kit::Rect("Buttons", parts.body, kBodyCentre, {kBodyWidth - 100, kButtonHeight});
  const std::array<Kit::ButtonKind, 3> kinds = {Kit::ButtonKind::Primary, Kit::ButtonKind::Secondary,
                                                Kit::ButtonKind::Secondary};
  std::array<engine::Text*, 3> captions{};
  std::array<engine::GameObject*, 3> buttons{};
  // Names run from Button1 to Button3, and each caption comes back through the last argument. All
  // three are created at the row's centre, and LayOut moves only the row.
  for (std::size_t i = 0; i < 3; ++i) {
    buttons[i] = Kit::MakeButton("Button" + std::to_string(i + 1), row, kBodyCentre, {300, kButtonHeight},
                                 kinds[i], "", &captions[i])
                     ->gameObject();
  }
  popup->button1 = buttons[0];
  popup->button2 = buttons[1];
  popup->button3 = buttons[2];
  popup->button1Text = captions[0];
  popup->button2Text = captions[1];
  popup->button3Text = captions[2];
  // Has to come after the references above are set, since LayOut finds the texts, field and button
  // row through them.
  LayOut(*popup, Shape::Alert);
  return root;
}

engine::GameObject* BuildSpinnerCanvas(engine::Transform* parent) {
  engine::GameObject* root =
      RootCanvas(PopupService::kSpinnerCanvas, parent, PopupTemplates::kSpinnerSortingOrder);
  auto* spinner = root->AddComponent<ResumeSpinner>();
  // The cover takes every tap while the game is busy.
  spinner->bgImgage = Kit::FullScreen("Background", root, {0, 0, 0, 0.875f});
  spinner->spinnerImage = Kit::Picture("Spinner", root, {540, 960}, {220, 220}, "spinner");
  return root;
}

}  // namespace

void PopupTemplates::Register() {
  // Each name is checked by itself, so a template already registered under one of them is kept and
  // the other is still added.
  if (!engine::Templates::Has(PopupService::kPopupCanvas))
    engine::Templates::Register(PopupService::kPopupCanvas, BuildPopupCanvas);
  if (!engine::Templates::Has(PopupService::kSpinnerCanvas))
    engine::Templates::Register(PopupService::kSpinnerCanvas, BuildSpinnerCanvas);
}

// Each of these calls also sets the scale back to 0.86 and starts the pop again.
void PopupTemplates::DressAsAlert(PopupCode& popup) { LayOut(popup, Shape::Alert); }
void PopupTemplates::DressAsNotice(PopupCode& popup) { LayOut(popup, Shape::Notice); }
void PopupTemplates::DressAsInput(PopupCode& popup) { LayOut(popup, Shape::Input); }

}  // namespace game
