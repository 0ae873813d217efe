#pragma once

namespace game {

class PopupCode;

// The popup templates, in the game's UI style: "Popup Canvas" (a dialog whose body is the first
// child of the root's first child, with its title ribbon, message, text field and a row of three
// buttons) and "SpinnerCanvas" (a dark cover that takes every tap, with a turning ring). Both
// are root canvases drawn over every scene.
class PopupTemplates {
 public:
  // Over the scenes' canvases and their own overlays; the spinner covers an alert below it.
  static constexpr int kPopupSortingOrder = 20000;
  static constexpr int kSpinnerSortingOrder = 21000;

  // Registers the templates once; later calls do nothing.
  static void Register();

  // The body laid out for what the popup became after its set-up, and brought in with a pop.
  static void DressAsAlert(PopupCode& popup);
  static void DressAsNotice(PopupCode& popup);
  static void DressAsInput(PopupCode& popup);
};

}  // namespace game
