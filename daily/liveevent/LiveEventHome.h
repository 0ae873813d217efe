#pragma once

namespace game {

class EventPopupDialog;

// The home screen's decisions on the live event: whether its icon shows when the screen opens,
// and, at each status check, whether the player's new words are shown, the player is enrolled
// in the event the server defines, or the definition is asked for again. The home's controller
// calls these with its event popup; the popups they open count themselves on the home screen.
class LiveEventHome {
 public:
  // The screen opens: loads the stored progress and shows the icon with its countdown while the
  // event runs, or expires an event whose time is up.
  static void CheckIfEventActive(EventPopupDialog* popup);
  // The status check. False when a collect flow runs: then it did nothing at all, and the
  // caller skips what it would do after it.
  static bool CheckEventStatus(EventPopupDialog* popup);
};

}  // namespace game
