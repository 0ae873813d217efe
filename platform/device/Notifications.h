#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/DateTime.h"

namespace platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class PermissionStatus {
  NotRequested = 0,
  Allowed = 1,
  Denied = 2,
  DeniedForGood = 3,
  Pending = 4,
  Blocked = 5
};
const char* ToString(PermissionStatus status);

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  NotificationImportance Importance = NotificationImportance::Default;
  bool ShowsBadge = false;
  bool BypassDoNotDisturb = false;
  bool Lights = false;
  bool Vibration = false;
  int LockScreenVisibility = 0;
};

struct ScheduledNotification {
  int Id = 0;
  std::string Title;
  std::string Text;
  engine::DateTime FireTime;  // local
  int Badge = 0;
  bool AutoCancel = true;
  std::string ChannelId;
};

// A permission request: pending until the answer comes on the main thread.
class PermissionRequest : public engine::AsyncOperation {
 public:
  PermissionStatus Status = PermissionStatus::Pending;
};

// Local notifications on this machine: the channels, the schedule and the permission
// are recorded in the data folder ("notifications.json"), as the phone would keep them.
class Notifications {
 public:
  static void RegisterChannel(const NotificationChannel& channel);
  static std::vector<NotificationChannel> Channels();
  // Replaces a notification with the same id; refused for an unknown channel.
  static bool Schedule(const ScheduledNotification& notification);
  static void Cancel(int id);
  static void CancelAll();
  static std::vector<ScheduledNotification> Scheduled();

  static PermissionStatus GetPermissionStatus();
  static std::shared_ptr<PermissionRequest> RequestPermission();
  // How this machine answers a request (Allowed unless a test says otherwise).
  static void SetPermissionAnswer(PermissionStatus answer);
  static std::string RecordPath();
  static void Reset();  // forgets what is in memory; the record is read again
};

// The in-app review flow: a request that yields the review info, then the launch.
class ReviewRequest : public engine::AsyncOperation {
 public:
  std::string Error;  // empty on success
};
class Review {
 public:
  static std::shared_ptr<ReviewRequest> RequestReviewFlow();
  static std::shared_ptr<ReviewRequest> LaunchReviewFlow();
  static int LaunchCount();
  static void Reset();
};

}  // namespace platform
