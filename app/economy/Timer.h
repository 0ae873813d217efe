#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace game {

// A countdown of a length in seconds from a start time, on the UTC or the local clock.
// Its owner advances it once per frame; at zero it stops and calls its expiry actions.
class Timer : public engine::Component {
 public:
  std::string timerId;
  int timerLength = 0;
  engine::DateTime timerStart;
  engine::TimeSpan remainingTime;
  std::function<void(Timer&)> timerExpires;
  std::function<void()> timerOffline;
  bool isRunning = false;
  bool useUtcTime = true;

  void SetupTimer(const std::string& id, int expirationSecs, engine::DateTime startTime,
                  std::function<void(Timer&)> expires, std::function<void()> offline, bool useUtc);
  void ResetTimer(int expirationSecs);
  void ResetTimerLocal(int expirationSecs);
  void ResetTimerLocal(int expirationSecs, std::function<void(Timer&)> expires);
  void UpdateTimer();
  void EndTimer() { isRunning = false; }
  bool TimerStatus() const { return isRunning; }
  int GetTimerValueSeconds() const;
  std::string GetTimerValue(bool splitFormatting) const;
  std::optional<std::string> ReturnRewardTimer() const;

 private:
  engine::DateTime NowOnOwnClock() const;
  void Measure();
};

}  // namespace game
