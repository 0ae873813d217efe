#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace game {

class PopupCode;

// The one popup service every scene shows its messages through: alerts of one to three
// buttons, the self-closing notice, the text-input popup, the busy spinner and the starter
// offer. One alert shows at a time; an alert asked for while another popup is up waits its
// turn and shows when the screen is free, so no request is lost. Popups are built under the
// main camera, or at the root of the active scene when there is none.
class PopupService {
 public:
  using ButtonHandler = std::function<void(int buttonIndex)>;
  using TextHandler = std::function<void(const std::string& text)>;

  // What became of an alert request.
  enum class AlertAnswer {
    Showing,  // built at the main-thread queue's next update
    Queued,   // another popup is up: it shows once that one has gone
    Refused,  // kMaxQueuedAlerts already wait: it is never shown and its handler never called
  };
  static constexpr int kMaxQueuedAlerts = 8;

  // Template names of the popups.
  static constexpr const char* kPopupCanvas = "Popup Canvas";
  static constexpr const char* kSpinnerCanvas = "SpinnerCanvas";
  static constexpr const char* kStarterPopupCanvas = "Starter Popup Canvas2.0";

  // Alerts; the forms without a first label pass "OK". The handler gets the index of the
  // clicked button (0, 1, 2) after the alert has closed, so it may open the next popup at once.
  static AlertAnswer ShowPopup(const std::string& title, const std::string& message);
  static AlertAnswer ShowPopup(const std::string& title, const std::string& message, ButtonHandler handler);
  static AlertAnswer ShowPopup(const std::string& title, const std::string& message,
                               const std::string& button1Text, ButtonHandler handler);
  static AlertAnswer ShowPopup(const std::string& title, const std::string& message,
                               const std::string& button1Text, const std::string& button2Text,
                               ButtonHandler handler);
  static AlertAnswer ShowPopup(const std::string& title, const std::string& message,
                               const std::string& button1Text, const std::string& button2Text,
                               const std::string& button3Text, ButtonHandler handler);

  // A notice with a title and no buttons, shown at once; it closes itself after the time.
  static engine::GameObject* ShowPopupWithTimeout(const std::string& title, int timeOutSeconds);
  // The full-screen busy spinner, shown at once; it stays until KillPopup.
  static engine::GameObject* ShowLoadingSpinner();
  // A text-input popup with an "OK" button, shown at once.
  static PopupCode* GetInput(const std::string& title, const std::string& message, TextHandler handler);
  // The home screen's starter offer, from its template (null while no scene registers one).
  static engine::GameObject* ShowStarterPopup();
  // Closes the current popup (the newest one still up). The argument changes nothing.
  static void KillPopup(bool spinner = false);

  // A popup of this service is up, or an accepted alert is about to be built.
  static bool popupShowing();
  // The newest popup still up, or null.
  static engine::GameObject* shownPopup();
  // Alerts waiting for the screen.
  static int QueuedAlerts();

  // A popup of this service has gone (its button, its time, KillPopup or its scene's unload):
  // the next waiting alert gets the screen. `gone` is the popup that went, when it is known.
  static void PopupGone(const engine::GameObject* gone = nullptr);
};

}  // namespace game
