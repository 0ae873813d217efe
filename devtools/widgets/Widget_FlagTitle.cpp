/*
 * Writes the title's text and sets the padding of the horizontal layout group on its own object.
 */
#include "devtools/widgets/Widget_FlagTitle.h"

#include "engine/core/GameObject.h"

namespace game {

void Widget_FlagTitle::Setup(const std::string& text) { Tx_Title->SetText(text); }

void Widget_FlagTitle::SetPadding(const engine::RectOffset& padding) {
  GetComponent<engine::HorizontalLayoutGroup>()->padding = padding;
}

}  // namespace game
