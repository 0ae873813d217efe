/*
 * Builds the app's interface pieces in code: panels, labels, buttons, dialogs, counters, progress
 * bars and particle bursts. Callers give centres in canvas coordinates, with (540, 960) as the
 * middle, and Rect turns them into offsets from the parent, so nested pieces share one coordinate
 * system. Larger pieces are put together from Rect, Panel, Picture and Label. Art is loaded by
 * name, and Dress falls back to a flat colour when a sprite is missing, so panels and buttons stay
 * visible without their pictures.
 */
#include "app/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/ui/ButtonPress.h"
#include "engine/media/ParticleImage.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"

namespace game {

namespace {

// Half of a 1080 by 1920 canvas; FullScreen doubles it to get the full size.
constexpr engine::Vector2 kCanvasCentre{540, 960};

std::shared_ptr<engine::Sprite> Sliced(const std::string& address) {
  const float b = UiStyle::kSliceBorder;
  return engine::Sprite::LoadSliced(address, {b, b, b, b});
}

// Art drawn white, or its flat stand-in colour when the picture is missing.
void Dress(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, engine::Color fallback,
           engine::Color tint = UiStyle::kWhite) {
  // The colour must be chosen before the sprite is moved from on the next line; after the move the
  // pointer is empty and the fallback would always win.
  image->SetColor(sprite ? tint : fallback);
  image->SetSprite(std::move(sprite));
}

// Panel and Dialog share the return at the end.
engine::Color PanelFallback(UiKit::PanelKind kind) {
  switch (kind) {
    case UiKit::PanelKind::Dark:
      return UiStyle::kDarkFallback;
    case UiKit::PanelKind::Header:
      return UiStyle::kCoral;
    case UiKit::PanelKind::Pill:
      return {1, 1, 1, 0.92f};
    case UiKit::PanelKind::Track:
      return {0, 0, 0, 0.25f};
    case UiKit::PanelKind::Fill:
      return UiStyle::kGreen;
    case UiKit::PanelKind::Panel:
    case UiKit::PanelKind::Dialog:
      break;
  }
  return UiStyle::kPanelFallback;
}

engine::Color ButtonFallback(UiKit::ButtonKind kind) {
  switch (kind) {
    case UiKit::ButtonKind::Secondary:
      return UiStyle::kBlue;
    case UiKit::ButtonKind::Danger:
      return UiStyle::kCoral;
    case UiKit::ButtonKind::Disabled:
      return {0.6f, 0.62f, 0.66f, 1};
    case UiKit::ButtonKind::Primary:
      break;
  }
  return UiStyle::kGreen;
}

}  // namespace

// The names returned here are the addresses from which Panel loads its sliced art.
const char* UiKit::PanelArt(PanelKind kind) {
  switch (kind) {
    case PanelKind::Dark:
      return "panel_dark";
    case PanelKind::Dialog:
      return "dialog";
    case PanelKind::Header:
      return "dialog_header";
    case PanelKind::Pill:
      return "pill";
    case PanelKind::Track:
      return "progress_track";
    case PanelKind::Fill:
      return "progress_fill";
    case PanelKind::Panel:
      break;
  }
  return "panel";
}

const char* UiKit::ButtonArt(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Secondary:
      return "button_secondary";
    case ButtonKind::Danger:
      return "button_danger";
    case ButtonKind::Disabled:
      return "button_disabled";
    case ButtonKind::Primary:
      break;
  }
  return "button_primary";
}

// Under a root at offset (0, 0), an object at (0, 200) has its centre at (540, 1160). Null gives
// the canvas centre. Scale is not taken into account, and an object anchored anywhere but the
// centre would throw the sum off.
engine::Vector2 UiKit::CentreOf(const engine::GameObject* object) {
  // Every piece is centre-anchored, so the anchored positions up to the canvas add up to
  // the centre (layout groups move their children only later, in the frame's layout).
  engine::Vector2 centre = kCanvasCentre;
  for (const engine::GameObject* o = object; o && !o->GetComponent<engine::Canvas>(); o = o->parent())
    centre += o->transform().anchoredPosition();
  return centre;
}

engine::GameObject* UiKit::Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                engine::Vector2 size) {
  engine::GameObject* object = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
  engine::Transform& t = object->transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  // With the parent's centre at (540, 1160), a requested centre of (540, 1260) becomes the offset
  // (0, 100). Moving the parent later carries the child along.
  t.SetAnchoredPosition(centre - CentreOf(parent));
  return object;
}

// Without an address the colour fills the screen; with one it is only the fallback for missing
// art. Only the art version switches raycastTarget off, so a flat one such as the dialog's dim
// keeps the image's own setting.
engine::Image* UiKit::FullScreen(const std::string& name, engine::GameObject* parent, engine::Color color,
                                 const std::string& address) {
  auto* image = Rect(name, parent, kCanvasCentre, kCanvasCentre * 2)->AddComponent<engine::Image>();
  if (address.empty()) {
    image->SetColor(color);
  } else {
    Dress(image, engine::Sprite::Load(address), color);
    image->raycastTarget = false;
  }
  return image;
}

// Unlike in Panel, the colour here tints the picture whether or not it loads, and an empty address
// leaves a plain coloured rectangle.
engine::Image* UiKit::Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                              engine::Vector2 size, const std::string& address, engine::Color color) {
  auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  image->SetColor(color);
  if (!address.empty()) image->SetSprite(engine::Sprite::Load(address));
  return image;
}

engine::Image* UiKit::Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                            engine::Vector2 size, PanelKind kind) {
  auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
  image->raycastTarget = false;
  image->type = engine::Image::Type::Sliced;
  // The inverse of the corner scale: a scale of 0.5 gives a multiplier of 2. MakeButton uses the
  // same value so that the corners of buttons and panels match.
  image->pixelsPerUnitMultiplier = 1.f / UiStyle::kCornerScale;
  Dress(image, Sliced(PanelArt(kind)), PanelFallback(kind));
  return image;
}

// Gives the box height for a number of lines in a role's font. With an ascent of 30, a descent of
// -8 and a line height of 44, the first line takes the larger of 38 and 44, so two lines need 88,
// plus 4 spare: 92. Zero lines or fewer count as one.
float UiKit::LineHeight(UiStyle::Role role, int lines) {
  const UiStyle::TextStyle style = UiStyle::Text(role);
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  engine::IFont& font = engine::FontFor(style.face);
  // The first line needs its ascent and descent; each further line its line height.
  const float first = font.Ascent(px, style.bold) - font.Descent(px, style.bold);
  const float line = font.LineHeight(px, style.bold);
  return std::ceil(std::max(first, line) + line * static_cast<float>(std::max(0, lines - 1))) + 4;
}

// The box height comes from the role and the line count, not from the text, so a caller expecting
// wrapped text must pass the number of lines; with one line wrapping is off and a long text can
// only shrink.
engine::Text* UiKit::Label(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                           float width, UiStyle::Role role, const std::string& text, engine::Color color,
                           engine::TextAnchor alignment, int lines) {
  const UiStyle::TextStyle style = UiStyle::Text(role);
  auto* label = Rect(name, parent, centre, {width, LineHeight(role, lines)})->AddComponent<engine::Text>();
  label->raycastTarget = false;
  label->face = style.face;
  label->fontStyle = style.bold ? engine::FontStyles::Bold : engine::FontStyles::Normal;
  label->SetColor(color);
  label->alignment = alignment;
  label->enableWordWrapping = lines > 1;
  // A text longer than its box shrinks to fit rather than running out of it.
  label->enableAutoSizing = true;
  SetTextSize(label, style.size);
  label->SetText(text);
  return label;
}

// Sets the size and the auto-sizing limits together, so a change of size is not undone by old
// limits. The minimum is half the size but at least 12, and never above the size itself: 40 gives
// 20, 20 gives 12, and 10 stays 10.
void UiKit::SetTextSize(engine::Text* text, float size) {
  text->SetFontSize(size);
  text->fontSizeMax = size;
  text->fontSizeMin = std::min(size, std::max(12.f, size * 0.5f));
}

engine::Button* UiKit::MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                  engine::Vector2 size, ButtonKind kind, const std::string& caption,
                                  engine::Text** captionOut) {
  engine::GameObject* object = Rect(name, parent, centre, size);
  auto* face = object->AddComponent<engine::Image>();
  face->type = engine::Image::Type::Sliced;
  face->pixelsPerUnitMultiplier = 1.f / UiStyle::kCornerScale;
  Dress(face, Sliced(ButtonArt(kind)), ButtonFallback(kind));
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = face;
  // The Disabled kind changes behaviour as well as looks: the button refuses input, and
  // ButtonPress then skips the squeeze.
  button->SetInteractable(kind != ButtonKind::Disabled);
  object->AddComponent<ButtonPress>();
  // The caption sits a little high: the piece's lip is at its bottom.
  engine::Text* text = Label("Text", object, centre + engine::Vector2{0, 4}, size.x - 2 * UiStyle::kPad,
                             UiStyle::Role::Button, caption, UiStyle::kOnDark);
  if (captionOut) *captionOut = text;
  return button;
}

// Starts from a button with an empty caption and adds a picture. At size 100 the icon is 56 wide,
// raised by 4 when alone or by 10 when a caption needs room below it.
engine::Button* UiKit::IconButton(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                  float size, ButtonKind kind, const std::string& icon,
                                  const std::string& caption, engine::Text** captionOut) {
  engine::Button* button = MakeButton(name, parent, centre, {size, size}, kind, "");
  engine::GameObject* object = button->gameObject();
  const float iconSize = size * 0.56f;
  Picture("Icon", object, centre + engine::Vector2{0, caption.empty() ? 4.f : size * 0.1f},
          {iconSize, iconSize}, icon);
  // Finds the label MakeButton created by its name, "Text"; renaming it there would make this
  // lookup fail.
  engine::Text* text = object->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
  if (!caption.empty()) {
    const UiStyle::TextStyle style = UiStyle::Text(UiStyle::Role::Caption);
    SetTextSize(text, style.size);
    text->face = style.face;
    // The label was built for the larger button text, so its box is resized to the caption style.
    // The position is relative to the button: at size 100 it is 30 below the middle.
    text->transform().SetSizeDelta({size - 8, LineHeight(UiStyle::Role::Caption)});
    text->transform().SetAnchoredPosition({0, -size * 0.3f});
    text->SetText(caption);
  }
  // The label is handed out even without a caption, still empty and in the button style.
  if (captionOut) *captionOut = text;
  return button;
}

// The root is a dimmed full-screen image, and the header and title are children of the body, so
// moving the body takes them along while the dim stays put.
UiKit::DialogParts UiKit::Dialog(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                 engine::Vector2 size, const std::string& title) {
  DialogParts parts;
  parts.root = FullScreen(name, parent, UiStyle::kDim)->gameObject();
  parts.body = Panel("Body", parts.root, centre, size, PanelKind::Dialog)->gameObject();
  const float ribbonH = LineHeight(UiStyle::Role::Title) + 2 * UiStyle::kGap;
  // Places the ribbon across the body's top edge with 35% of its height above it. For a body 800
  // high and a ribbon of 100, the ribbon's centre is 400 - 50 + 35 = 385 above the body's centre,
  // and its top is 35 over the edge.
  const engine::Vector2 ribbonAt = centre + engine::Vector2{0, size.y / 2 - ribbonH / 2 + ribbonH * 0.35f};
  Panel("Header", parts.body, ribbonAt, {size.x * 0.86f, ribbonH}, PanelKind::Header);
  parts.title = Label("Title", parts.body, ribbonAt, size.x * 0.86f - 2 * UiStyle::kPad, UiStyle::Role::Title,
                      title, UiStyle::kOnDark);
  return parts;
}

// Returns the title label; the bar itself can be reached as the label's parent.
engine::Text* UiKit::HeaderBar(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                               engine::Vector2 size, const std::string& title) {
  engine::GameObject* bar = Panel(name, parent, centre, size, PanelKind::Dark)->gameObject();
  return Label("Title", bar, centre, size.x - 2 * UiStyle::kPad, UiStyle::Role::Heading, title,
               UiStyle::kOnDark);
}

engine::Slider* UiKit::ProgressBar(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 centre, engine::Vector2 size) {
  engine::GameObject* track = Panel(name, parent, centre, size, PanelKind::Track)->gameObject();
  auto* slider = track->AddComponent<engine::Slider>();
  // The slider only displays progress, so the player cannot drag it.
  slider->SetInteractable(false);
  engine::GameObject* fill = Panel("Fill", track, centre, size, PanelKind::Fill)->gameObject();
  engine::Transform& t = fill->transform();
  // Panel centred the fill at full size; this replaces that with a strip of zero width pinned to
  // the track's left edge at full height, for the slider to widen through fillRect. The fill is no
  // longer centre-anchored, so CentreOf would be wrong for anything placed inside it.
  t.SetAnchors({0, 0}, {0, 1});
  t.SetPivot({0, 0.5f});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  slider->fillRect = fill;
  return slider;
}

// Lays out an icon in a square at the left end and the value in what remains. For a 200 by 60 pill
// centred at x 540, the left edge is 440, the 48-unit icon is centred at 470, and the text starts
// at 500 with 140 units less the right-hand padding. A pill must be wider than its height plus
// that padding.
UiKit::CounterParts UiKit::Counter(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 centre, engine::Vector2 size, const std::string& icon,
                                   const std::string& value, engine::Color textColor) {
  engine::GameObject* pill = Panel(name, parent, centre, size, PanelKind::Pill)->gameObject();
  CounterParts parts;
  const float iconSize = size.y * 0.8f;
  const float left = centre.x - size.x / 2;
  parts.icon = Picture("Icon", pill, {left + size.y / 2, centre.y}, {iconSize, iconSize}, icon);
  const float textLeft = left + size.y;
  const float textWidth = size.x - size.y - UiStyle::kPad;
  parts.value = Label("Value", pill, {textLeft + textWidth / 2, centre.y}, textWidth, UiStyle::Role::Number,
                      value, textColor, engine::TextAnchor::MiddleLeft);
  return parts;
}

engine::ParticleSystem* UiKit::Burst(const std::string& name, engine::GameObject* parent,
                                     engine::Vector2 centre, BurstKind kind) {
  engine::GameObject* object = Rect(name, parent, centre, {10, 10});
  auto* system = object->AddComponent<engine::ParticleSystem>();
  // Nothing plays by itself: the caller starts the returned system. With no looping and no steady
  // rate, particles come only from the bursts set below.
  system->main.playOnAwake = false;
  system->main.loop = false;
  system->main.duration = 0.2f;
  system->rateOverTime = 0;
  system->main.startColors.assign(std::begin(UiStyle::kParty), std::end(UiStyle::kParty));
  auto* look = object->AddComponent<engine::ParticleImage>();
  if (kind == BurstKind::Confetti) {
    // Thrown up from the middle of the screen, it rains down over the board.
    system->main.maxParticles = 180;
    // Replaces the common 0.2 seconds, which would end before the burst at 0.6.
    system->main.duration = 0.8f;
    system->bursts = {{0.f, 80}, {0.15f, 50}, {0.6f, 50}};
    system->main.startLifetime = {3.2f, 4.2f};
    system->main.startSpeed = {900, 1700};
    system->main.startSize = {22, 36};
    system->main.startRotation = {0, 360};
    system->main.gravity = {0, -1100};
    system->main.drag = 0.9f;
    system->shape = {{500, 40}, 90, 110};
    system->lifetime = {0.75f, {1, 1, 1, 0}, 1.f, {-360, 360}};
    look->texture = engine::Sprite::Load("confetti");
  } else {
    system->main.maxParticles = 40;
    // A single burst at the very start, so the common duration of 0.2 seconds is long enough here.
    system->bursts = {{0.f, 22}};
    system->main.startLifetime = {0.45f, 0.8f};
    system->main.startSpeed = {180, 520};
    system->main.startSize = {26, 46};
    system->main.startRotation = {0, 90};
    system->main.drag = 2.5f;
    system->shape = {{300, 60}, 90, 360};
    system->lifetime = {0.3f, {1, 1, 1, 0}, 0.3f, {-180, 180}};
    look->texture = engine::Sprite::Load("sparkle");
  }
  return system;
}

}  // namespace game
