/*
 * Writes one label into both text copies, where linked, then shows the dropdown and hands its
 * button to the caller.
 */
#include "devtools/widgets/Widget_Header_Dropdown.h"

#include "engine/core/GameObject.h"

namespace game {

engine::Button* Widget_Header_Dropdown::Setup(const std::string& label) {
  SetLabel(label);
  gameObject()->SetActive(true);
  return Button.get();
}

void Widget_Header_Dropdown::SetLabel(const std::string& label) {
  if (Label) Label->SetText(label);
  if (Label2) Label2->SetText(label);
}

}  // namespace game
