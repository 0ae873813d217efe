/*
 * Serves wall-clock time, local offsets and a monotonic counter from one replaceable source. The
 * static Clock calls fetch that source under a mutex and forward to it, and the registered reset
 * puts the system clock back.
 */
#include "engine/core/Clock.h"
#include "engine/core/StaticState.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::shared_ptr<ClockSource>& Current() {
  static std::shared_ptr<ClockSource> source = std::make_shared<SystemClockSource>();
  return source;
}
// A fake clock of one run is not the next run's.
[[maybe_unused]] const bool kReset = StaticState::Register("Clock", [] { Clock::SetSource(nullptr); });
}  // namespace

DateTime SystemClockSource::UtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, hence the division.
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClockSource::LocalOffset(DateTime utc) {
  std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  localtime_r(&t, &local);
  return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

int64_t SystemClockSource::TickCountMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
  std::lock_guard lock(gMutex);
  // Null brings back the system clock, so Current() does not hold an empty pointer.
  Current() = source ? std::move(source) : std::make_shared<SystemClockSource>();
}

ClockSource& Clock::Source() {
  std::lock_guard lock(gMutex);
  return *Current();
}

DateTime Clock::UtcNow() { return Source().UtcNow(); }
DateTime Clock::Now() {
  DateTime utc = UtcNow();
  return DateTime(utc.Ticks() + LocalOffset(utc).ticks, DateTimeKind::Local);
}
TimeSpan Clock::LocalOffset(DateTime utc) { return Source().LocalOffset(utc.WithKind(DateTimeKind::Utc)); }
TimeSpan Clock::LocalOffsetForLocal(DateTime local) {
  // Guess with the offset at the local ticks read as UTC, then refine once.
  TimeSpan guess = LocalOffset(DateTime(local.Ticks(), DateTimeKind::Utc));
  // With a constant offset of +2 h, local 12:00 is first looked up as 12:00 UTC, then as 10:00
  // UTC, the true instant.
  return LocalOffset(DateTime(local.Ticks() - guess.ticks, DateTimeKind::Utc));
}
int64_t Clock::TickCountMs() { return Source().TickCountMs(); }

}  // namespace engine
