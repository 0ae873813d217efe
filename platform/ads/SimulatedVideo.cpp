/*
 * Keeps the clock of one simulated video, which leaves Playing once and stays ended, so the call
 * that ends it is the one that returns true.
 */
#include "platform/ads/SimulatedVideo.h"

namespace platform {

const char* ToString(SimulatedOutcome outcome) {
  switch (outcome) {
    case SimulatedOutcome::Success:
      return "success";
    case SimulatedOutcome::PlayerStopped:
      return "stopped";
    case SimulatedOutcome::NoFill:
      return "nofill";
    case SimulatedOutcome::Failure:
      return "failure";
  }
  return "failure";
}

bool SimulatedVideo::Advance(double dt) {
  if (state_ != State::Playing || dt <= 0) return false;
  elapsed_ += dt;
  // A stop time counts only below the length: at length 3, stop 1 ends as Stopped, while stop 5
  // runs on to Watched.
  if (stopAfter_ >= 0 && elapsed_ >= stopAfter_ && stopAfter_ < length_) {
    state_ = State::Stopped;
    return true;
  }
  if (elapsed_ >= length_) {
    state_ = State::Watched;
    return true;
  }
  return false;
}

bool SimulatedVideo::Close() {
  if (state_ != State::Playing) return false;
  state_ = State::Stopped;
  return true;
}

}  // namespace platform
