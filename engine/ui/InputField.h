#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. Typing reaches the focused field through the input step.
class InputField final : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
  };
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0 is no limit
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSelect;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Keeps only what the content type allows (digits and a leading minus for integers, ...).
  std::string Validate(const std::string& current, const std::string& typed) const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void LateUpdate() override;
  void OnDisable() override { focused_ = false; }

 private:
  void Set(const std::string& t, bool notify);
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
