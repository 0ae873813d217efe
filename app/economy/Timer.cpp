#include "app/economy/Timer.h"

#include <utility>

#include "app/economy/TimerRules.h"
#include "engine/core/Clock.h"

namespace game {

engine::DateTime Timer::NowOnOwnClock() const {
  return useUtcTime ? engine::Clock::UtcNow() : engine::Clock::Now();
}

// The remaining time is measured at once, so a timer just set up or reset never reads
// as zero, or as what it had left before, until its next advance.
void Timer::Measure() { remainingTime = timerStart.AddSeconds(timerLength) - NowOnOwnClock(); }

void Timer::SetupTimer(const std::string& id, int expirationSecs, engine::DateTime startTime,
                       std::function<void(Timer&)> expires, std::function<void()> offline, bool useUtc) {
  timerId = id;
  timerLength = expirationSecs;
  timerStart = startTime;
  timerExpires = std::move(expires);
  timerOffline = std::move(offline);
  useUtcTime = useUtc;
  isRunning = true;
  Measure();
}

void Timer::ResetTimer(int expirationSecs) {
  timerLength = expirationSecs;
  timerStart = engine::Clock::UtcNow();
  isRunning = true;
  Measure();
}

void Timer::ResetTimerLocal(int expirationSecs) {
  timerLength = expirationSecs;
  timerStart = engine::Clock::Now();
  isRunning = true;
  Measure();
}

void Timer::ResetTimerLocal(int expirationSecs, std::function<void(Timer&)> expires) {
  timerExpires = std::move(expires);
  ResetTimerLocal(expirationSecs);
}

void Timer::UpdateTimer() {
  if (!isRunning) return;
  Measure();
  if (remainingTime.TotalSeconds() > 0) return;
  isRunning = false;
  int calls = TimerRules::ExpiryCalls(remainingTime, timerLength);
  for (int i = 0; i < calls; ++i) {
    // Copies: an action may replace the actions (a reset with a new expiry).
    if (auto expires = timerExpires) expires(*this);
    if (auto offline = timerOffline) offline();
  }
}

int Timer::GetTimerValueSeconds() const {
  return static_cast<int>(remainingTime.ticks / engine::TimeSpan::TicksPerSecond);
}

std::string Timer::GetTimerValue(bool splitFormatting) const {
  if (!isRunning) return "";
  if (remainingTime.TotalSeconds() >= timerLength) return "";
  return TimerRules::ClockText(remainingTime, splitFormatting);
}

std::optional<std::string> Timer::ReturnRewardTimer() const { return TimerRules::RewardText(remainingTime); }

}  // namespace game
