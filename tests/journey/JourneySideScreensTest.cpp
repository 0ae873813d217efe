// The home's side screens on the player's journey, each from its own boot by taps: a video lesson
// watched to its end, the testers' door behind the settings' gear, and a live event's enrolment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "daily/liveevent/EventManager.h"
#include "devtools/DevTools.h"
#include "home/lessons/VornaUniversitySceneCode.h"
#include "home/settings/SettingsSceneCode.h"
#include "platform/http/ServiceConfig.h"
#include "server/ContentServer.h"
#include "tests/journey/JourneyFixture.h"
#include "testscene/TestScene.h"
#include "testscene/TestingCode.h"

namespace game {
namespace {

using testing_support::Journey;

// --- the video lessons -------------------------------------------------------------------
constexpr const char* kLessons = "VornaUniversity";
constexpr const char* kLessonsRoot = "VornaUniversityCanvas";
constexpr const char* kFirstLesson = "VideosScrollRect/List/Lesson1";

std::string LessonsText(const std::string& path) { return Journey::TextOf(path, kLessons, kLessonsRoot); }
bool LessonsShow(const std::string& path) { return Journey::Visible(path, kLessons, kLessonsRoot); }
bool LessonPlaying() {
  const VornaUniversitySceneCode* screen = VornaUniversitySceneCode::i.get();
  return screen && screen->videoPlayerControlsCG && screen->videoPlayerControlsCG->alpha == 1.f;
}

TEST(Journey, ALessonWatchedToItsEndPaysItsRewardOnTheLessonsScreen) {
  Journey j(Journey::Returning(12, 500));
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  j.app().RunFor(2.f);

  j.Tap("Lessons");
  ASSERT_TRUE(j.app().RunUntil([] { return LessonsShow(kFirstLesson); }, 4.f));
  const std::string lesson = kFirstLesson;
  EXPECT_EQ(LessonsText(lesson + "/Title"), "Placing cards");
  EXPECT_EQ(LessonsText(lesson + "/RewardBadge/Value"), "+25");
  EXPECT_EQ(LessonsText("CoinBar/Pill/Value"), "500");

  // The lesson plays; its clock runs with the frames.
  j.Tap(lesson, kLessons, kLessonsRoot);
  ASSERT_TRUE(LessonPlaying());
  EXPECT_EQ(LessonsText("VideoPlayerControls/Title"), "Placing cards");
  j.app().RunFor(5.f);
  EXPECT_EQ(LessonsText("VideoPlayerControls/Time"), "0:05 / 0:28");
  EXPECT_EQ(Journey::Coins(), 500) << "nothing before the end";
  j.Heard();
  ASSERT_TRUE(j.app().RunUntil([] { return !LessonPlaying(); }, 60.f)) << "the lesson ends by itself";

  // The reward flies over the lessons into their coin bar, which counts up to the new balance.
  EXPECT_EQ(Journey::Coins(), 525);
  EXPECT_FALSE(LessonsShow(lesson + "/RewardBadge"));
  EXPECT_EQ(LessonsText("GrantOverlay/CoinTextPop/Text"), "+25");
  ASSERT_TRUE(j.app().RunUntil([] { return LessonsText("CoinBar/Pill/Value") == "525"; }, 15.f));
  EXPECT_TRUE(Journey::Has(j.Heard(), "CoinDrop"));

  // Home with the coins on its counter.
  j.Tap("BackButton", kLessons, kLessonsRoot);
  ASSERT_TRUE(
      j.app().RunUntil([] { return engine::SceneManager::GetSceneByName(kLessons) == nullptr; }, 4.f));
  EXPECT_EQ(Journey::TextOf("Coins/Value"), "525");
  EXPECT_EQ(Journey::Coins(), 525);
}

// --- the testers' door ------------------------------------------------------------------
// The local web services with a tester code of their own, the game's web service pointed at them.
class CodeServer {
 public:
  CodeServer(vtest::TestApp& app, const std::string& code) {
    server::ServerConfig config;
    config.port = 0;
    config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
    config.dataDir = app.dataDir() + "/codes";
    config.testCode = code;
    config.log = [](const std::string&) {};
    server_ = std::make_unique<server::ContentServer>(config);
    if (!server_->Start()) {
      ADD_FAILURE() << "the server does not start";
      return;
    }
    auto cfg = platform::ServiceConfig::Get();
    cfg["hosts"]["webService"] = server_->BaseUrl();
    platform::ServiceConfig::Set(cfg);
  }

 private:
  std::unique_ptr<server::ContentServer> server_;
};

constexpr const char* kTesterCode = "x7-Quill";

std::string PopupTitle(Journey& j) {
  PopupCode* popup = j.Popup();
  return popup && popup->titleText ? popup->titleText->text() : "<none>";
}

TEST(Journey, TheSettingsGearAndAGrantedTesterCodeOpenTheTestScreenAndItsTestingPage) {
  Journey j(Journey::Returning(12, 500));
  // The game's start registers the developer screens.
  TestScene::Register();
  DevTools::Register();
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  const CodeServer server(j.app(), kTesterCode);
  j.app().RunFor(2.f);

  j.Tap("SettingsButton");
  ASSERT_TRUE(j.app().RunUntil(
      [] { return Journey::Visible("SettingsDialog/Body/Gear", "Settings", "SettingsCanvas"); }, 4.f));
  // A code the service does not know is refused, and the screen stays.
  for (int tap = 0; tap < SettingsSceneCode::kGearTaps; ++tap)
    j.Tap("SettingsDialog/Body/Gear", "Settings", "SettingsCanvas");
  ASSERT_EQ(PopupTitle(j), "Tester Code");
  EXPECT_TRUE(j.Shows("Please enter your tester code:"));
  j.Type("x7-quill-guess");
  ASSERT_TRUE(j.app().RunUntilRealtime([&] { return PopupTitle(j) == "Invalid Code"; }, 10.f));
  EXPECT_TRUE(j.Shows("Please input a different code or try again later."));
  j.Answer("OK");
  EXPECT_TRUE(Journey::Visible("SettingsDialog/Body/Gear", "Settings", "SettingsCanvas"));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Test"), nullptr);

  // Twenty taps more and the granted code: the testers' screen.
  for (int tap = 0; tap < SettingsSceneCode::kGearTaps; ++tap)
    j.Tap("SettingsDialog/Body/Gear", "Settings", "SettingsCanvas");
  ASSERT_EQ(PopupTitle(j), "Tester Code");
  j.Type(kTesterCode);
  ASSERT_TRUE(j.app().RunUntilRealtime(
      [] {
        engine::Scene* test = engine::SceneManager::GetSceneByName("Test");
        engine::GameObject* canvas = test ? test->Find("TestCanvas") : nullptr;
        const TestingCode* code = canvas ? canvas->GetComponent<TestingCode>() : nullptr;
        return code && code->maxLevel > 0;
      },
      10.f));
  ASSERT_TRUE(j.RunUntilScene("Test", 5.f));
  const std::string button = "Pages/PageFLAGS/TestPageButton";
  ASSERT_TRUE(Journey::Visible(button, "Test", "TestCanvas"));
  EXPECT_EQ(Journey::TextOf(button, "Test", "TestCanvas"), "TESTING PAGE");

  // Its button opens the testing page with its tabs.
  j.Tap(button, "Test", "TestCanvas");
  ASSERT_TRUE(j.app().RunUntil([&] { return j.Shows("New Testing"); }, 3.f));
  for (const char* tab : {"Chapter Rewards +++", "Daily Challenges +++", "Debugging +++", "Player Stats +++"})
    EXPECT_TRUE(j.Shows(tab)) << tab;
}

// --- a live event -----------------------------------------------------------------------
// The local web services with a short word-collection event (three words, 500 coins) that began
// the day before the test clock's day; the game's web service pointed at them.
class ShortEventServer {
 public:
  explicit ShortEventServer(vtest::TestApp& app) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(app.dataDir()) / "event-content";
    fs::copy(fs::path(VORNA_ASSETS_DIR) / "server", content, fs::copy_options::recursive);
    std::ofstream(content / "liveop" / "wordcollection.json", std::ios::trunc)
        << R"({"op_id":1,"op_name":"Winter Words",)"
        << R"("op_header_image_url":"{base}/vorna3_liveop/wordcollection/images/winter_words.png",)"
        << R"("word_count":3,"coin_reward":500,"start_date":"2026-03-13","end_date":"2026-03-31",)"
        << R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})";
    server::ServerConfig config;
    config.port = 0;
    config.contentDir = content.string();
    config.dataDir = app.dataDir() + "/event-data";
    config.eventStart = "2026-03-13";
    config.log = [](const std::string&) {};
    server_ = std::make_unique<server::ContentServer>(config);
    if (!server_->Start()) {
      ADD_FAILURE() << "the server does not start";
      return;
    }
    auto cfg = platform::ServiceConfig::Get();
    cfg["hosts"]["webService"] = server_->BaseUrl();
    platform::ServiceConfig::Set(cfg);
  }

 private:
  std::unique_ptr<server::ContentServer> server_;
};

const std::string kEvent = "EventPopupDialog/";

TEST(Journey, ALiveEventEnrolsThePlayerOnArrivalAndItsIconShowsItAgain) {
  Journey j(Journey::Returning(25, 500, [] {
    // A mission under way, so the home introduces none.
    platform::Prefs::SetInt("missionId", 7);
    platform::Prefs::SetInt("currentProgress", 0);
    platform::Prefs::SetString("missionTimeExpires", engine::Clock::Now().AddHours(20).ToStoredString());
  }));
  // The live event lives from the first scene on, as the game's start makes it.
  EventManager::Register();
  const ShortEventServer server(j.app());
  ASSERT_TRUE(j.boot.Launch());
  ASSERT_TRUE(j.app().RunUntilRealtime([] { return EventManager::i && EventManager::i->GetHeaderSprite(); }));
  ASSERT_TRUE(j.RunUntilScene("Home"));

  // On arrival the player is enrolled: the event's popup over its icon.
  ASSERT_TRUE(j.WaitVisible(kEvent + "EventPopup", 6.f));
  EXPECT_EQ(Journey::TextOf(kEvent + "EventPopup/Body/Words"), "Collect\n3 Words");
  EXPECT_EQ(Journey::TextOf(kEvent + "EventPopup/Body/Prize"), "Earn\n500 coins!");
  EXPECT_EQ(Journey::TextOf(kEvent + "EventPopup/Body/Count"), "0/3");
  EXPECT_EQ(Journey::TextOf(kEvent + "EventIcon/TimerPill/Timer"), "48H 0M");
  j.Tap(kEvent + "EventPopup/Body/CloseButton");
  EXPECT_FALSE(Journey::Visible(kEvent + "EventPopup"));
  ASSERT_TRUE(j.WaitVisible(kEvent + "EventBlocker", 4.f, false));
  EXPECT_TRUE(Journey::Visible(kEvent + "EventIcon"));
  EXPECT_EQ(Journey::TextOf(kEvent + "EventIcon/Words"), "3");
  ASSERT_TRUE(j.app().RunUntil([] { return HomeSceneCode::i->OpenPopupCount() == 0; }, 8.f));
  // Its icon shows the event again.
  j.Tap(kEvent + "EventIcon/Badge");
  EXPECT_TRUE(Journey::Visible(kEvent + "EventPopup"));
  j.Tap(kEvent + "EventPopup/Body/CloseButton");
  ASSERT_TRUE(j.app().RunUntil([] { return HomeSceneCode::i->OpenPopupCount() == 0; }, 8.f));
}

}  // namespace
}  // namespace game
