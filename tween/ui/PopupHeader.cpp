#include "tween/ui/PopupHeader.h"

#include <cctype>

namespace game {

void PopupHeader::SetText(const std::string& text) {
  if (!Text) return;
  std::string upper = text;
  // Letters beyond ASCII (UTF-8 bytes from 0x80) are left as written.
  for (char& c : upper)
    if (static_cast<unsigned char>(c) < 0x80)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Text->SetText(upper);
}

}  // namespace game
