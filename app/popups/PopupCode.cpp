/*
 * Fills one popup with its texts and handlers, wires its buttons and closes it on a click. An init
 * method runs first; Start then removes each button whose label is empty, connects the others and
 * lays them out, so the labels must be set before Start. A click reaches OnButtonClick, which
 * destroys the popup, reports the index and prompts PopupService for the next alert. The flag
 * clicked_ lets this happen once per popup.
 */
#include "app/popups/PopupCode.h"

#include <array>
#include <utility>

#include "app/extensions/MonoBehaviourExtensions.h"
#include "app/popups/PopupService.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// Button widths by how many share the row: one stands alone, three still fit a thumb.
constexpr float kButtonGap = 24;
// Indexed by the number of buttons; entry 0 is a filler, since LayOutButtons returns before using
// it.
constexpr std::array<float, 4> kButtonWidth = {0, 440, 380, 250};

engine::Transform* Row(const engine::Ref<engine::GameObject>& button1) {
  engine::GameObject* button = button1.get();
  return button ? button->transform().parent() : nullptr;
}

}  // namespace

void PopupCode::Remove(engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* go = object.get()) {
    // Hidden at once, so it is not drawn in the frame before the destroy flush.
    go->SetActive(false);
    engine::Destroy(go);
  }
  // Cleared even when the object was already gone, so ButtonCount and LayOutButtons see the slot
  // as empty at once.
  object.reset();
}

void PopupCode::initPopup(const std::string& title, int timeoutSeconds) {
  if (engine::Text* t = titleText.get()) t->SetText(title);
  if (engine::Text* message = messageText.get()) {
    // Remove takes a reference to an object, while the member refers to the text on it, so a local
    // one is passed and the member is reset separately.
    engine::Ref<engine::GameObject> go(message->gameObject());
    Remove(go);
  }
  messageText.reset();
  if (engine::InputField* field = inputField.get()) {
    engine::Ref<engine::GameObject> go(field->gameObject());
    Remove(go);
  }
  inputField.reset();
  // The row is found through button1, so it has to be removed before the button references are
  // reset.
  if (engine::Transform* row = Row(button1)) {
    engine::Ref<engine::GameObject> go(row->gameObject());
    Remove(go);
  }
  button1.reset();
  button2.reset();
  button3.reset();
  OnCompleteInt.RemoveAllListeners();
  // The delayed call keeps a reference that reads null once the popup is gone, so it does not
  // touch a popup closed earlier.
  engine::Ref<engine::GameObject> self(gameObject());
  MonoBehaviourExtensions::Invoke(
      this,
      [self] {
        if (engine::GameObject* popup = self.get()) engine::Destroy(popup);
      },
      static_cast<float>(timeoutSeconds));
}

void PopupCode::initPopup(const std::string& title, const std::string& message,
                          const std::string& button1Label, const std::string& button2Label,
                          const std::string& button3Label, std::function<void(int)> handler) {
  if (engine::Text* t = titleText.get()) t->SetText(title);
  if (engine::Text* m = messageText.get()) m->SetText(message);
  if (engine::InputField* field = inputField.get()) {
    engine::Ref<engine::GameObject> go(field->gameObject());
    Remove(go);
  }
  inputField.reset();
  if (engine::Text* t = button1Text.get()) t->SetText(button1Label);
  if (engine::Text* t = button2Text.get()) t->SetText(button2Label);
  if (engine::Text* t = button3Text.get()) t->SetText(button3Label);
  // Clearing first makes a repeated init replace the handler; a null handler leaves the event
  // without listeners.
  OnCompleteInt.RemoveAllListeners();
  if (handler) OnCompleteInt.AddListener(std::move(handler));
}

void PopupCode::initInputPopup(const std::string& title, const std::string& message,
                               std::function<void(const std::string&)> handler) {
  if (engine::Text* t = titleText.get()) t->SetText(title);
  if (engine::Text* m = messageText.get()) m->SetText(message);
  if (engine::Text* t = button1Text.get()) t->SetText("OK");
  // Removed here because their labels are left as they are, and Start would keep a button whose
  // label has text.
  Remove(button2);
  Remove(button3);
  OnCompleteStr.RemoveAllListeners();
  if (handler) OnCompleteStr.AddListener(std::move(handler));
  // The text goes to the handler first, while the popup is still up; the ordinary click of
  // the wiring then closes it.
  if (engine::GameObject* ok = button1.get()) {
    if (auto* button = ok->GetComponent<engine::Button>()) {
      engine::Ref<PopupCode> self(this);
      button->onClick.AddListener([self] {
        PopupCode* popup = self.get();
        // After the popup has taken a click, a further one does not send the text again.
        if (!popup || popup->clicked_) return;
        const std::string text = popup->inputField ? popup->inputField->text() : std::string();
        popup->OnCompleteStr.Invoke(text);
      });
    }
  }
}

void PopupCode::Start() {
  std::array<engine::Ref<engine::GameObject>*, 3> buttons = {&button1, &button2, &button3};
  std::array<engine::Ref<engine::Text>*, 3> labels = {&button1Text, &button2Text, &button3Text};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* object = buttons[i]->get();
    if (!object) continue;
    const engine::Text* label = labels[i]->get();
    // A missing label counts as an empty one.
    if (!label || label->text().empty()) {
      Remove(*buttons[i]);
      continue;
    }
    if (auto* button = object->GetComponentInChildren<engine::Button>(true)) {
      engine::Ref<PopupCode> self(this);
      // The index is that of the slot, not of the place in the row: with button2 removed, button3
      // still reports 2.
      button->onClick.AddListener([self, i] {
        if (PopupCode* popup = self.get()) popup->OnButtonClick(i);
      });
    }
  }
  LayOutButtons();
}

int PopupCode::ButtonCount() const { return (button1 ? 1 : 0) + (button2 ? 1 : 0) + (button3 ? 1 : 0); }

void PopupCode::LayOutButtons() {
  std::array<engine::GameObject*, 3> shown{};
  int count = 0;
  // Packs the remaining buttons to the front, so a removed one leaves no hole in the row.
  for (const engine::Ref<engine::GameObject>* button : {&button1, &button2, &button3})
    if (engine::GameObject* go = button->get()) shown[count++] = go;
  if (count == 0) return;
  const float width = kButtonWidth[static_cast<std::size_t>(count)];
  const float span = width * static_cast<float>(count) + kButtonGap * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = shown[i]->transform();
    t.SetSizeDelta({width, t.sizeDelta().y});
    // Centres the row on 0. Two buttons of 380 with a gap of 24 span 784, so their centres are at
    // -392 + 190 = -202 and, 404 further, at 202.
    t.SetAnchoredPosition({-span / 2 + width / 2 + (width + kButtonGap) * static_cast<float>(i), 0});
    // The caption is narrowed with its button, leaving one pad on each side.
    if (engine::Transform* caption = t.Find("Text")) {
      caption->SetSizeDelta({width - 2 * UiStyle::kPad, caption->sizeDelta().y});
    }
  }
}

void PopupCode::OnButtonClick(int buttonIndex) {
  // A second finger in the same frame finds the popup already closing.
  if (clicked_) return;
  clicked_ = true;
  // This popup goes first, so the screen is free when the caller's handler runs and the
  // handler may open the next popup at once.
  engine::Destroy(gameObject());
  // Destroy waits for a later flush, so this popup's members can still be used here.
  OnCompleteInt.Invoke(buttonIndex);
  // Does nothing when no alert waits or when the handler has already put up another popup.
  PopupService::PopupGone();
}

}  // namespace game
