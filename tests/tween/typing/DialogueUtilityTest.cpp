/*
 * Checks how a dialogue message with inline tags is split into text and commands, and how
 * animation commands become offsets for single characters. ProcessInputString returns the commands
 * and writes the message, without the tags it handled, to its second argument. Command positions
 * count laid-out characters, not bytes, by the same rules as VisibleCharactersUpToIndex.
 * SeparateOutTextAnimInfo then takes the animation commands out of that list as stretches, and
 * GetAnimPosAdjustment turns stretches, a character index and a time into an offset.
 */
#include <gtest/gtest.h>

#include "tests/tween/LogCapture.h"
#include "tween/typing/DialogueUtility.h"
#include "tween/typing/DialogueVertexAnimator.h"

using namespace game;
using engine::LogType;
using tweentest::LogCapture;

namespace {
std::vector<DialogueCommand> Process(const std::string& message, std::string& out) {
  return DialogueUtility::ProcessInputString(message, out);
}
}  // namespace

// The tag sits after H and i, so its position is 2, the index of the first character that follows
// it.
TEST(DialogueUtility, PauseTagBecomesACommandAtItsVisiblePosition) {
  std::string out;
  auto cmds = Process("Hi<p:long> there", out);
  EXPECT_EQ(out, "Hi there");
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].type, DialogueCommandType::Pause);
  EXPECT_EQ(cmds[0].position, 2);
  EXPECT_FLOAT_EQ(cmds[0].floatValue, 1.f);

  // A pause is written as a name, and each name stands for a fixed number of seconds. All five
  // share one assertion, so the name is printed to tell which one failed.
  for (auto [name, seconds] : std::vector<std::pair<std::string, float>>{
           {"tiny", 0.1f}, {"short", 0.25f}, {"normal", 0.666f}, {"long", 1.f}, {"read", 2.f}}) {
    auto c = Process("a<p:" + name + ">b", out);
    ASSERT_EQ(c.size(), 1u) << name;
    EXPECT_FLOAT_EQ(c[0].floatValue, seconds) << name;
  }
}

TEST(DialogueUtility, CommandsComeGroupedByKindWithPositionsInTheFinalText) {
  std::string out;
  // Laid out, the text is a0 b1 c2 d3 e4 f5 g6. The bold tags stay in the text for the text box to
  // read but take up no place, which is why the pause after f lands on 6 and not on 13.
  auto cmds = Process("<anim:wave>ab</anim><sp:20>c<p:short>d<b>e</b><anim:shake>f<p:tiny></anim>g", out);
  EXPECT_EQ(out, "abcd<b>e</b>fg");
  struct Want {
    DialogueCommandType type;
    int position;
  };
  // Pauses come first, then speed changes, animation starts and animation ends, whatever their
  // order in the message. Within one kind the message order is kept.
  std::vector<Want> want = {{DialogueCommandType::Pause, 3},           {DialogueCommandType::Pause, 6},
                            {DialogueCommandType::TextSpeedChange, 2}, {DialogueCommandType::AnimStart, 0},
                            {DialogueCommandType::AnimStart, 5},       {DialogueCommandType::AnimEnd, 2},
                            {DialogueCommandType::AnimEnd, 6}};
  ASSERT_EQ(cmds.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(cmds[i].type, want[i].type) << i;
    EXPECT_EQ(cmds[i].position, want[i].position) << i;
  }
  // With that grouping, index 2 is the speed change and 3 and 4 are the two animation starts.
  EXPECT_EQ(cmds[3].textAnimValue, TextAnimationType::wave);
  EXPECT_EQ(cmds[4].textAnimValue, TextAnimationType::shake);
  EXPECT_FLOAT_EQ(cmds[2].floatValue, 20.f);
}

TEST(DialogueUtility, TagValueRunsToTheFirstCloseOnOneLine) {
  struct Case {
    std::string message, cleaned;
    size_t commands;
  };
  std::vector<Case> cases = {
      {"a<sp:5/>b", "ab", 1},               // the slash stays in the value, which then is no number
      {"a<p:long\n>b", "a<p:long\n>b", 0},  // a tag does not span lines
      {"a<p:long", "a<p:long", 0},          // never closed
      {"a<sp:>b", "ab", 1},                 // empty value
      {"<p:long><p:long>", "", 2},
  };
  // Speeds that cannot be read are logged, and two of the rows hold one, so the capture covers the
  // loop and the call after it.
  LogCapture log;
  for (auto& c : cases) {
    std::string out;
    auto cmds = Process(c.message, out);
    EXPECT_EQ(out, c.cleaned) << c.message;
    EXPECT_EQ(cmds.size(), c.commands) << c.message;
  }
  // The value read is "5/", which gives the fallback speed of 150 and not 5.
  std::string out;
  auto cmds = Process("a<sp:5/>b", out);
  EXPECT_FLOAT_EQ(cmds[0].floatValue, 150.f);
}

TEST(DialogueUtility, VisibleCountFollowsWhatTheTextBoxLaysOut) {
  struct Case {
    std::string message;
    int visible;  // before the end of the message
  };
  // A closed tag counts nothing even if its name is unknown, apart from sprites and line breaks,
  // which take one place each. Without a closing bracket, as in "a<b", every character counts.
  std::vector<Case> cases = {
      {"abc", 3},
      {"<b>a</b><color=#FF0000>b</color>", 2},
      {"<sprite=3>a", 2},  // an inline sprite holds one place
      {"<sprite name=\"pin\">a", 2},
      {"a<br>b", 3},  // a line break tag is a character of its own
      {"a\nb", 3},
      {"S\xC3\xA3o Paulo", 9},  // a two-byte letter counts once
      {"3 < 5 > 2", 9},         // a lone angle bracket is text
      {"a<b", 3},
      {"<unknown>x", 1},
  };
  // The index is a byte offset into the raw message, tags included, so passing the size counts the
  // whole message.
  for (auto& c : cases)
    EXPECT_EQ(DialogueUtility::VisibleCharactersUpToIndex(c.message, static_cast<int>(c.message.size())),
              c.visible)
        << c.message;
  // An index outside the message is clamped: below zero nothing is counted, past the end
  // everything is.
  EXPECT_EQ(DialogueUtility::VisibleCharactersUpToIndex("abc", -4), 0);
  EXPECT_EQ(DialogueUtility::VisibleCharactersUpToIndex("abc", 99), 3);

  std::string out;
  auto cmds = Process("<sprite=1><p:long>x", out);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].position, 1);
  // Six letters stand before the tag but take seven bytes, so a position of 7 would mean bytes
  // were counted.
  cmds = Process("Z\xC3\xBCrich<p:read>!", out);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].position, 6);
}

TEST(DialogueUtility, AMessageOfThousandsOfTagsIsPlacedTagByTag) {
  // Each unit lays out "a", a sprite and a two-byte letter (3 places), then a speed tag; unclosed
  // tags on the last line stay text.
  std::string message;
  constexpr int kUnits = 3000;
  for (int i = 0; i < kUnits; ++i) message += "a<sprite=1>\xC3\xA3<b></b><sp:10>";
  // None of these has a closing bracket on its line. The newline added next keeps them from
  // running on to the bracket of the pause tag.
  for (int i = 0; i < 500; ++i) message += "<sp:";
  message += "\n<p:long>";
  std::string out;
  LogCapture log;
  auto cmds = Process(message, out);
  // One speed command for each unit and the single pause. The pause comes last in the message but
  // first in the list, because pauses are grouped ahead of speeds.
  ASSERT_EQ(cmds.size(), static_cast<size_t>(kUnits + 1));
  EXPECT_EQ(cmds[0].type, DialogueCommandType::Pause);
  // 3000 units of 3 places, 500 unclosed tags of 4 characters and the newline: 9000 + 2000 + 1 =
  // 11001.
  EXPECT_EQ(cmds[0].position, kUnits * 3 + 500 * 4 + 1);
  for (int i = 0; i < kUnits; ++i) {
    // The pause holds index 0, so unit i is at i + 1. Its speed tag follows its own three places:
    // unit 0 gives 3, unit 1 gives 6.
    ASSERT_EQ(cmds[static_cast<size_t>(i) + 1].position, (i + 1) * 3) << i;
    ASSERT_FLOAT_EQ(cmds[static_cast<size_t>(i) + 1].floatValue, 10.f) << i;
  }
  // Only handled tags leave the text: 7 bytes for each "<sp:10>" and 8 for "<p:long>". Sprite and
  // bold tags remain.
  EXPECT_EQ(out.size(), message.size() - kUnits * 7 - 8);
}

TEST(DialogueUtility, SpeedValuesReadTheSameEverywhere) {
  struct Case {
    std::string value;
    float speed;
    bool logged;
  };
  // Spaces around the number and a leading plus are accepted. Text that is not wholly a number,
  // and numbers that are zero, negative or not finite, give 150 and a log line.
  std::vector<Case> cases = {
      {"10", 10, false},   {"7.5", 7.5f, false}, {" 12 ", 12, false}, {"+3", 3, false},
      {"fast", 150, true}, {"7,5", 150, true},   {"", 150, true},     {"10x", 150, true},
      {"0", 150, true},    {"-4", 150, true},    {"nan", 150, true},  {"inf", 150, true},
  };
  for (auto& c : cases) {
    // A new capture for each row, so that a line logged by one value is not counted for the next.
    LogCapture log;
    EXPECT_FLOAT_EQ(DialogueUtility::ParseSpeed(c.value), c.speed) << c.value;
    EXPECT_EQ(!log.lines.empty(), c.logged) << c.value;
  }
}

TEST(DialogueUtility, AnimationTypeIgnoresCaseAndFallsBackToNone) {
  struct Case {
    std::string value;
    TextAnimationType type;
  };
  // The type's number works as well as its name. "none" is a valid name, so it logs nothing,
  // unlike the bad values below that also end up as none.
  std::vector<Case> cases = {{"Wave", TextAnimationType::wave},
                             {"SHAKE", TextAnimationType::shake},
                             {"none", TextAnimationType::none},
                             {"2", TextAnimationType::wave},
                             {"1", TextAnimationType::shake}};
  for (auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(DialogueUtility::GetTextAnimationType(c.value), c.type) << c.value;
    EXPECT_TRUE(log.lines.empty()) << c.value;
  }
  for (std::string bad : {"wobble", "7", ""}) {
    LogCapture log;
    EXPECT_EQ(DialogueUtility::GetTextAnimationType(bad), TextAnimationType::none);
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid Text Animation Type: " + bad)) << bad;
  }
}

TEST(DialogueUtility, UnknownPauseNameIsLoggedAndSkipped) {
  LogCapture log;
  std::string out;
  auto cmds = Process("a<p:forever>b<p:long>c", out);
  // The tag with the unknown name still leaves the text; only its command is dropped.
  EXPECT_EQ(out, "abc");
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].position, 2);
  EXPECT_TRUE(log.Has(LogType::Error, "Invalid Pause Name: forever"));
}

TEST(DialogueUtility, StretchesPairInOrderOfAppearance) {
  std::string out;
  auto cmds = Process("<sp:30><anim:wave>a<anim:shake>b</anim>c</anim>d", out);
  EXPECT_EQ(out, "abcd");
  // The list is changed in place: animation commands are taken out and the others stay for the
  // typing.
  auto stretches = DialogueVertexAnimator::SeparateOutTextAnimInfo(cmds);
  ASSERT_EQ(cmds.size(), 1u);  // only the speed change stays
  EXPECT_EQ(cmds[0].type, DialogueCommandType::TextSpeedChange);
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].type, TextAnimationType::wave);
  EXPECT_EQ(stretches[0].startIndex, 0);
  // The end index is exclusive. The first start (0) pairs with the first end (2) and the second
  // start (1) with the second end (3), so the stretches overlap instead of nesting.
  EXPECT_EQ(stretches[0].endIndex, 2);  // a and b
  EXPECT_EQ(stretches[1].type, TextAnimationType::shake);
  EXPECT_EQ(stretches[1].startIndex, 1);
  EXPECT_EQ(stretches[1].endIndex, 3);  // b and c

  LogCapture log;
  cmds = Process("<anim:wave>a<anim:shake>b</anim>c", out);
  // Two starts and one end cannot be paired, so no stretch is made at all, yet the animation
  // commands are still removed.
  EXPECT_TRUE(DialogueVertexAnimator::SeparateOutTextAnimInfo(cmds).empty());
  EXPECT_TRUE(cmds.empty());
  EXPECT_TRUE(
      log.Has(LogType::Error,
              "Unequal number of start and end animation commands. Start Commands: 2 End Commands: 1"));
}

TEST(DialogueUtility, OffsetOfWaveAndShakeStretches) {
  std::vector<TextAnimInfo> wave = {{0, 2, TextAnimationType::wave}};
  const float size = 40, t = 0.3f;
  for (int j = 0; j < 3; ++j) {
    auto off = DialogueVertexAnimator::GetAnimPosAdjustment(wave, j, size, t);
    // At size 40 the wave reaches 40 * 0.06 = 2.4 units, and each character runs 1.5 radians ahead
    // of the one before. Character 2 is at the exclusive end, so it does not move.
    float want = j < 2 ? std::sin(t * 6 + j * 1.5f) * size * 0.06f : 0.f;
    EXPECT_FLOAT_EQ(off.x, 0) << j;
    EXPECT_FLOAT_EQ(off.y, want) << j;
  }
  std::vector<TextAnimInfo> shake = {{0, 1, TextAnimationType::shake}};
  auto off = DialogueVertexAnimator::GetAnimPosAdjustment(shake, 0, size, t);
  float s = (0 + t) * 15;
  // Here s is 0.3 * 15 = 4.5. The two axes read the noise at different second coordinates so that
  // they do not move in step, and taking off 0.5 centres the shake on the resting place.
  EXPECT_FLOAT_EQ(off.x, size * 0.06f * (engine::Mathf::PerlinNoise(s, 0) - 0.5f));
  EXPECT_FLOAT_EQ(off.y, size * 0.06f * (engine::Mathf::PerlinNoise(s, 1000) - 0.5f));
  EXPECT_LE(std::abs(off.x), size * 0.03f);

  // Overlaps add up; none moves nothing.
  std::vector<TextAnimInfo> both = {
      {0, 1, TextAnimationType::wave}, {0, 1, TextAnimationType::shake}, {0, 1, TextAnimationType::none}};
  auto sum = DialogueVertexAnimator::GetAnimPosAdjustment(both, 0, size, t);
  auto w = DialogueVertexAnimator::GetAnimPosAdjustment({both[0]}, 0, size, t);
  EXPECT_FLOAT_EQ(sum.x, off.x + w.x);
  EXPECT_FLOAT_EQ(sum.y, off.y + w.y);
}
