#pragma once
#include <cstdint>

#include "engine/tweening/TweenSequence.h"

namespace game {

// A self-repeating attention loop: a delayed call builds each cycle, whose completion step
// schedules the next unless a forced stop came first.
class ISequence {
 public:
  virtual ~ISequence() = default;
  virtual engine::TweenSequence Sequence() const = 0;
  virtual void SetSequence(engine::TweenSequence sequence) = 0;
  virtual float SequenceDelay() const = 0;
  virtual void SetSequenceDelay(float seconds) = 0;
  virtual float LoopDelay() const = 0;
  virtual void SetLoopDelay(float seconds) = 0;
  virtual int32_t SequenceID() const = 0;
  virtual void SetSequenceID(int32_t id) = 0;
  virtual int32_t DelayedID() const = 0;
  virtual void SetDelayedID(int32_t id) = 0;
  virtual bool StopOnCompleCall() const = 0;
  virtual void SetStopOnCompleCall(bool stop) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Play() = 0;
  virtual void Stop(bool forceStop) = 0;
  virtual void Restart() = 0;
};

// The six properties over the fields of the same names, for a class that has them.
#define VORNA_ISEQUENCE_FIELDS                                          \
  engine::TweenSequence Sequence() const override { return sequence; }  \
  void SetSequence(engine::TweenSequence s) override { sequence = s; }  \
  float SequenceDelay() const override { return sequenceDelay; }        \
  void SetSequenceDelay(float s) override { sequenceDelay = s; }        \
  float LoopDelay() const override { return loopDelay; }                \
  void SetLoopDelay(float s) override { loopDelay = s; }                \
  int32_t SequenceID() const override { return sequenceID; }            \
  void SetSequenceID(int32_t id) override { sequenceID = id; }          \
  int32_t DelayedID() const override { return delayedID; }              \
  void SetDelayedID(int32_t id) override { delayedID = id; }            \
  bool StopOnCompleCall() const override { return stopOnCompleteCall; } \
  void SetStopOnCompleCall(bool stop) override { stopOnCompleteCall = stop; }

}  // namespace game
