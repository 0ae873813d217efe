/*
 * Fills a rich text widget and adds tappable inline texts beside it. Both Setup overloads write
 * the text and hand over to Paint for colour and size; the one with an alignment first changes its
 * horizontal part. AddTextInlineButton styles a copied template the same way and returns its
 * button, so the caller can attach the tap handler.
 */
#include "devtools/controls/Widget_TextBlock_RichText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace game {

namespace {
// The horizontal part of an alignment, in the row of the text's own.
engine::TextAnchor WithHorizontal(engine::TextAnchor current, engine::TextAnchor align) {
  // Anchors count row by row, three to a row, so dividing by 3 gives the row and the remainder the
  // column. With current 7 and align 0, row 2 and column 0 give 6.
  int row = static_cast<int>(current) / 3, column = static_cast<int>(align) % 3;
  return static_cast<engine::TextAnchor>(row * 3 + column);
}
}  // namespace

Widget_TextBlock_RichText* Widget_TextBlock_RichText::Setup(const std::string& text, engine::TextAnchor align,
                                                            const ThemeFont& themeFont) {
  Tx->SetText(text);
  Tx->alignment = WithHorizontal(Tx->alignment, align);
  Paint(Tx.get(), themeFont);
  return this;
}

Widget_TextBlock_RichText* Widget_TextBlock_RichText::Setup(const std::string& text,
                                                            const ThemeFont& themeFont) {
  Tx->SetText(text);
  Paint(Tx.get(), themeFont);
  return this;
}

void Widget_TextBlock_RichText::Paint(engine::Text* tx, const ThemeFont& themeFont) {
  if (!tx) return;
  tx->SetColor(themeFont.Color);
  tx->SetFontSize(static_cast<float>(themeFont.Size));
}

engine::Button* Widget_TextBlock_RichText::AddTextInlineButton(const std::string& text,
                                                               engine::TextAnchor align,
                                                               const ThemeFont& themeFont) {
  // The copy goes under the parent of Tx, as its sibling, so a missing Tx or parent ends in the
  // same error as a missing template.
  engine::Transform* parent = Tx ? Tx->transform().parent() : nullptr;
  engine::GameObject* copy = parent ? engine::Instantiate(inlineTextTemplate, parent) : nullptr;
  auto* inlineText = copy ? copy->GetComponent<engine::Text>() : nullptr;
  if (!inlineText) {
    engine::Debug::LogError("Widget_TextBlock_RichText - the inline text template is missing");
    return nullptr;
  }
  inlineText->SetText(text);
  inlineText->alignment = WithHorizontal(inlineText->alignment, align);
  // Taps reach the button through this text, so it must accept raycasts.
  inlineText->raycastTarget = true;
  Paint(inlineText, themeFont);
  return copy->AddComponent<engine::Button>();
}

}  // namespace game
