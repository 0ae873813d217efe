/*
 * Filters text for a one-line field and shows it through a label and a placeholder. Text set from
 * code is validated, stored and redrawn before the change event may fire. Clicks, selection and
 * deselection change the focus and end in the same redraw, which LateUpdate repeats.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Works byte by byte, so the limit counts bytes: a two-byte UTF-8 letter uses two. An
// IntegerNumber field that is empty turns "12a-3" into "123", since the minus is no longer first.
// The current text is kept unchecked.
std::string InputField::Validate(const std::string& current, const std::string& typed) const {
  std::string out = current;
  for (char ch : typed) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    bool ok = true;
    switch (contentType) {
      case ContentType::IntegerNumber:
        ok = std::isdigit(c) || (c == '-' && out.empty());
        break;
      case ContentType::DecimalNumber:
        ok = std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
        break;
      case ContentType::Pin:
        ok = std::isdigit(c);
        break;
      case ContentType::Alphanumeric:
        ok = std::isalnum(c);
        break;
      case ContentType::Name:
        ok = std::isalpha(c) || c == ' ' || c == '\'' || c == '-' || c >= 0x80;
        break;
      case ContentType::EmailAddress:
        ok = std::isalnum(c) || std::string("!#$%&'*+-/=?^_`{|}~.@").find(ch) != std::string::npos;
        break;
      default:
        ok = c >= 0x20 || c >= 0x80;
        break;
    }
    if (ok) out += ch;
  }
  return out;
}

void InputField::Set(const std::string& t, bool notify) {
  std::string v = Validate("", t);
  // Equal text is redrawn but raises no event, even when notify is set.
  if (v == text_) return Show();
  text_ = v;
  Show();
  if (notify) onValueChanged.Invoke(text_);
}
void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Show() {
  if (Text* tc = textComponent.get()) {
    std::string shown = text_;
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      shown.assign(text_.size(), '*');
    tc->SetText(shown + (focused_ ? "|" : ""));
  }
  // The hint shows only while the field is both empty and unfocused.
  if (Graphic* p = placeholder.get()) p->displayAlpha = text_.empty() && !focused_ ? 1.f : 0.f;
}

void InputField::ActivateInputField() {
  if (readOnly || !IsInteractable()) return;
  if (UISystem* ui = UISystem::Current()) ui->SetSelected(gameObject());
  focused_ = true;
  Show();
}
void InputField::DeactivateInputField() {
  // Without this guard, a second deactivation would raise onEndEdit again.
  if (!focused_) return;
  focused_ = false;
  Show();
  onEndEdit.Invoke(text_);
}
void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() {
  if (readOnly || !IsInteractable()) return;
  focused_ = true;
  Show();
  onSelect.Invoke(text_);
}
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Show();
}

}  // namespace engine
