#pragma once

namespace game {

// A developer scene that shows each kind of popup in turn over a location, three seconds each:
// a one-button alert, a three-button alert, the notice, the input popup and the spinner
// (vorna --scene Popups), so their look can be checked and photographed.
class PopupGallery {
 public:
  // Registers the scene's builder under "Popups".
  static void Register();
};

}  // namespace game
