#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Where the ad layer puts its loading spinner and its alerts, until the application
// controller's popup service takes them over. Each spinner is closed through the handle its
// show returned, so closing it never takes down a popup that someone else opened.
class AdPopups {
 public:
  // A full-screen spinner over everything, taking every tap.
  static engine::Ref<engine::GameObject> ShowLoadingSpinner();
  static void Kill(const engine::Ref<engine::GameObject>& popup);
  // An alert with one "OK" button; dropped while another alert of this seam is up.
  static void ShowPopup(const std::string& title, const std::string& message);
  // The alert up now, if any (its texts are in its "Title" and "Message" labels).
  static engine::GameObject* CurrentAlert();
};

}  // namespace game
