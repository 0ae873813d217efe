#pragma once

namespace game {

// The starter offer's popup ("Starter Popup Canvas2.0", opened by PopupService::ShowStarterPopup):
// the offer's box with its contents, its countdown, a buy button and a back control.
class StarterPopup {
 public:
  // Registers the popup's template unless one is registered already.
  static void Register();
};

}  // namespace game
