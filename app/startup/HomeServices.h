#pragma once

namespace game {

// What the app's controller and popups need of the home screen, which is built above the app
// (home/). The home screen registers itself while its scene is loaded.
class IHomeScreen {
 public:
  virtual ~IHomeScreen() = default;
  // Re-enters the home screen's return chain (a popup over it has closed).
  virtual void CheckCurrentEventStatus() = 0;
  // Shows or expires the live-event icon (the event's progress animation ends).
  virtual void CheckIfEventActive() = 0;
  // Counts a popup laid over the home screen (true) or taken away (false).
  virtual void TogglePopupStatusBool(bool status) = 0;
  // The travel bar's suitcase still waits for its extra-coins sequence.
  virtual bool IsWaitingForExtraCoinsSequenceToEnd() const = 0;
  // The travel bar's suitcase popup is up (active and enabled).
  virtual bool IsTravelSuitcaseShown() const = 0;
  // Grants a waiting chapter reward, once per home scene.
  virtual void CheckAndGrantProgressReward() = 0;
};

class HomeServices {
 public:
  // True at program start; while true, the next live-event check that finds nothing to do
  // downloads the event definition again. The home screen's `isValidForChecking`.
  static bool isValidForChecking;

  // The home screen of the loaded "Home" scene, or null.
  static IHomeScreen* Current() { return current_; }
  // The home screen sets itself when it is created and clears itself when it is destroyed.
  static void SetCurrent(IHomeScreen* screen) { current_ = screen; }
  static void ClearCurrent(const IHomeScreen* screen) {
    if (current_ == screen) current_ = nullptr;
  }
  // Counts a popup over the home screen; nothing while there is none.
  static void TogglePopupStatusBool(bool status) {
    if (current_) current_->TogglePopupStatusBool(status);
  }
  static void CheckAndGrantProgressReward() {
    if (current_) current_->CheckAndGrantProgressReward();
  }
  // A spinner laid over the home's suitcase popup draws nothing: the suitcase stays in view.
  static bool SpinnerShows() { return !current_ || !current_->IsTravelSuitcaseShown(); }

 private:
  static IHomeScreen* current_;
};

}  // namespace game
