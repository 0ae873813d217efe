#pragma once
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
