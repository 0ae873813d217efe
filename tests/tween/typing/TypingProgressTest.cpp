/*
 * Steps TypingProgress on a made-up clock and checks when each character appears and when the
 * typing reports its end. Type parses a message, hands over its commands and text length, steps
 * until a time limit and collects the start times. Step returns true in the one call that finishes
 * the typing. The tests for skipping, empty text and hand-built commands call Step themselves to
 * see each result.
 */
#include <gtest/gtest.h>

#include "tween/typing/DialogueUtility.h"
#include "tween/typing/TypingProgress.h"

using namespace game;

namespace {
constexpr float kFrame = 1.f / 60.f;

struct Typed {
  std::vector<float> shown;  // when each character appeared
  int finishes = 0;
  float finishedAt = -1;
};

// Steps frames of 1/60 s from the first frame on, as the engine's clock would.
Typed Type(const std::string& message, float seconds) {
  std::string cleaned;
  auto commands = DialogueUtility::ProcessInputString(message, cleaned);
  // The byte count serves as the character count, which holds only because the messages here are
  // plain ASCII and all their tags are removed.
  TypingProgress p(std::move(commands), static_cast<int>(cleaned.size()));
  Typed r;
  for (int f = 1; f * kFrame <= seconds; ++f) {
    float now = f * kFrame;
    // Finishes are counted, not just noted, so a second report would show. The comma keeps both
    // updates under the one condition.
    if (p.Step(now, false)) ++r.finishes, r.finishedAt = now;
  }
  for (int j = 0; j < p.characterCount(); ++j) r.shown.push_back(p.StartTime(j));
  return r;
}
}  // namespace

TEST(TypingProgress, OneCharacterPerFrameAtTheDefaultSpeed) {
  Typed r = Type("Bon voyage", 1);
  ASSERT_EQ(r.shown.size(), 10u);
  for (size_t j = 0; j < r.shown.size(); ++j) EXPECT_NEAR(r.shown[j], (j + 1) * kFrame, 1e-4) << j;
  EXPECT_EQ(r.finishes, 1);
  // The end is reported in the same frame as the last character, not one later.
  EXPECT_FLOAT_EQ(r.finishedAt, r.shown.back());
}

TEST(TypingProgress, PauseHoldsAfterTheCharactersBeforeIt) {
  Typed r = Type("Hi<p:long> there", 3);
  ASSERT_EQ(r.shown.size(), 8u);
  EXPECT_NEAR(r.shown[1] - r.shown[0], kFrame, 1e-4);
  float gap = r.shown[2] - r.shown[1];
  EXPECT_GT(gap, 1.f);
  // The pause lasts 1 s, and the next character waits for a frame after it, hence a few frames of
  // slack.
  EXPECT_LT(gap, 1.f + 3 * kFrame);
  for (size_t j = 3; j < r.shown.size(); ++j) EXPECT_NEAR(r.shown[j] - r.shown[j - 1], kFrame, 1e-4) << j;
  EXPECT_EQ(r.finishes, 1);
}

TEST(TypingProgress, SpeedTagSetsTheRateOfWhatFollows) {
  Typed r = Type("ab<sp:10>cdef", 2);
  ASSERT_EQ(r.shown.size(), 6u);
  EXPECT_NEAR(r.shown[1] - r.shown[0], kFrame, 1e-4);
  // From c on the rate is 10 characters a second, so 0.1 s apart. A character can only appear on a
  // frame, so a gap may be up to one frame longer.
  for (size_t j = 2; j < r.shown.size(); ++j) {
    float gap = r.shown[j] - r.shown[j - 1];
    EXPECT_GE(gap, 0.1f - 1e-4f) << j;
    EXPECT_LE(gap, 0.1f + kFrame + 1e-4f) << j;
  }
  // A speed that is a word types at the default rate: a character every frame.
  Typed word = Type("ab<sp:quick>cdef", 1);
  for (size_t j = 1; j < word.shown.size(); ++j)
    EXPECT_NEAR(word.shown[j] - word.shown[j - 1], kFrame, 1e-4) << j;
}

TEST(TypingProgress, TagsAtTheEndChangeNothingVisible) {
  Typed plain = Type("Paris", 3), tagged = Type("Paris<p:read><sp:2>", 3);
  // Exact equality works because both runs step through the same times. The 2 s pause after the
  // last letter does not delay the end either.
  EXPECT_EQ(plain.shown, tagged.shown);
  EXPECT_FLOAT_EQ(plain.finishedAt, tagged.finishedAt);
  EXPECT_EQ(tagged.finishes, 1);
}

TEST(TypingProgress, SkipShowsTheRestAtOnceAndFinishesOnce) {
  std::string cleaned;
  auto commands = DialogueUtility::ProcessInputString("Lisbon<p:read> calling", cleaned);
  TypingProgress p(std::move(commands), static_cast<int>(cleaned.size()));
  // Lisbon is out by frame 6, and the 2 s pause then holds the typing through frame 10.
  for (int f = 1; f <= 10; ++f) EXPECT_FALSE(p.Step(f * kFrame, false));
  EXPECT_EQ(p.visibleIndex(), 6);  // held by the pause
  EXPECT_TRUE(p.Step(11 * kFrame, true));
  EXPECT_EQ(p.visibleIndex(), p.characterCount());
  // Skipped characters all get the time of the skipping frame, while those already shown are left
  // out of this check.
  for (int j = 6; j < p.characterCount(); ++j) EXPECT_FLOAT_EQ(p.StartTime(j), 11 * kFrame);
  EXPECT_FALSE(p.Step(12 * kFrame, true));
  EXPECT_FALSE(p.Step(13 * kFrame, false));
}

TEST(TypingProgress, NothingToTypeFinishesAtOnce) {
  // With no characters left after the tags, the first step finishes, and even a lone pause is not
  // waited for.
  for (std::string message : {"", "<p:long>", "<anim:wave></anim>"}) {
    std::string cleaned;
    auto commands = DialogueUtility::ProcessInputString(message, cleaned);
    TypingProgress p(std::move(commands), static_cast<int>(cleaned.size()));
    EXPECT_TRUE(p.Step(kFrame, false)) << message;
    EXPECT_FALSE(p.Step(2 * kFrame, false)) << message;
  }
}

TEST(TypingProgress, SpeedCommandOfZeroDoesNotFreezeTheTyping) {
  // Commands built by hand skip the tag reader's checks.
  DialogueCommand stop;
  stop.position = 1;
  stop.type = DialogueCommandType::TextSpeedChange;
  stop.floatValue = 0;
  TypingProgress p({stop}, 4);
  // The limit of 600 frames turns typing that never ends into a failed check instead of an endless
  // loop.
  int f = 1;
  while (!p.Step(f * kFrame, false) && f < 600) ++f;
  EXPECT_EQ(p.visibleIndex(), 4);
  EXPECT_LE(f, 10);
}
