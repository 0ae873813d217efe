/*
 * Fills and styles a line of text with an optional icon on a background panel. The Setup variants
 * set the content, and those taking a theme font finish with Paint; the remaining methods adjust
 * one aspect each. Two layout groups are involved: the one on the block's own object and the one
 * on the background panel, and each setter changes only the group it names.
 */
#include "devtools/controls/Widget_TextBlock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Layout.h"

namespace game {

namespace {
// Gives null when there is no panel or it has no group; callers then skip the layout change.
engine::HorizontalLayoutGroup* PanelLayout(const engine::Ref<engine::Image>& panel) {
  return panel ? panel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
}
engine::LayoutElement* ElementOf(engine::Component* c) {
  if (!c) return nullptr;
  auto* e = c->GetComponent<engine::LayoutElement>();
  return e ? e : c->gameObject()->AddComponent<engine::LayoutElement>();
}
}  // namespace

void Widget_TextBlock::Setup(const std::string& text, engine::TextAnchor align, const ThemeFont& themeFont) {
  Tx->SetText(text);
  Tx->alignment = align;
  Paint(themeFont);
}

void Widget_TextBlock::Setup(const std::string& text, const ThemeFont& themeFont) {
  Tx->SetText(text);
  Paint(themeFont);
}

// Visibility and content are separate: isOn switches the text and icon objects, even when isEmpty
// then clears them. The panel object itself stays active.
void Widget_TextBlock::Setup(bool isOn, bool isEmpty, const std::optional<std::string>& textString,
                             std::shared_ptr<engine::Sprite> iconSprite,
                             std::shared_ptr<engine::Sprite> bgSprite) {
  Tx->gameObject()->SetActive(isOn);
  Icon->gameObject()->SetActive(isOn);
  if (isEmpty) {
    Tx->SetText("");
    Icon->SetSprite(nullptr);
    Img_BackgroundPanel->SetSprite(nullptr);
    return;
  }
  // A missing text or null sprite keeps what is shown now, while a present but empty string does
  // replace the text.
  if (textString) Tx->SetText(*textString);
  if (iconSprite) Icon->SetSprite(std::move(iconSprite));
  if (bgSprite) Img_BackgroundPanel->SetSprite(std::move(bgSprite));
}

void Widget_TextBlock::SetupAsHeaderStarText(const std::string& starText) { Tx->SetText(starText); }

void Widget_TextBlock::SetText(const std::string& text) { Tx->SetText(text); }

void Widget_TextBlock::SetText(const std::string& textString, float fontSize, engine::Color fontColor,
                               engine::TextAnchor alignment) {
  Tx->SetText(textString);
  Tx->SetFontSize(fontSize);
  Tx->SetColor(fontColor);
  Tx->alignment = alignment;
}

// Overwrites typeface, colour and size together, so a size or colour given through SetText must be
// applied after this to last.
void Widget_TextBlock::Paint(const ThemeFont& themeFont) {
  Tx->face = themeFont.Font;
  Tx->SetColor(themeFont.Color);
  Tx->SetFontSize(static_cast<float>(themeFont.Size));
}

void Widget_TextBlock::SetBackgroundColor(engine::Color color) {
  // Replaces the panel's whole padding, not just part of it. SetPadding works on the block's own
  // group and is unaffected.
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->padding = {0, 0, 3, 3};
  Img_BackgroundPanel->SetEnabled(true);
  Img_BackgroundPanel->SetColor(color);
}

void Widget_TextBlock::RaycastTargetEnabled(bool isOn) {
  Img_BackgroundPanel->raycastTarget = isOn;
  Tx->raycastTarget = isOn;
}

// Also fixes the panel's preferred height at 44 and stops it from stretching its children, so the
// icon is not widened to fill spare room.
void Widget_TextBlock::SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col) {
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->childForceExpandWidth = false;
  ElementOf(Img_BackgroundPanel.get())->preferredHeight = 44;
  Icon->gameObject()->SetActive(true);
  Icon->SetSprite(std::move(icon));
  Icon->SetColor(col);
}

void Widget_TextBlock::SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col, float width,
                               float spacing) {
  ElementOf(Icon.get())->preferredWidth = width;
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->spacing = spacing;
  // The shorter form does the rest, including showing the icon object and setting the panel
  // height.
  SetIcon(std::move(icon), col);
}

// Unlike the other two forms, this one neither activates the icon object nor changes the panel's
// height or child expansion; an icon hidden before stays hidden.
void Widget_TextBlock::SetIcon(std::shared_ptr<engine::Sprite> icon, engine::Color col, float width,
                               float height, float spacing) {
  engine::LayoutElement* element = ElementOf(Icon.get());
  element->preferredWidth = width;
  element->preferredHeight = height;
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->spacing = spacing;
  Icon->SetSprite(std::move(icon));
  Icon->SetColor(col);
}

void Widget_TextBlock::SetCanvasSortingOrderOverride(int sortingOrder) {
  engine::GameObject* panel = Img_BackgroundPanel->gameObject();
  auto* canvas = panel->GetComponent<engine::Canvas>();
  if (!canvas) canvas = panel->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
}

// With forced expansion off, spare width goes only to flexible children. The text takes it all if
// nothing else in the panel is flexible, which pushes its neighbours to the edges.
void Widget_TextBlock::SetStyle_LeftAndRightAligned() {
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->childForceExpandWidth = false;
  ElementOf(Tx.get())->flexibleWidth = 1;
}

// Both groups must stop expanding: either one alone would still stretch its own children across
// the row.
void Widget_TextBlock::DisableFullWidth() {
  if (auto* root = GetComponent<engine::HorizontalLayoutGroup>()) root->childForceExpandWidth = false;
  if (auto* layout = PanelLayout(Img_BackgroundPanel)) layout->childForceExpandWidth = false;
}

// Colours the image on the block's own object, behind the panel that SetBackgroundColor fills; a
// missing image or shadow is skipped independently of the other.
void Widget_TextBlock::SetFullWidthBackgroundColor(engine::Color color) {
  if (auto* image = GetComponent<engine::Image>()) {
    image->SetEnabled(true);
    image->SetColor(color);
  }
  if (auto* shadow = GetComponent<engine::Shadow>()) shadow->SetEnabled(true);
}

void Widget_TextBlock::SetPadding(const engine::RectOffset& padding) {
  if (auto* root = GetComponent<engine::HorizontalLayoutGroup>()) root->padding = padding;
}

}  // namespace game
