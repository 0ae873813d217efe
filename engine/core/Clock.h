#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

// Where wall-clock time comes from. The game never reads the system clock directly.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime UtcNow() = 0;
  // Offset of local time from UTC at a UTC instant (daylight saving may change it).
  virtual TimeSpan LocalOffset(DateTime utc) = 0;
  // Milliseconds of a monotonic counter.
  virtual int64_t TickCountMs() = 0;
};

class SystemClockSource final : public ClockSource {
 public:
  DateTime UtcNow() override;
  TimeSpan LocalOffset(DateTime utc) override;
  int64_t TickCountMs() override;
};

// A clock tests move by hand. The offset may change at a set instant (daylight saving).
class FakeClockSource final : public ClockSource {
 public:
  explicit FakeClockSource(DateTime utcNow, TimeSpan offset = TimeSpan())
      : now_(utcNow.WithKind(DateTimeKind::Utc)), offset_(offset) {}
  DateTime UtcNow() override { return now_; }
  TimeSpan LocalOffset(DateTime utc) override {
    return utc >= switchAt_ && hasSwitch_ ? offsetAfter_ : offset_;
  }
  int64_t TickCountMs() override { return (now_.Ticks() - start_.Ticks()) / TimeSpan::TicksPerMillisecond; }
  void Set(DateTime utc) { now_ = utc.WithKind(DateTimeKind::Utc); }
  void Advance(TimeSpan span) { now_ = now_.Add(span); }
  void SetOffset(TimeSpan offset) { offset_ = offset; }
  void SetOffsetChange(DateTime utcAt, TimeSpan offsetAfter) {
    hasSwitch_ = true;
    switchAt_ = utcAt;
    offsetAfter_ = offsetAfter;
  }

 private:
  DateTime now_;
  DateTime start_ = now_;
  TimeSpan offset_;
  bool hasSwitch_ = false;
  DateTime switchAt_;
  TimeSpan offsetAfter_;
};

// The date of a run on a fixed frame clock: it starts at a given instant and moves only as the
// frames do, so timers see the frames' time pass; local offsets are the system's.
class SteppedClockSource final : public ClockSource {
 public:
  explicit SteppedClockSource(DateTime utcStart) : start_(utcStart.Ticks()) {}
  DateTime UtcNow() override {
    const int64_t e = elapsed_.load();  // a run past the last date stays there, never wraps
    return DateTime(e > DateTime::MaxTicks - start_ ? DateTime::MaxTicks : start_ + e, DateTimeKind::Utc);
  }
  TimeSpan LocalOffset(DateTime utc) override { return system_.LocalOffset(utc); }
  int64_t TickCountMs() override { return elapsed_.load() / TimeSpan::TicksPerMillisecond; }
  // The time since the start, from the frames' own total (no rounding piles up frame by frame).
  void SetElapsed(double seconds) { elapsed_ = seconds > 0 ? TimeSpan::FromSeconds(seconds).ticks : 0; }

 private:
  int64_t start_;
  std::atomic<int64_t> elapsed_{0};
  SystemClockSource system_;
};

class Clock {
 public:
  static DateTime UtcNow();
  static DateTime Now();
  static TimeSpan LocalOffset(DateTime utc);
  // Offset for a local wall time (the offset in force at that local time).
  static TimeSpan LocalOffsetForLocal(DateTime local);
  static int64_t UnixSeconds() { return UtcNow().ToUnixSeconds(); }
  static int64_t UnixMilliseconds() { return UtcNow().ToUnixMilliseconds(); }
  static int64_t TickCountMs();
  static void SetSource(std::shared_ptr<ClockSource> source);
  static ClockSource& Source();
};

}  // namespace engine
