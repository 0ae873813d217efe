#pragma once

namespace game {

// The developer scene "Suitcase": the suitcase reward popup over a location, opened at once
// with a travel reward and again by its buttons (a reward, one with the video add-on, the
// month's last gift), so the reveal can be looked at without playing to a chapter's end.
class SuitcaseScene {
 public:
  static constexpr const char* kName = "Suitcase";
  static void Register();
};

}  // namespace game
