/*
 * Plays today's level until the deck is out and checks which dialog ends it, what that dialog
 * animates and what each of its two buttons leads to. PlayedOnToday seeds the stored count of
 * continues that decides the dialog, and SkipToTheEnd uses up the cards. Alpha and KeyRow then
 * read the canvases the way a player would see them. The number of continues is the hinge: 5 still
 * leads to the ordinary offer, 6 to the all-done dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/settings/SettingsStore.h"
#include "tests/daily/CalendarFixture.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::CalendarFixture;
using testing_support::HomeFixture;

// Today's continues as stored after that many out-of-cards offers of the day.
HomeFixture::Player PlayedOnToday(int continues) {
  HomeFixture::Player player{30, 500, 5};
  // The writes run later, when the fixture applies the saved player, so the count is captured by
  // value. The date in the key has to agree with the fixture's clock, 27 December 2026, for the
  // count to belong to today.
  player.saved = [continues] {
    platform::Prefs::SetInt("2026Dec27", continues);
    platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
    platform::Prefs::SetString("AdsEnabledToContinue", "false");
  };
  return player;
}

// Skips every card of today's level until the deck is out and a dialog ends the level.
bool SkipToTheEnd(CalendarFixture& calendar) {
  auto ended = [] {
    return CalendarFixture::InGame("AllDoneDialog") || CalendarFixture::InGame("OutOfCardsDialog");
  };
  // The limit of 250 taps keeps a level that never ends from looping forever.
  for (int card = 0; card < 250 && !ended(); ++card) {
    engine::GameObject* skip = CalendarFixture::GameObjectAt("DeckBar/SkipButton");
    if (!skip) return false;
    calendar.app().Tap(skip);
    // A tap counts once the next card is active and the click blocker is gone, so wait for that,
    // for the deck running out or for a dialog. The result is not checked: a wait that times out
    // leads to another tap.
    calendar.app().RunUntil(
        [&] {
          GameManager* game = GameManager::instance.get();
          return ended() || (game && game->GetActiveCard() && !game->clickBlocker->activeSelf()) ||
                 (game && game->outOfCards);
        },
        6.f);
  }
  // The deck can be out before its dialog has opened, so allow more time. The result tells whether
  // either dialog came up.
  return calendar.app().RunUntil(ended, 8.f);
}

// Gives -1 when the object or its group is absent, so a wrong path cannot pass for a hidden part,
// which reads 0.
float Alpha(const std::string& path) {
  engine::GameObject* object = CalendarFixture::GameObjectAt(path);
  auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1.f;
}

// The keys' layer over the dialog, as the player sees it: lit, outlined or hidden.
std::string KeyRow() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  engine::GameObject* layer = scene ? scene->Find("KeysSequenceCanvas") : nullptr;
  std::string shown;
  for (int k = 0; k < 4 && layer; ++k) {
    engine::Transform* key = layer->transform().Find("Keys/Key" + std::to_string(k));
    auto alpha = [&](const char* part) {
      engine::Transform* t = key ? key->Find(part) : nullptr;
      auto* group = t ? t->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
      return group ? group->alpha : 0.f;
    };
    const auto* whole = key ? key->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // One mark per key: a lit key followed by three outlined ones reads "K---", and four hidden
    // keys read as four spaces. A key caught between states shows '?'. Without the layer the loop
    // does not run and the text is empty, which differs from four spaces.
    shown += !whole || whole->alpha == 0 ? ' '
             : alpha("Earned") == 1      ? 'K'
             : alpha("Outline") == 1     ? '-'
                                         : '?';
  }
  return shown;
}

// Follows the dialog from its first frame to the calendar: the still picture, the card sequence
// with its sounds, then a double tap on collect that must count once.
TEST(AllDoneDialog, OnceTheDaysContinuesAreUsedItShowsTheKeysAndTheCardsArrivingThenCollects) {
  CalendarFixture calendar(PlayedOnToday(6));
  vtest::SoundRecorder heard;  // after the boot, which sets the window's mixer
  ASSERT_TRUE(calendar.Open());
  ASSERT_TRUE(calendar.PlaySelectedDay());
  ASSERT_TRUE(SkipToTheEnd(calendar));
  ASSERT_TRUE(CalendarFixture::InGame("AllDoneDialog"));
  EXPECT_FALSE(CalendarFixture::InGame("OutOfCardsDialog"));
  EXPECT_EQ(CalendarFixture::GameText("AllDoneDialog/Body/Title"), "ALL DONE!");
  EXPECT_EQ(KeyRow(), "K---") << "the level's one key lit on the dialog's row";
  EXPECT_EQ(Alpha("AllDoneDialog/Body/Cards"), 1.f);
  EXPECT_EQ(Alpha("AllDoneDialog/Body/RevavedBonusLose"), 0.f);
  // The built-in daily table ends on 25: the next go adds those and the usual five.
  EXPECT_EQ(CalendarFixture::GameText("AllDoneDialog/Body/Cards/Message"), "Play on with 30 more cards!");
  EXPECT_EQ(platform::Prefs::GetInt("2026Dec27", 0), 6) << "the day's count stays on the table's last entry";

  // After a short pause the "+25" card grows in, flies onto the pile and the count ticks up.
  engine::GameObject* card = CalendarFixture::GameObjectAt("AllDoneDialog/Body/CardStart/CardsToAdd");
  engine::GameObject* pile = CalendarFixture::GameObjectAt("AllDoneDialog/Body/Cards/Pile");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(pile, nullptr);
  // Taken before the sequence starts, to compare with the pile's place once it has been knocked
  // about.
  const engine::Vector3 pileAt = pile->transform().localPosition();
  // Drops the sounds of the level just played, so the counts below belong to the sequence alone.
  heard.Clear();
  calendar.app().RunFor(0.5f);
  EXPECT_EQ(heard.Count("MuffShort"), 0) << "nothing moves before the dialog's delay";
  float biggest = 0;
  ASSERT_TRUE(calendar.app().RunUntil(
      [&] {
        // The peak is gathered while frames run, because a scale read after the count has changed
        // could miss the growth.
        biggest = std::max(biggest, card->transform().localScale().x);
        return CalendarFixture::GameText("AllDoneDialog/Body/Cards/Pile/Counts/Total") == "+30";
      },
      4.f));
  EXPECT_EQ(CalendarFixture::GameText("AllDoneDialog/Body/CardStart/CardsToAdd/Text"), "+25");
  EXPECT_GT(biggest, 0.9f) << "the card grew in";
  calendar.app().RunFor(1.5f);
  for (const char* clip : {"MuffShort", "ClearSwish", "CardFlick", "Thump4", "PercNot"})
    EXPECT_EQ(heard.Count(clip), 1) << clip;
  EXPECT_EQ(pile->transform().localPosition().x, pileAt.x) << "the pile is back in its place";
  for (const char* burst :
       {"AllDoneDialog/Body/CardsToAddBurst", "AllDoneDialog/Body/Cards/Pile/Counts/CountBurst"})
    EXPECT_FALSE(CalendarFixture::GameObjectAt(burst)->GetComponent<engine::ParticleSystem>()->IsAlive())
        << burst;
  EXPECT_FALSE(CalendarFixture::InGame("AllDoneDialog/SequenceBlocker")) << "the dialog takes taps again";

  calendar.app().Tap(CalendarFixture::GameObjectAt("AllDoneDialog/Body/CollectKeysButton"));
  // The second tap must not end the challenge again: the end event is expected exactly once below.
  calendar.app().Tap(CalendarFixture::GameObjectAt("AllDoneDialog/Body/CollectKeysButton"));
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar", 10.f));
  ASSERT_TRUE(calendar.app().RunUntil(
      [] { return !CalendarFixture::Blocked() && !DailyManager::keysArriving; }, 15.f));
  EXPECT_EQ(HomeFixture::Events("daily_challenge_end"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("daily_challenge_end")["rewardAccepted"], "true");
  EXPECT_EQ(CalendarFixture::Look(CalendarFixture::kToday), "key 1");
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "1");
  EXPECT_EQ(CalendarFixture::Saved().FindMonth("December 2026")->FindDay(27)->numOfContinues, 6);
}

// Runs both sides of the limit, each on a fixture of its own so that no stored count or scene
// carries over. With 5 the check ends at the ordinary offer; with 6 it goes on to leave the dialog
// through its play-on button.
TEST(AllDoneDialog, PlayingOnHandsTheKeysToTheOutOfCardsOfferAndLeavesNothingMoving) {
  struct Case {
    int continues;
    const char* opens;
  };
  // One offer short of the table's end the level still ends on the ordinary offer.
  for (const Case& c : {Case{5, "OutOfCardsDialog"}, Case{6, "AllDoneDialog"}}) {
    SCOPED_TRACE(c.continues);
    CalendarFixture calendar(PlayedOnToday(c.continues));
    ASSERT_TRUE(calendar.Open());
    ASSERT_TRUE(calendar.PlaySelectedDay());
    ASSERT_TRUE(SkipToTheEnd(calendar));
    calendar.app().RunFor(0.2f);
    EXPECT_TRUE(CalendarFixture::InGame(c.opens));
    if (c.continues < 6) {
      EXPECT_FALSE(CalendarFixture::InGame("AllDoneDialog"));
      continue;
    }
    // Lets the sequence get past its opening pause, so that the reset checked below starts from
    // cards that have moved.
    calendar.app().RunFor(3.f);
    engine::GameObject* dialog = CalendarFixture::GameObjectAt("AllDoneDialog");
    calendar.app().Tap(CalendarFixture::GameObjectAt("AllDoneDialog/Body/PlayOnButton"));
    calendar.app().RunFor(0.5f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(CalendarFixture::InGame("OutOfCardsDialog"));
    EXPECT_EQ(KeyRow(), "    ") << "the offer shows the keys on its own row";
    // Hidden, the cards are put back for the next showing.
    EXPECT_EQ(CalendarFixture::GameObjectAt("AllDoneDialog/Body/Cards/Pile/Counts/Total")
                  ->GetComponent<engine::Text>()
                  ->text(),
              "+5");
    // The sequence takes the count from +5 to +30, which is 5 + 25, and grows the card. Hiding has
    // to undo both, and the scale is read again a second later to catch a tween still running.
    engine::GameObject* card = CalendarFixture::GameObjectAt("AllDoneDialog/Body/CardStart/CardsToAdd");
    EXPECT_EQ(card->transform().localScale().x, 0.f);
    calendar.app().RunFor(1.f);
    EXPECT_EQ(card->transform().localScale().x, 0.f) << "no tween of the sequence is left to move it";
    // Playing on keeps the challenge open, so no end event may have been sent.
    EXPECT_EQ(HomeFixture::Events("daily_challenge_end"), 0);
  }
}

}  // namespace
}  // namespace game
