// A shown number counting up as the player sees it: the text read every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/extensions/StringExtensions.h"
#include "engine/tweening/Ease.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"
#include "tests/tween/TweenFixture.h"
#include "tween/grant/TextTicker.h"

using namespace game;
using tweentest::Element;

namespace {

struct Counter {
  vtest::TestApp app;
  Element coins{"Coins"};
  engine::Text* text;
  TextTicker* ticker;
  Counter() {
    text = coins.obj->AddComponent<engine::Text>();
    ticker = coins.Add<TextTicker>();
    coins.Wake();
    ticker->Setup();
  }
  // The texts shown, one entry per change, over the given frames.
  std::vector<std::string> Watch(int frames) {
    std::vector<std::string> seen{text->text()};
    for (int i = 0; i < frames; ++i) {
      app.RunFrames(1);
      if (text->text() != seen.back()) seen.push_back(text->text());
    }
    return seen;
  }
};

int Shown(const std::string& s) { return StringExtensions::ConvertToInt(s); }

}  // namespace

TEST(TextTicker, CountsUpInChunksQuicklyThenSlowlyAndEndsOnTheTarget) {
  Counter c;
  c.ticker->SetFormattedText(100);
  std::string atCompletion;
  c.ticker->DoTick(250, [&] { atCompletion = c.text->text(); });
  const std::vector<std::string> seen = c.Watch(181);
  EXPECT_EQ(seen.back(), "350");
  EXPECT_EQ(atCompletion, "350");  // written before the completion action runs
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(Shown(seen[i]), Shown(seen[i - 1])) << seen[i];
  // Each rewrite skips three rises of the whole value: far fewer texts than numbers.
  EXPECT_LT(seen.size(), 50u);
  EXPECT_GT(seen.size(), 15u);
  // Eased out: the first second covers most of the way.
  Counter d;
  d.ticker->SetFormattedText(100);
  d.ticker->DoTick(250, nullptr);
  d.app.RunFrames(60);
  const float expected = 100 + 250 * engine::EaseValue(engine::Ease::OutCubic, 1.f / 3);
  EXPECT_LE(Shown(d.text->text()), expected + 1);
  EXPECT_GE(Shown(d.text->text()), expected - 12);  // at most a chunk behind
}

TEST(TextTicker, WithoutChunksEveryRiseRewritesAndBigNumbersAreGrouped) {
  Counter c;
  c.ticker->SetAllSettings(1, 0, linear);
  c.ticker->SetFormattedText("12,340");
  c.ticker->DoTick(37, nullptr);
  const std::vector<std::string> seen = c.Watch(61);
  // Less than one whole value a frame: every one of them is shown.
  ASSERT_EQ(seen.size(), 38u);
  EXPECT_EQ(seen[1], "12,341");
  EXPECT_EQ(seen.back(), "12,377");
}

TEST(TextTicker, NothingToAddNegativeAmountsAndTextsWithoutANumber) {
  {
    Counter c;
    c.ticker->SetFormattedText(1234);
    bool done = false;
    c.ticker->DoTick(0, [&] { done = true; });
    EXPECT_EQ(c.Watch(181), (std::vector<std::string>{"1,234"}));
    EXPECT_TRUE(done);
  }
  {
    // Falling values never rise above the last whole one: the old number until the end.
    Counter c;
    c.ticker->SetFormattedText(300);
    c.ticker->DoTick(-120, nullptr);
    EXPECT_EQ(c.Watch(181), (std::vector<std::string>{"300", "180"}));
  }
  {
    // No digit counts from 0 (the reader logs it); a minus sign is dropped like any other mark.
    Counter c;
    c.text->SetText("none");
    c.ticker->DoTick(40, nullptr);
    EXPECT_EQ(c.Watch(181).back(), "40");
    EXPECT_TRUE(c.app.HasLog("none") || c.app.CountLogs(engine::LogType::Error) > 0);
    c.text->SetText("-5");
    c.ticker->DoTick(10, nullptr);
    EXPECT_EQ(c.Watch(181).back(), "15");
  }
}

TEST(TextTicker, ASecondCountMidWayEndsOnTheNewestTargetAndBothFinish) {
  Counter c;
  c.ticker->SetFormattedText(100);
  std::vector<std::string> order;
  c.ticker->DoTick(250, [&] { order.push_back("first " + c.text->text()); });
  c.app.RunFrames(45);
  ASSERT_LT(Shown(c.text->text()), 350);
  // 50 more while the first count still runs: the total is 400, not what is shown plus 50.
  c.ticker->DoTick(50, [&] { order.push_back("second " + c.text->text()); });
  const std::vector<std::string> seen = c.Watch(181);
  EXPECT_EQ(seen.back(), "400");
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(Shown(seen[i]), Shown(seen[i - 1]));
  EXPECT_EQ(order, (std::vector<std::string>{"first 400", "second 400"}));
}
