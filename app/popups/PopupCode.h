#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game {

// The modal popup on the root of the "Popup Canvas" template: an alert with up to three
// buttons, a self-closing notice or a text-input popup. Each popup keeps its own handlers, so a
// click always reaches the caller that asked for this popup and closes this popup only.
class PopupCode : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  // Callers of the input popup may change its settings (content type, limit) on the popup.
  engine::Ref<engine::InputField> inputField;
  // The three buttons, in one row object (the parent of button1).
  engine::Ref<engine::GameObject> button1;
  engine::Ref<engine::GameObject> button2;
  engine::Ref<engine::GameObject> button3;
  engine::Ref<engine::Text> button1Text;
  engine::Ref<engine::Text> button2Text;
  engine::Ref<engine::Text> button3Text;
  // The index of the clicked button (0, 1, 2); and the input popup's text.
  engine::UIEvent<int> OnCompleteInt;
  engine::UIEvent<const std::string&> OnCompleteStr;

  // A notice: the title alone, no message or buttons; it closes itself after the time.
  void initPopup(const std::string& title, int timeoutSeconds);
  // An alert; an empty label removes its button.
  void initPopup(const std::string& title, const std::string& message, const std::string& button1Label,
                 const std::string& button2Label, const std::string& button3Label,
                 std::function<void(int)> handler);
  // A text input with an "OK" button, which hands the typed text to the handler.
  void initInputPopup(const std::string& title, const std::string& message,
                      std::function<void(const std::string&)> handler);

  // The button wiring: labels left empty lose their button, the others report their index.
  void Start() override;

  // The buttons still there after the wiring, left to right.
  int ButtonCount() const;

 private:
  void OnButtonClick(int buttonIndex);
  void LayOutButtons();
  static void Remove(engine::Ref<engine::GameObject>& object);

  bool clicked_ = false;
};

}  // namespace game
