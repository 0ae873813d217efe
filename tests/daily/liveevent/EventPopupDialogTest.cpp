/*
 * Checks what the player sees of a live event: the texts and the flight path as plain rules, then
 * the icon and popups in a built home scene. The fixture has the manager fetch its event first and
 * then loads the scene, whose builder makes the dialog. A test joins, hands the progress to the
 * dialog, and drives it by taps and by moving the clock. Results are read back from the scene
 * objects by path, and from the manager, the coins and the sent analytics.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "daily/liveevent/EventTimeLeft.h"
#include "daily/liveevent/LiveOpEventUpdate.h"
#include "daily/liveevent/WordCollectionPopup.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/daily/DailyFixture.h"
#include "tests/daily/LiveEventFixture.h"

namespace game {
namespace {

using test::DailyTest;
using test::ScriptedWeb;
using test::Sent;
using test::ShippedHeader;

TEST(EventTimeLeftRule, APartMinuteCountsWholeAndNothingLeftIsZero) {
  using engine::TimeSpan;
  // Builds a span from its parts; the cases negate it to stand for an end that has already passed.
  auto hms = [](int h, int m, int s) {
    return TimeSpan::FromHours(h) + TimeSpan::FromMinutes(m) + TimeSpan::FromSeconds(s);
  };
  struct Case {
    TimeSpan left;
    const char* shown;
  };
  // Minutes are rounded up, so 4:59:30 shows as 5H 0M and the last 30 seconds as 0H 1M, while an
  // exact 4:59:00 stays. Hours are not turned into days, as 51H shows, and a negative span is held
  // at zero.
  for (const Case& c :
       {Case{hms(4, 59, 30), "5H 0M"}, Case{hms(5, 0, 0), "5H 0M"}, Case{hms(4, 59, 0), "4H 59M"},
        Case{hms(26, 10, 0), "26H 10M"}, Case{hms(0, 0, 30), "0H 1M"}, Case{hms(51, 0, 0), "51H 0M"},
        Case{TimeSpan(0), "0H 0M"}, Case{-hms(0, 0, 5), "0H 0M"}, Case{-hms(30, 0, 0), "0H 0M"}})
    EXPECT_EQ(EventTimeLeft::Of(c.left).Text(), c.shown) << c.left.TotalSeconds();
}

TEST(WordsPopupRule, TheWordsOfTheLevelAndTheWordsToGo) {
  struct Case {
    int made, missing;
    const char* message;
    bool close;
  };
  // The words to go appear from 1 to 50 missing; at 51 the line is dropped as at 0 or below, and
  // the close flag goes with it. One word takes the singular in either half.
  for (const Case& c : {Case{12, 30, "You made 12 words\nthis level, 30 words to go.", true},
                        Case{1, 1, "You made 1 word\nthis level, 1 word to go.", true},
                        Case{12, 0, "You made 12 words\nthis level.", false},
                        Case{3, -2, "You made 3 words\nthis level.", false},
                        Case{5, 50, "You made 5 words\nthis level, 50 words to go.", true},
                        Case{5, 51, "You made 5 words\nthis level.", false}}) {
    const WordCollectionPopup::Texts texts = WordCollectionPopup::TextsFor(c.made, c.missing);
    EXPECT_EQ(texts.message, c.message) << c.made << " " << c.missing;
    EXPECT_EQ(texts.close, c.close) << c.missing;
    EXPECT_EQ(texts.badge, "+ " + std::to_string(c.made));
  }
}

TEST(ProgressFlightRule, TheArcRisesMidwayAndLongerFlightsGoFaster) {
  // The speed goes in steps: 4.49 still gives 6 and 4.5 gives 11. A distance of 10 has a step of
  // its own, 16, with 11 on either side at 9.5 and 10.5.
  for (const auto& [distance, speed] : std::vector<std::pair<float, float>>{
           {3, 6}, {4.49f, 6}, {4.5f, 11}, {9.5f, 11}, {10, 16}, {10.5f, 11}, {12, 21}})
    EXPECT_EQ(LiveOpEventUpdate::FlightSpeed(distance), speed) << distance;
  // Five points at even quarters of the way. The straight line would pass y = 200, 400 and 600;
  // the arc adds 50, 75 and 50 to these, and nothing at the two ends, so the flight starts and
  // lands exactly.
  const auto points = LiveOpEventUpdate::GetAnimationPoints({0, 0, 0}, {400, 800, 0});
  const std::vector<engine::Vector3> expected{
      {0, 0, 0}, {100, 250, 0}, {200, 475, 0}, {300, 650, 0}, {400, 800, 0}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_FLOAT_EQ(points[k].x, expected[k].x) << k;
    EXPECT_FLOAT_EQ(points[k].y, expected[k].y) << k;
  }
}

// A home scene with the event's icon and popups, a player of level 25 joined to a 10-word event.
class EventPopup : public DailyTest {
 protected:
  // The manager gets its event and picture before Home loads, so the dialog is built with both at
  // hand. Joining is left to each test, and the analytics are cleared last so that startup sends
  // nothing into the counts.
  EventPopup() {
    AppManager::levelCount = 300;
    player().SetCurrentLevel(25);
    web.Answer("get.php",
               R"({"op_id":4,"op_name":"Ten Words","op_header_image_url":"http://events.test/ten.png",)"
               R"("word_count":10,"coin_reward":300,"start_date":"2026-03-01","end_date":"2026-03-31",)"
               R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})");
    web.Answer("ten.png", ShippedHeader());
    // Runs at each load of Home, so the dialog member then refers to the newly built one. The hook
    // counts closings and ignores openings.
    engine::SceneManager::RegisterScene("Home", [this](engine::Scene&) {
      engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
      canvas->AddComponent<engine::Canvas>();
      dialog = EventPopupDialog::Build(canvas, {900, 1500});
      dialog->togglePopupStatus = [this](bool open) { closed += open ? 0 : 1; };
    });
    EventManager::Create();
    app.RunUntilRealtime([] { return EventManager::i->GetHeaderSprite() != nullptr; });
    app.LoadScene("Home");
    platform::Analytics::ClearRecorded();
  }
  EventManager& events() { return *EventManager::i; }
  // Also finds inactive objects, which lets a test read the position of something already hidden.
  // Gives null when there is no dialog or no such path.
  engine::GameObject* Find(const std::string& path) {
    engine::Transform* t = dialog ? dialog->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // Asks for the whole chain of parents, so an object inside a hidden popup counts as not shown.
  bool Shown(const std::string& path) {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // Gives an empty string for a missing, hidden or textless object, so comparing with a real text
  // also proves that it is visible.
  std::string Read(const std::string& path) {
    engine::GameObject* o = Find(path);
    const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text && o->activeInHierarchy() ? text->text() : std::string();
  }

  ScriptedWeb web;
  engine::Ref<EventPopupDialog> dialog;
  int closed = 0;
};

TEST_F(EventPopup, TheEnrolmentPopupShowsTheEventAndItsClosingFliesTheIconHomeOnce) {
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  // The popup takes its texts from the progress handed over here, so this comes before it is
  // displayed.
  dialog->SetupPopup(events().EnrollPlayer());
  dialog->DisplayEnrollPopup();
  EXPECT_EQ(Read("EventPopup/Body/Title"), "WORD COLLECTION");
  EXPECT_EQ(Read("EventPopup/Body/TimeLeft"), "48H 0M");
  EXPECT_EQ(Read("EventPopup/Body/Words"), "Collect\n10 Words");
  EXPECT_EQ(Read("EventPopup/Body/Prize"), "Earn\n300 coins!");
  EXPECT_EQ(Read("EventPopup/Body/Count"), "0/10");
  EXPECT_EQ(Find("EventPopup/Body/HeaderImage")->GetComponent<engine::Image>()->sprite()->width, 852);
  EXPECT_EQ(Read("EventIcon/Words"), "10");
  EXPECT_EQ(Read("EventIcon/Prize"), "300");
  EXPECT_EQ(Read("EventIcon/TimerPill/Timer"), "48H 0M");

  // The popup goes at once, but the blocker stays up while the copy of the icon flies. The closing
  // is reported when the flight is over, which is what the wait below looks for.
  app.Tap(Find("EventPopup/Body/CloseButton"));
  EXPECT_FALSE(Shown("EventPopup"));
  EXPECT_TRUE(Shown("EventBlocker"));
  ASSERT_TRUE(app.RunUntil([&] { return closed == 1; }, 4.f));
  EXPECT_FALSE(Shown("EventBlocker"));
  EXPECT_FALSE(Shown("EventIconCopy"));
  EXPECT_TRUE(Shown("EventIcon"));
  EXPECT_EQ(dialog->iconProgressImage->fillAmount(), 0.f);
  // The copy landed on the icon.
  EXPECT_NEAR(Find("EventIconCopy")->transform().position().x, Find("EventIcon")->transform().position().x,
              0.5f);

  // A tap on the icon shows the popup again, refreshed; closing it now only hides it.
  events().UpdateProgressData(3);
  // 48 hours less 90 minutes is 46H 30M. The seconds spent in the frames so far do not show,
  // because a part minute counts whole.
  app.clock().Advance(engine::TimeSpan::FromMinutes(90));
  app.Tap(Find("EventIcon/Badge"));
  ASSERT_TRUE(Shown("EventPopup"));
  EXPECT_EQ(Read("EventPopup/Body/Count"), "3/10");
  EXPECT_EQ(Read("EventPopup/Body/TimeLeft"), "46H 30M");
  app.Tap(Find("EventPopup/Body/CloseButton"));
  // Long enough for another flight to finish; the count of closings staying at 1 shows that none
  // was started.
  app.RunFor(3.f);
  EXPECT_FALSE(Shown("EventPopup"));
  EXPECT_FALSE(Shown("EventBlocker"));
  EXPECT_EQ(closed, 1);
  // The countdown follows the clock.
  EXPECT_EQ(Read("EventIcon/TimerPill/Timer"), "46H 30M");

  // While a home popup is open the icon opens nothing.
  EventPopupDialog::EventButtonEnabled = false;
  app.Tap(Find("EventIcon/Badge"));
  EXPECT_FALSE(Shown("EventPopup"));
}

// Drives the countdown kept by the player manager, which goes on when the scene that holds the
// dialog is gone.
TEST_F(EventPopup, TheLiveopCountdownExpiresTheEventInAnySceneAndHidesTheIcon) {
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  dialog->SetupPopup(events().EnrollPlayer());
  // Called after joining, since the countdown needs an end time to run towards.
  ASSERT_TRUE(PlayerManager::instance->CheckForLiveOpsTimer());
  app.clock().Advance(engine::TimeSpan::FromHours(47));
  // Gives the countdown more than a second to tick. What is left is then just under an hour, which
  // rounds up to 1H 0M.
  app.RunFor(1.5f);
  EXPECT_EQ(Read("EventIcon/TimerPill/Timer"), "1H 0M");
  EXPECT_EQ(events().GetProgressData()->Status, "InProgress");

  // The player is in a level when the time runs out.
  engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {});
  // This scene is empty and has no dialog, so the expiry cannot come from the icon or its timer
  // text.
  ASSERT_TRUE(app.LoadScene("Game"));
  app.clock().Advance(engine::TimeSpan::FromHours(1));
  app.RunFor(1.5f);
  EXPECT_TRUE(app.HasLog("TIMER EXPIRED"));
  EXPECT_EQ(events().GetProgressData()->Status, "Expired");
  ASSERT_EQ(Sent("liveop_end_wordCollection").size(), 1u);
  EXPECT_EQ(Sent("liveop_end_wordCollection")[0][1],
            (std::pair<std::string, std::string>{"liveop_result", "loss"}));

  // The next home screen shows no icon: the event is over.
  ASSERT_TRUE(app.LoadScene("Home"));
  EXPECT_FALSE(events().CheckIfInProgress());
  EXPECT_FALSE(Shown("EventIcon"));
}

TEST_F(EventPopup, AWonEventOpensTheWinPopupWithThePrize) {
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  dialog->SetupPopup(events().EnrollPlayer());
  // Twelve words for a goal of 10: the event is won, and the popup shows 10/10 and not 12/10.
  events().UpdateProgressData(12);
  // The completed flag makes this flight end in the win popup. The blocker covers the screen until
  // then.
  dialog->AnimateAddingProgress(12, events().DidPlayerCompleteEvent());
  EXPECT_TRUE(Shown("EventBlocker"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown("EventWinPopup"); }, 6.f));
  EXPECT_FALSE(Shown("EventBlocker"));
  EXPECT_EQ(Read("EventWinPopup/Body/Title"), "YOU DID IT!");
  EXPECT_EQ(Read("EventWinPopup/Body/Prize/Value"), "300");
  EXPECT_EQ(Read("EventWinPopup/Body/Count"), "10/10");
  const int coins = PlayerManager::instance->GetCoins();
  app.Tap(Find("EventWinPopup/Body/CollectButton"));
  // The second tap must not pay again; the coins rise by 300 once and a single coin_added is sent.
  app.Tap(Find("EventWinPopup/Body/CollectButton"));
  ASSERT_TRUE(app.RunUntil([&] { return PlayerManager::instance->GetCoins() != coins; }, 10.f));
  // The wait above ends at the first change of the coins, so these seconds leave room for the rest
  // of the payment, or for a wrongly repeated one, before the total is compared.
  app.RunFor(2.f);
  EXPECT_EQ(PlayerManager::instance->GetCoins(), coins + 300);
  EXPECT_FALSE(Shown("EventWinPopup"));
  EXPECT_FALSE(Shown("EventBlocker"));
  ASSERT_EQ(Sent("coin_added").size(), 1u);
  EXPECT_EQ(events().GetProgressData()->Status, "WIN");
  EXPECT_TRUE(events().GetProgressData()->PrizeClaimed);
}

}  // namespace
}  // namespace game
