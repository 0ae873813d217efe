/*
 * Checks the live event manager first through its static rules and then through whole runs against
 * a scripted web. In a run the manager fetches a definition, then the picture that it names, and
 * caches the picture in the data folder; joining turns the definition into a progress record
 * stored with the player. Tests start a further run by destroying the manager and creating
 * another, while cache and stored progress stay, so what the next run shows must come from those.
 * Downloads finish some frames after they are asked for, so a test waits on a condition before it
 * reads a result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "daily/liveevent/EventManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "platform/device/DataFiles.h"
#include "platform/device/Png.h"
#include "tests/daily/DailyFixture.h"
#include "tests/daily/LiveEventFixture.h"
#include "tests/platform/device/JpegBytes.h"

namespace game {
namespace {

using test::DailyTest;
using test::EventServer;
using test::ScriptedWeb;
using test::Sent;
using test::ShippedHeader;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// A definition as the service writes it, with the fields a case changes.
std::string Definition(int id, const std::string& image) {
  // The picture address ends in the given file name, the same name under which a test scripts the
  // picture's answer. The level limits are strings in the JSON while the counts are numbers, and
  // the reader depends on that difference.
  return R"({"op_id":)" + std::to_string(id) + R"(,"op_name":"Event )" + std::to_string(id) +
         R"(","op_header_image_url":"http://events.test/img/)" + image +
         R"(","word_count":10,"coin_reward":300,"start_date":"2026-03-10","end_date":"2026-03-20",)"
         R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})";
}

// The definition with one member set to a JSON value.
std::string With(const std::string& body, const std::string& key, const std::string& value) {
  // The value is itself parsed as JSON, so a case can change the type as well as the amount: -5
  // becomes a number, while "48" in its own quotes becomes a string.
  engine::Json json = engine::Json::parse(body);
  json[key] = engine::Json::parse(value);
  return json.dump();
}

// Calls the static rules directly, with no manager and no web, so each boundary can be tried with
// exact values.
TEST(LiveEventRules, TheCachedNameTheRunningWindowAndTheLevelsThatMayJoin) {
  struct NameCase {
    const char* url;
    std::optional<std::string> name;
  };
  // The name is the last part of the address without query and fragment, its case kept:
  // Header-2.JPG?v=3#top gives Header-2.JPG. It becomes a file name in the cache folder, so
  // whatever could lead elsewhere gives no name: dots in a row, percent codes, backslashes,
  // blanks, an empty stem, or an ending other than the picture types.
  for (const NameCase& c : std::vector<NameCase>{
           {"http://h/vorna3_liveop/wordcollection/images/winter_words.png", "winter_words.png"},
           {"https://h/a/Header-2.JPG?v=3#top", "Header-2.JPG"},
           {"winter.jpeg", "winter.jpeg"},
           {"http://h/img/../../settings.sqlite", std::nullopt},
           {"http://h/img/..", std::nullopt},
           {"http://h/img/", std::nullopt},
           {"http://h/img/%2e%2e%2fsettings.png", std::nullopt},
           {"http://h/img/a..png", std::nullopt},
           {"http://h/img/.png", std::nullopt},
           {"http://h/img/a b.png", std::nullopt},
           {"http://h/img/picture.gif", std::nullopt},
           {"http://h/img/pic\\..\\x.png", std::nullopt},
       })
    EXPECT_EQ(EventManager::HeaderFileName(c.url), c.name) << c.url;
  // Characters and ending are fine here; the 124 characters of the whole name are what is too
  // long.
  EXPECT_FALSE(EventManager::HeaderFileName("http://h/" + std::string(120, 'a') + ".png"));

  // From just after the first day's midnight to just before the midnight after the last day.
  LiveEventData event;
  event.start_date = "2027-03-10";
  event.end_date = "2027-03-12";
  using engine::DateTime;
  auto at = [](int day, int h, int m, int s) {
    return DateTime(2027, 3, day, h, m, s, 0, engine::DateTimeKind::Local);
  };
  // The start is exclusive to the second: midnight of the 10th is still outside, one second later
  // is inside. The last day counts whole, so the window closes at midnight of the 13th.
  EXPECT_FALSE(EventManager::IsRunning(event, at(10, 0, 0, 0)));
  EXPECT_TRUE(EventManager::IsRunning(event, at(10, 0, 0, 1)));
  EXPECT_TRUE(EventManager::IsRunning(event, at(12, 23, 59, 59)));
  EXPECT_FALSE(EventManager::IsRunning(event, at(13, 0, 0, 0)));
  EXPECT_FALSE(EventManager::IsRunning(event, at(9, 12, 0, 0)));
  // A start that does not read counts as the earliest day; an end that does not read ends it.
  event.start_date = "someday";
  // 1 March lies before the former start, and it runs now because the end, 12 March, still holds.
  EXPECT_TRUE(EventManager::IsRunning(event, at(1, 12, 0, 0)));
  // The text has the right shape but names no day of the calendar, so it does not read either.
  event.end_date = "2027-02-30";
  EXPECT_FALSE(EventManager::IsRunning(event, at(11, 12, 0, 0)));

  LiveEventData levels;
  levels.startingLevelEligible = "20";
  levels.fromLastLevelEligible = "10";
  struct LevelCase {
    int level, levelCount;
    bool eligible;
  };
  // With 100 levels the limits 20 and 10 admit levels 20 to 89: the first is inclusive, and 100 -
  // 10 = 90 is already out. With a level count of 0 no level fits, which covers a count that is
  // not known yet.
  for (const LevelCase& c : {LevelCase{19, 100, false}, LevelCase{20, 100, true}, LevelCase{89, 100, true},
                             LevelCase{90, 100, false}, LevelCase{50, 0, false}})
    EXPECT_EQ(EventManager::IsEligible(levels, c.level, c.levelCount), c.eligible)
        << c.level << "/" << c.levelCount;
  // Level 50 of 100 would pass with a readable limit. Empty text, words, a fraction and a number
  // beyond 32 bits must refuse the player instead of falling back to 0, which would admit them.
  for (const char* bad : {"", "twenty", "20.5", "99999999999"}) {
    levels.startingLevelEligible = bad;
    EXPECT_FALSE(EventManager::IsEligible(levels, 50, 100)) << bad;
  }
}

class LiveEvent : public DailyTest {
 protected:
  // Level 25 of 300 lies between the limits 20 and 290 of the definitions used here, so a refused
  // join has another cause. Clearing the recorded analytics leaves in Sent what the test itself
  // brings about.
  LiveEvent() {
    AppManager::levelCount = 300;
    player().SetCurrentLevel(25);
    platform::Analytics::ClearRecorded();
  }
  // Follows the current instance, so after Restart it yields the new manager, while a reference
  // taken earlier refers to a destroyed one. It needs a manager to exist.
  EventManager& events() { return *EventManager::i; }
  // The manager of a new run (the data folder and the stored progress stay).
  EventManager& Restart() {
    // The old object has to be gone before Create runs, hence the immediate form of destruction.
    // With no manager yet, this step is skipped and Restart simply creates the first.
    if (EventManager* old = EventManager::i.get()) engine::DestroyImmediate(old->gameObject());
    return *EventManager::Create();
  }
  bool Wait(const std::function<bool()>& done) { return app.RunUntilRealtime(done, 10.f); }
  // Counts lines instead of asking whether one exists, so that a test can tell a new line from an
  // equal one logged earlier.
  int Logged(const std::string& part) const {
    int n = 0;
    for (const auto& [type, line] : app.logs()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(LiveEvent, TheServersEventIsJoinedWithItsPictureCachedAndKeptAcrossScenes) {
  EventServer server(app);
  engine::SceneManager::RegisterScene("First", [](engine::Scene&) {});
  engine::SceneManager::RegisterScene("Second", [](engine::Scene&) {});
  // Registering makes nothing by itself here; the manager appears with the first scene that loads,
  // as the check after LoadScene shows.
  EventManager::Register();
  ASSERT_TRUE(app.LoadScene("First"));
  ASSERT_TRUE(EventManager::i);
  // The picture's address comes from the definition, so once the sprite is there the definition
  // must have been read too.
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  const LiveEventData* data = events().GetLiveData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->op_id, 20260313);
  EXPECT_EQ(data->op_name, "Winter Words");
  EXPECT_EQ(data->start_date, "2026-03-13");
  EXPECT_EQ(data->end_date, "2026-03-16");
  EXPECT_EQ(data->word_count, 100);
  EXPECT_EQ(data->length_hours, 48);
  EXPECT_EQ(events().GetHeaderSprite()->width, 852);
  EXPECT_EQ(events().GetHeaderSprite()->height, 300);
  EXPECT_TRUE(platform::DataFiles::Exists("eventHeaders/winter_words.png"));
  // One download so far. The same count is taken again after the restart, where a second download
  // would raise it to 2.
  EXPECT_EQ(Logged("NO IMAGE, downloading"), 1);

  // The manager survives the next scene, and no second one is made.
  ASSERT_TRUE(app.LoadScene("Second"));
  ASSERT_TRUE(EventManager::i);
  EXPECT_EQ(events().GetLiveData()->op_id, 20260313);
  EXPECT_EQ(engine::SceneManager::PersistentScene().Find("EventManager"), events().gameObject());

  // The home screen's status check joins a player of level 25.
  EXPECT_FALSE(events().DoCheckForMatchingIds());
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  const LiveEventProgress joined = events().EnrollPlayer();
  // The player's own end time runs 48 hours from the moment of joining and is independent of
  // end_date. No frame runs between the join and this line, so both read the same clock time.
  const std::string endTime = engine::Clock::Now().AddHours(48).ToStoredString();
  EXPECT_EQ(joined.EndTime, endTime);
  EXPECT_EQ(joined.Status, "InProgress");
  EXPECT_EQ(joined.MaxProgress, 100);
  EXPECT_EQ(Sent("liveop_enroll_wordCollection"),
            (std::vector<Parameters>{{{"liveop_id", "20260313"}, {"liveop_end_time", endTime}}}));
  // Joining also saves: the text kept with the player reads back equal to the returned record,
  // which is what the next run relies on.
  EXPECT_EQ(LiveEventProgress::FromText(player().CurrentEventData(), nullptr), joined);
  EXPECT_TRUE(events().DoCheckForMatchingIds());
  EXPECT_TRUE(events().CheckIfInProgress());

  // The next run loads the stored progress and finds the picture in its cache.
  EventManager& next = Restart();
  next.ConvertStringToProgressData();
  // Waits for the picture and the definition, because with stored progress either may be ready
  // before the other.
  ASSERT_TRUE(Wait([&] { return next.GetHeaderSprite() && next.liveEventData; }));
  EXPECT_EQ(Logged("NO IMAGE, downloading"), 1);
  EXPECT_EQ(next.GetInProgressId(), 20260313);
  EXPECT_EQ(next.GetInProgressExpirationTime(), endTime);
  EXPECT_TRUE(next.DoCheckForMatchingIds());
}

// Follows one joined event over its 48 hours on the test clock and shows that an ended state is
// final.
TEST_F(LiveEvent, AnEventPastItsEndTimeExpiresAtItsNextCheckAndReportsTheLossOnce) {
  ScriptedWeb web;
  web.Answer("get.php", Definition(7, "seven.png"));
  web.Answer("seven.png", ShippedHeader());
  EventManager::Create();
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  const LiveEventProgress joined = events().EnrollPlayer();
  int hidden = 0;
  EventManager::disableIcon = [&] { ++hidden; };
  engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {});
  ASSERT_TRUE(app.LoadScene("Home"));

  app.clock().Advance(engine::TimeSpan::FromHours(47));
  EXPECT_TRUE(events().CheckIfInProgress());
  // Four words are now pending, with the old progress still behind the current one. Expiry has to
  // settle that difference, which is why the old value is read again below.
  events().UpdateProgressData(4);
  // 47 + 1.5 hours passes the 48 hour end. Nothing expires the event in between; the check on the
  // next line finds the time gone, sets the status and sends the report.
  app.clock().Advance(engine::TimeSpan::FromHours(1.5));
  EXPECT_FALSE(events().CheckIfInProgress());
  EXPECT_EQ(events().GetProgressData()->Status, "Expired");
  EXPECT_EQ(events().GetOldProgress(), 4);  // nothing pending any more
  EXPECT_EQ(hidden, 1);
  // The reported duration is the event's full length, 48 x 60 = 2880 minutes, and not the 2910
  // that passed until the check noticed.
  EXPECT_EQ(Sent("liveop_end_wordCollection"),
            (std::vector<Parameters>{{{"liveop_id", "7"},
                                      {"liveop_result", "loss"},
                                      {"liveop_completionTime", "2880"},
                                      {"word_count", "4"},
                                      {"liveop_end_time", joined.EndTime}}}));
  EXPECT_NE(player().CurrentEventData().find(R"("Status":"Expired")"), std::string::npos);
  // Ended: later checks, words and wins change and send nothing.
  EXPECT_FALSE(events().CheckIfInProgress());
  // Ten more words would reach the goal of 10, so a missing guard on the ended status would show
  // up as progress here.
  events().UpdateProgressData(10);
  events().HandleAnalyticCall("win");
  EXPECT_EQ(events().GetProgressData()->CurrentProgress, 4);
  EXPECT_EQ(Sent("liveop_end_wordCollection").size(), 1u);
  // The same event is not joined again.
  EXPECT_TRUE(events().DoCheckForMatchingIds());
}

// Separates two sources that can disagree: the definition says what the service offers now, the
// stored progress says what the player is in.
TEST_F(LiveEvent, WhileAnEventRunsItShowsItsOwnPictureAndTheNextOneWaitsUntilItEnds) {
  ScriptedWeb web;
  web.Answer("get.php", Definition(1, "first.png"));
  web.Answer("first.png", ShippedHeader());
  // Same size as the shipped header, four bytes to a pixel, so the two pictures are told apart by
  // sprite name and not by dimensions.
  platform::Image other{852, 300, std::vector<uint8_t>(852 * 300 * 4, 200)};
  web.Answer("second.png", *platform::Png::Encode(other));
  EventManager::Create();
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  events().EnrollPlayer();

  // The service moves on to event 2 while event 1 still runs for the player.
  web.Answer("get.php", Definition(2, "second.png"));
  EventManager& next = Restart();
  next.ConvertStringToProgressData();
  // The wait ends after the second picture has been requested, and the frames after it let the
  // answer arrive. Checking sooner would pass even if that answer replaced the first picture.
  ASSERT_TRUE(Wait(
      [&] { return next.liveEventData && next.liveEventData->op_id == 2 && web.Requests("second.png"); }));
  app.RunFrames(5);
  ASSERT_TRUE(next.GetHeaderSprite());
  EXPECT_EQ(next.GetHeaderSprite()->name, "first");
  EXPECT_TRUE(next.CheckIfInProgress());  // so the home screen joins nothing
  // The ids differ, stored 1 against offered 2, so this check alone would allow a join; the
  // running event is what holds it back.
  EXPECT_FALSE(next.DoCheckForMatchingIds());

  // Once event 1 is over, event 2's picture shows and event 2 can be joined.
  next.HandleAnalyticCall("win");
  // The status is saved along with the progress, and the third run reads it from there to see that
  // event 1 is over.
  next.SetStatus("WIN");
  EventManager& third = Restart();
  third.ConvertStringToProgressData();
  // Waits for the name, as a sprite of the first event would not prove the change.
  ASSERT_TRUE(Wait([&] {
    return third.liveEventData && third.GetHeaderSprite() && third.GetHeaderSprite()->name == "second";
  }));
  EXPECT_FALSE(third.CheckIfInProgress());
  ASSERT_TRUE(third.DoCheckIfLiveEventIsActive());
  EXPECT_EQ(third.EnrollPlayer().OpId, 2);
}

// The service may name its picture .jpg or .jpeg: it shows as a PNG one does, is cached as PNG
// and read from the cache at the next run; a JPEG beyond the size limit is refused.
TEST_F(LiveEvent, AJpegPictureShowsAndIsCachedWithinTheSameLimits) {
  ScriptedWeb web;
  web.Answer("get.php", Definition(3, "Header-3.jpg"));
  web.Answer("Header-3.jpg", ::test::JpegBytes(::test::Plain(852, 300, 30, 120, 220)));
  // One pixel beyond the side limit and 8 high, so width alone is the reason for refusal.
  web.Answer("wide.jpeg", ::test::JpegBytes(::test::Plain(EventManager::kMaxImageSide + 1, 8, 1, 2, 3)));
  EventManager::Create();
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  EXPECT_EQ(events().GetHeaderSprite()->width, 852);
  EXPECT_EQ(events().GetHeaderSprite()->height, 300);
  // The cached file keeps its .jpg name although its content is PNG, so a reader of the cache must
  // not go by the ending. Decoding it as PNG below proves the conversion.
  const std::optional<std::string> cached = platform::DataFiles::ReadAllBytes("eventHeaders/Header-3.jpg");
  ASSERT_TRUE(cached);
  const std::optional<platform::Image> image = platform::Png::Decode(*cached);
  ASSERT_TRUE(image);
  // Index 2 is the blue byte of the first pixel. JPEG is lossy, so the value may differ a little
  // from 220.
  EXPECT_NEAR(image->rgba[2], 220, 4);  // the picture's own blue
  EXPECT_EQ(Logged("Texture Null"), 0);

  EventManager& next = Restart();
  ASSERT_TRUE(Wait([&] { return next.GetHeaderSprite() != nullptr; }));
  EXPECT_EQ(web.Requests("Header-3.jpg"), 1) << "the second run reads its cache";

  web.Answer("get.php", Definition(4, "wide.jpeg"));
  next.TryDownloadEventData();
  // The count was 0 before, so the line must come from the wide picture. The earlier header stays
  // in place, as the last check confirms.
  ASSERT_TRUE(Wait([&] { return Logged("Texture Null") > 0; }));
  EXPECT_TRUE(app.HasLog("beyond the limit"));
  EXPECT_FALSE(platform::DataFiles::Exists("eventHeaders/wide.jpeg"));
  EXPECT_EQ(next.GetHeaderSprite()->name, "Header-3");
}

// Goes through refused definitions, then bodies that mean no event, then refused pictures, and
// last the empty object that is accepted.
TEST_F(LiveEvent, HostileDefinitionsAndPicturesAreRefusedWithALogLineAndLeaveTheEventAsItWas) {
  ScriptedWeb web;
  web.Answer("good.png", ShippedHeader());
  struct Case {
    std::string body;
    std::string log;  // a part of the line that says why
  };
  // Each body breaks one rule. The first is an empty object but for its 70 KiB of blanks, so its
  // size is what refuses it; the second is well-formed but nested 100 deep. Then come numbers out
  // of range, an id beyond 32 bits, a string where a number belongs, and an array in place of an
  // object.
  const std::vector<Case> cases = {
      {"{" + std::string(70 * 1024, ' ') + "}", "refused"},
      {R"({"op_id":1,"x":)" + std::string(100, '[') + std::string(100, ']') + "}", "refused"},
      {With(Definition(1, "good.png"), "word_count", "-5"), "word_count"},
      {With(Definition(1, "good.png"), "coin_reward", "1000000000"), "coin_reward"},
      {With(Definition(1, "good.png"), "length_hours", "100000"), "length_hours"},
      {With(Definition(1, "good.png"), "op_id", "99999999999"), "refused"},
      {With(Definition(1, "good.png"), "length_hours", R"("48")"), "refused"},
      {R"([{"op_id":1}])", "refused"},
  };
  // Every case after a sound definition: the sound one stays.
  web.Answer("get.php", Definition(5, "good.png"));
  EventManager::Create();
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 80));
    // The same line is logged for each case, so the test waits for the count to rise above what it
    // was before this download.
    const int warnings = Logged("the event definition is refused");
    web.Answer("get.php", c.body);
    events().TryDownloadEventData();
    ASSERT_TRUE(Wait([&] { return Logged("the event definition is refused") > warnings; }));
    EXPECT_TRUE(app.HasLog(c.log));
    EXPECT_EQ(events().GetLiveData()->op_id, 5);
  }
  // No event now: an empty body and a text without "{" change nothing either.
  for (const char* none : {"", "no event"}) {
    web.Answer("get.php", none);
    // With no refusal to wait for, the test waits for the request itself and then gives the answer
    // a few frames to be handled.
    const int asked = web.Requests("get.php");
    events().TryDownloadEventData();
    ASSERT_TRUE(Wait([&] { return web.Requests("get.php") > asked; }));
    app.RunFrames(3);
    EXPECT_EQ(events().GetLiveData()->op_id, 5);
  }

  // Picture addresses that would pick a path, and pictures that are none, leave no header.
  struct PictureCase {
    std::string url;
    std::string body;
    std::string log;
  };
  // These addresses do have answers, so a missing file at the end shows that the manager declined
  // it and not that nothing was served.
  web.Answer("settings.sqlite", "SQLite format 3");
  web.Answer("huge.png",
             *platform::Png::Encode(platform::Image{4000, 10, std::vector<uint8_t>(4000 * 10 * 4, 1)}));
  web.Answer("junk.png", "not a picture at all");
  // The first two give no file name, plainly and percent-coded. The third has a good name but no
  // web scheme. The last two pass both checks and fail when the bytes are read: one picture is too
  // wide, the other is no picture.
  const std::vector<PictureCase> pictures = {
      {"http://events.test/img/../../settings.sqlite", "", "names no picture file"},
      {"http://events.test/img/..%2F..%2Fsettings.png", "", "names no picture file"},
      {"file:///tmp/good2.png", "", "no web address"},
      {"http://events.test/img/huge.png", "", "Texture Null"},
      {"http://events.test/img/junk.png", "", "Texture Null"},
  };
  for (const PictureCase& c : pictures) {
    SCOPED_TRACE(c.url);
    web.Answer("get.php",
               R"({"op_id":9,"op_header_image_url":")" + c.url +
                   R"(","word_count":10,"start_date":"2026-03-10","end_date":"2026-03-20",)"
                   R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})");
    // A new manager for each case starts without a sprite; otherwise a header from before could
    // remain and hide the result.
    EventManager& fresh = Restart();
    // A bad picture does not make the definition bad: it is taken, and just the header stays away.
    ASSERT_TRUE(Wait([&] { return fresh.liveEventData.has_value(); }));
    ASSERT_TRUE(Wait([&] { return app.HasLog(c.log); }));
    app.RunFrames(3);
    EXPECT_FALSE(fresh.GetHeaderSprite());
    // Without a picture nothing can be joined.
    EXPECT_FALSE(fresh.DoCheckIfLiveEventIsActive());
  }
  EXPECT_FALSE(platform::DataFiles::Exists("settings.sqlite"));
  EXPECT_FALSE(platform::DataFiles::Exists("eventHeaders/huge.png"));
  EXPECT_FALSE(platform::DataFiles::Exists("eventHeaders/junk.png"));

  // "{}" is a definition of zeros, never running: it names no picture and no level may join.
  web.Answer("get.php", "{}");
  EventManager& empty = Restart();
  // Unlike the bodies without a brace, this one replaces the definition, so the manager holds data
  // whose id is 0.
  ASSERT_TRUE(Wait([&] { return empty.liveEventData.has_value(); }));
  EXPECT_EQ(empty.GetLiveData()->op_id, 0);
  EXPECT_FALSE(empty.DoCheckIfLiveEventIsActive());
}

TEST_F(LiveEvent, AStoredProgressThatDoesNotReadLeavesNoneLoadedAndIsReplacedAtTheNextEnrolment) {
  ScriptedWeb web;
  web.Answer("get.php", Definition(3, "three.png"));
  web.Answer("three.png", ShippedHeader());
  // Three ways to fail: text that is no JSON, a member of the wrong type, and a well-typed count
  // below zero.
  for (const char* stored : {"{broken", R"({"OpId":"x"})", R"({"OpId":1,"CurrentProgress":-4})"}) {
    SCOPED_TRACE(stored);
    player().SetCurrentEventData(stored);
    EventManager& manager = Restart();
    manager.ConvertStringToProgressData();
    EXPECT_FALSE(manager.GetProgressData());
    EXPECT_TRUE(app.HasLog("the stored progress does not read"));
    EXPECT_FALSE(manager.CheckIfInProgress());
    // With no progress loaded this must do nothing. A save here would overwrite the stored text,
    // which has to stay as it was until the player joins again.
    manager.UpdateProgressData(5);
    EXPECT_EQ(player().CurrentEventData(), stored);
  }
  // The manager from the last round goes on to download as usual; unreadable progress does not
  // stop it from offering the event.
  ASSERT_TRUE(Wait([&] { return events().GetHeaderSprite() != nullptr; }));
  ASSERT_TRUE(events().DoCheckIfLiveEventIsActive());
  EXPECT_EQ(events().EnrollPlayer().OpId, 3);
  EXPECT_EQ(LiveEventProgress::FromText(player().CurrentEventData(), nullptr)->OpId, 3);
  // A stored progress changed from outside (a cloud sync) is not read again in this run: the
  // next save of the loaded one replaces it.
  player().SetCurrentEventData(R"({"OpId":99,"Status":"WIN"})");
  events().ConvertStringToProgressData();
  EXPECT_EQ(events().GetInProgressId(), 3);
  // The save writes the whole loaded record, 0 + 2 words under id 3, over the text with id 99.
  events().UpdateProgressData(2);
  EXPECT_EQ(LiveEventProgress::FromText(player().CurrentEventData(), nullptr)->CurrentProgress, 2);
  EXPECT_EQ(LiveEventProgress::FromText(player().CurrentEventData(), nullptr)->OpId, 3);
}

}  // namespace
}  // namespace game
