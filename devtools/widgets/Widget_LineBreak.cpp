/*
 * Sets the bar's colour and height and the padding around it. Bar and the layout components must
 * be present, since they are used without a test.
 */
#include "devtools/widgets/Widget_LineBreak.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace game {

Widget_LineBreak* Widget_LineBreak::Setup() { return this; }

void Widget_LineBreak::SetColor(engine::Color color) { Bar->SetColor(color); }

// SetPadding(4, 8) becomes {0, 0, 4, 8}, which clears any side padding set before.
void Widget_LineBreak::SetPadding(int top, int bottom) { SetPadding(0, 0, top, bottom); }

void Widget_LineBreak::SetPadding(int left, int right, int top, int bottom) {
  GetComponent<engine::HorizontalLayoutGroup>()->padding = {left, right, top, bottom};
}

void Widget_LineBreak::SetHeight(float height) {
  Bar->GetComponent<engine::LayoutElement>()->preferredHeight = height;
}

}  // namespace game
