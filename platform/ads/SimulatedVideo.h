#pragma once

namespace platform {

// How a simulated rewarded video ends.
enum class SimulatedOutcome { Success, PlayerStopped, NoFill, Failure };
const char* ToString(SimulatedOutcome outcome);

// The timing of one simulated video, free of any engine: it plays for a few seconds of
// game time and ends watched, or earlier when the player closes it.
class SimulatedVideo {
 public:
  enum class State { Playing, Watched, Stopped };
  SimulatedVideo(double seconds, double stopAfterSeconds) : length_(seconds), stopAfter_(stopAfterSeconds) {}
  // Moves time on; returns true when this call ended the video.
  bool Advance(double dt);
  // The player closes it; returns true when it was still playing.
  bool Close();
  State state() const { return state_; }
  double elapsed() const { return elapsed_; }
  double remaining() const { return length_ > elapsed_ ? length_ - elapsed_ : 0; }

 private:
  double length_;
  double stopAfter_;  // < 0: the player never stops it by itself
  double elapsed_ = 0;
  State state_ = State::Playing;
};

}  // namespace platform
