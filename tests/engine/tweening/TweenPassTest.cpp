// How counts and loop modes turn into passes, observed through a running value tween.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::Ease;
using engine::TweenHandle;
using engine::Tweens;
using tweentest::TweenTest;

// The tweens below spell this length out as 0.1f, and Run compares samples with 2/6 and 4/6, so
// all three have to change together.
constexpr int kPassFrames = 6;  // 0.1 s at 60 frames a second
// More than the longest finite pattern used here, which is two passes, so a tween that should have
// ended but plays on shows up as extra signs.
constexpr int kWatchedPasses = 8;

struct PassLog {
  std::string directions;  // one '+' (start to end) or '-' per pass seen
  int completions = 0;
  // Counted from the frame in which Run made the tween, because one test calls Run many times on
  // the same clock; -1 means it has not completed.
  int64_t completeFrame = -1;
  bool stillRunning = false;
};

class TweenPassTest : public TweenTest {
 protected:
  // A 0 to 1 value tween of one 0.1 s pass; two frames into each pass the value tells its direction.
  PassLog Run(const std::function<void(TweenHandle&)>& settings) {
    PassLog log;
    std::vector<float> values;
    int64_t startFrame = Frame();
    TweenHandle h = Tweens::Value(nullptr, 0, 1, 0.1f);
    settings(h);
    h.SetOnUpdate([&](float v) { values.push_back(v); }).SetOnComplete([&] {
      ++log.completions;
      log.completeFrame = Frame() - startFrame;
    });
    // 6 * 8 + 3 = 51 frames: the last sample is values[43], and the three spare frames carry an
    // endless tween past the end of pass eight before its running state is read.
    Frames(kPassFrames * kWatchedPasses + 3);
    for (int p = 0; p < kWatchedPasses; ++p) {
      // Index 1 of a pass is its second update. A forward pass is then at 2/6 and a backward one
      // at 4/6; halfway through, both would read 3/6 and look the same.
      size_t at = static_cast<size_t>(p * kPassFrames + 1);
      // A single pass completes at frame 6, so the sample for the second pass, index 7, is not
      // taken. The second test covers updates that might still arrive after completion.
      if (at >= values.size() || (log.completeFrame >= 0 && at >= static_cast<size_t>(log.completeFrame)))
        break;
      float v = values[at];
      // A value that fits neither direction is logged as '?', which no expected pattern contains,
      // so a wrong step fails the comparison instead of being skipped.
      if (std::abs(v - 2.f / 6) < 1e-3f)
        log.directions += '+';
      else if (std::abs(v - 4.f / 6) < 1e-3f)
        log.directions += '-';
      else
        log.directions += '?';
    }
    log.stillRunning = h.IsRunning();
    // The callbacks hold references to this call's locals, and an endless tween would still be
    // updating in the next Run's frames. The running state is read first, since cancelling changes
    // it.
    h.Cancel();
    return log;
  }

  // "+-" is two passes that end; "+-..." runs on past the watched passes.
  void Expect(const std::function<void(TweenHandle&)>& settings, const std::string& expected,
              const std::string& label) {
    PassLog log = Run(settings);
    // "+-..." becomes the pattern "+-", repeated to "+-+-+-+-" for the eight watched passes. The
    // cut to eight matters only for a pattern whose length does not divide eight.
    bool endless = expected.size() > 3 && expected.substr(expected.size() - 3) == "...";
    std::string pattern = endless ? expected.substr(0, expected.size() - 3) : expected;
    if (endless) {
      std::string want;
      while (want.size() < kWatchedPasses) want += pattern;
      EXPECT_EQ(log.directions, want.substr(0, kWatchedPasses)) << label;
      EXPECT_TRUE(log.stillRunning) << label;
      EXPECT_EQ(log.completions, 0) << label;
    } else {
      EXPECT_EQ(log.directions, pattern) << label;
      EXPECT_FALSE(log.stillRunning) << label;
      EXPECT_EQ(log.completions, 1) << label;
      // "++" must complete exactly at frame 12, so neither an idle frame between passes nor a late
      // completion goes unnoticed.
      EXPECT_EQ(log.completeFrame, static_cast<int64_t>(pattern.size() * kPassFrames)) << label;
    }
  }
};

TEST_F(TweenPassTest, ANewTweenPlaysOnce) {
  Expect([](TweenHandle&) {}, "+", "no settings");
}

TEST_F(TweenPassTest, CountsAndModesInEverySettingOrder) {
  struct Row {
    const char* order;
    int32_t mode;
    const char* expect[4];  // for counts 0, 1, 2 and -1
  };
  // The later call can override the earlier one. LoopOnce set last gives one pass whatever the
  // count, while a repeat count set after it still applies. A loop count set after LoopPingPong
  // drops the backward passes, so "mode, loop" expects "++" where "loop, mode" expects "+-". Mode
  // 0 matches LoopClamp in all four orders.
  const Row rows[] = {
      {"mode, repeat", Ease::LoopOnce, {"+", "+", "++", "++..."}},
      {"mode, repeat", Ease::LoopClamp, {"++...", "+", "++", "++..."}},
      {"mode, repeat", Ease::LoopPingPong, {"+-...", "+", "+-", "+-..."}},
      {"mode, repeat", 0, {"++...", "+", "++", "++..."}},
      {"repeat, mode", Ease::LoopOnce, {"+", "+", "+", "+"}},
      {"repeat, mode", Ease::LoopClamp, {"++...", "+", "++", "++..."}},
      {"repeat, mode", Ease::LoopPingPong, {"+-...", "+", "+-", "+-..."}},
      {"repeat, mode", 0, {"++...", "+", "++", "++..."}},
      {"mode, loop", Ease::LoopOnce, {"++...", "+", "++", "++..."}},
      {"mode, loop", Ease::LoopClamp, {"++...", "+", "++", "++..."}},
      {"mode, loop", Ease::LoopPingPong, {"++...", "+", "++", "++..."}},
      {"mode, loop", 0, {"++...", "+", "++", "++..."}},
      {"loop, mode", Ease::LoopOnce, {"+", "+", "+", "+"}},
      {"loop, mode", Ease::LoopClamp, {"++...", "+", "++", "++..."}},
      {"loop, mode", Ease::LoopPingPong, {"+-...", "+", "+-", "+-..."}},
      {"loop, mode", 0, {"++...", "+", "++", "++..."}},
  };
  const int32_t counts[4] = {0, 1, 2, -1};
  for (const Row& row : rows)
    for (int i = 0; i < 4; ++i) {
      int32_t n = counts[i], m = row.mode;
      std::string order = row.order;
      auto settings = [&](TweenHandle& h) {
        if (order == "mode, repeat")
          h.SetLoopMode(m).SetRepeatCount(n);
        else if (order == "repeat, mode")
          h.SetRepeatCount(n).SetLoopMode(m);
        else if (order == "mode, loop")
          h.SetLoopMode(m).SetLoopCount(n);
        else
          h.SetLoopCount(n).SetLoopMode(m);
      };
      Expect(settings, row.expect[i],
             order + " with mode " + std::to_string(m) + " and count " + std::to_string(n));
    }
}

// The two setters differ only at 0: a repeat count of 0 still plays one pass, but a loop count of
// 0 runs without end.
TEST_F(TweenPassTest, ACountAloneOnANewTween) {
  const int32_t counts[4] = {0, 1, 2, -1};
  const char* repeat[4] = {"+", "+", "++", "++..."};
  const char* loop[4] = {"++...", "+", "++", "++..."};
  for (int i = 0; i < 4; ++i) {
    int32_t n = counts[i];
    Expect([n](TweenHandle& h) { h.SetRepeatCount(n); }, repeat[i], "repeat " + std::to_string(n));
    Expect([n](TweenHandle& h) { h.SetLoopCount(n); }, loop[i], "loop " + std::to_string(n));
  }
}

TEST_F(TweenPassTest, ThreeRoundTripsOfPingPongEndAtTheStart) {
  std::vector<float> values;
  // The count comes before the mode, because the other order loses the ping-pong. Six passes make
  // three round trips, and the sixth runs backward, so the last update must deliver 10, not 20.
  auto h = Tweens::Value(nullptr, 10, 20, 0.1f).SetLoopCount(6).SetLoopMode(Ease::LoopPingPong);
  float last = -1;
  h.SetOnUpdate([&](float v) { last = v; });
  Frames(6 * kPassFrames);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FLOAT_EQ(last, 10);
}

TEST_F(TweenPassTest, StartRunsAfterTheDelayAndCompleteOnceAtTheEnd) {
  auto* go = engine::CreateObject("Fader");
  auto* group = go->AddComponent<tweentest::FakeGroup>();
  group->alpha = 1;
  int64_t started = -1, completed = -1;
  int completions = 0;
  Tweens::Alpha(go, 0, 0.5f)
      .SetDelay(0.5f)
      .SetRepeatCount(2)
      .SetOnStart([&] { started = Frame(); })
      .SetOnComplete([&] {
        ++completions;
        completed = Frame();
      });
  Frames(10);
  // Changed at frame 10 of a 30-frame delay. Had the tween taken its start value when it was made,
  // the check at frame 30 would find 1 instead of 0.8.
  group->alpha = 0.8f;  // the start value is read when the delay is over
  Frames(19);
  EXPECT_EQ(started, -1);
  EXPECT_EQ(group->writes, 0);
  Frames(1);
  EXPECT_EQ(started, 30);
  EXPECT_NEAR(group->alpha, 0.8f, 1e-5);
  // Frame 45 is halfway through the first pass from 0.8 to 0, hence 0.4.
  Frames(15);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4);
  Frames(45 + 30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completed, 90);  // 0.5 s of delay, then two 0.5 s passes
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(TweenPassTest, ADelayIsSpentOnceNotBeforeEachPass) {
  int64_t started = -1;
  int startCount = 0;
  auto h = Tweens::Value(nullptr, 0, 1, 0.1f).SetDelay(0.2f).SetLoopCount(3);
  h.SetOnStart([&] {
    ++startCount;
    started = Frame();
  });
  bool done = false;
  h.SetOnComplete([&] { done = true; });
  // 12 frames of delay plus three passes of 6 make 30, so frame 29 is one short. A delay before
  // each pass would need 3 * (12 + 6) = 54 frames.
  Frames(12 + 18 - 1);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(started, 12);
  EXPECT_EQ(startCount, 1);
}

}  // namespace
