#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/routines/Routine.h"

namespace game {

// Local notifications: the game's own pre-permission popup before the system's request, the
// daily-reward reminder at 08:00 for the coming week with its quiet midnight companions, and the
// lives reminder scheduled on pause while hearts are missing (at most two a day). The player's
// choice lives in the stored flags "NotificationsPromptShown" and "Notifications".
class AppNotifications {
 public:
  static constexpr const char* kChannel = "vorna3";
  static constexpr const char* kQuietChannel = "vorna3b";
  static constexpr const char* kDailyText = "Tap to open Vorna Quillmark to claim it!";
  static constexpr const char* kLivesText = "Tap to play more Vorna Quillmark!";
  static constexpr float kPermissionWaitSeconds = 120.f;

  // The settings screen's check-mark refresh while that screen is open.
  static std::function<void()> updateSettingsGui;

  // Registers the channels and schedules the week, when the player has opted in (or when
  // alreadyAuthorized says the system just allowed it).
  static void InitNotifications(bool alreadyAuthorized);
  // Shows the pre-permission popup; "Sure!" then asks the system.
  static void AuthorizeNotifications();
  static void SetupDailyNotifications();
  static void SetupDailyNotification(int id, int daysFromToday);
  // On going to the background.
  static void SetupTicketNotifications();
  static void SetupTicketNotification(int id);
  static void SetupNotification(int id, const std::string& title, const std::string& text,
                                engine::DateTime when, int badge, const std::string& channel);
  static void ClearAllNotifications();
  static void ClearNotification(int id);

  // One title of a remote list written ["A","B","C"], drawn uniformly.
  static std::string PickTitle(const std::string& remoteList, engine::RandomStream& random);

  // The system's permission request and its answer (the popup's "Sure!" starts it).
  static engine::Routine RequestAuthorization();
};

}  // namespace game
