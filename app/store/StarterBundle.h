#pragma once
#include <optional>
#include <string>

#include "app/records/StarterPackInfo.h"
#include "app/store/ShopBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The time-limited starter offer. Its static rules read the remote "starter_pack" settings and
// three stored keys: "StarterPackStarted" (the start, a packed date-time in decimal),
// "starterPackLastShown" (the last automatic popup, local ticks in decimal) and
// "StarterPackPurchased". A component shows the offer's box with a live countdown, in the starter
// popup or on the play-level popup, and closes its popup itself when the offer ends.
class StarterBundle : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> starterBox;
  engine::Ref<ShopBox> starterShopBox;
  engine::Ref<engine::Text> starterBoxPackageNameText;
  engine::Ref<engine::Text> starterBoxDiscountText;
  engine::Ref<engine::Image> starterBoxHeaderImage;
  engine::Ref<engine::Text> starterBoxHeaderText;
  engine::Ref<engine::Image> starterBoxTimeLeftImage;
  engine::Ref<engine::Text> starterBoxExtraBadgeText;
  engine::Ref<engine::Text> starterBoxTimeLeftText;
  engine::Ref<engine::GameObject> starterBoxBackBtn;
  // The copy on the play-level popup (it may start the offer).
  bool isAttachedPlayLevel = false;

  void Start() override;
  void Update() override;
  std::string GetStarterText() const { return GetStarterText(Info().timeLeftFormat); }
  void SetExtraBadgeText(const std::string& text);
  void SetTimeLeftText(engine::TimeSpan span);
  ShopBox* GetShopBox() const { return starterShopBox.get(); }
  // One popup fewer over the home screen.
  static void ToggleOffPopupOpen();
  // The starter popup's back control and the end of a purchase: closes the popup this box is in.
  void ClosePopup();
  bool IsClosed() const { return closed_; }

  // Whether the offer is on: above its level, not bought, started and with time left.
  static bool ShouldShow();
  // The time left (negative after the end); starts the offer when it has no start yet.
  static engine::TimeSpan TimeRemaining();
  // True while the offer has time left (starting it when it has no start yet); the play-level
  // popup shows its starter slot only then.
  static bool HasTimeLeft();
  // The time until the home screen may pop the offer up again; negative once the cooldown passed.
  static engine::TimeSpan TimeToNextAutoPopup();
  // The countdown: <align="left"> then "2D 03:04:05".
  static std::string TimeLeftText(engine::TimeSpan span);
  // The home screen's short form: "2d 23h" (days and the hours part), "0d 0h" once over.
  static std::string ExpiryText(engine::TimeSpan span);
  // The part of a format before its first colon, upper-cased ("ENDS IN: " reads "ENDS IN").
  static std::string GetStarterText(const std::string& format);

  // A stored time as a UTC moment: a packed date-time (top bit set) or plain local ticks;
  // nothing for a text that is neither.
  static std::optional<engine::DateTime> ReadStoredTime(const std::string& text);
  // The settings in use (the remote ones, else the shipped defaults).
  static StarterPackInfo Info();

 private:
  // Whether this box sits in the starter popup (not on the play-level popup).
  bool InStarterPopup() const;
  void CloseAndDestroy();
  bool closed_ = false;
};

}  // namespace game
