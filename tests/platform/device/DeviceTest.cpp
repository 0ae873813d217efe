/*
 * Exercises the device services against a private data folder: links, clipboard, data files,
 * picture decoding, notifications, attribution and the social and review calls. Several services
 * answer later through the engine's main-thread queue, so a test starts a call and then pumps that
 * queue until the answer arrives or time runs out. Where a record must outlive the process, a
 * service's Reset followed by new calls plays the part of the next run, reading what the previous
 * one left in the folder. Log lines are collected by the fixture so that tests can look for a
 * message or for the absence of a secret.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/backend/BackendApp.h"
#include "platform/device/Attribution.h"
#include "platform/device/DataFiles.h"
#include "platform/device/Jpeg.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/Notifications.h"
#include "platform/device/Png.h"
#include "platform/device/UrlOpener.h"
#include "tests/platform/device/JpegBytes.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using namespace platform;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An engine of its own: its start and end clear every service's state.
    app_ = std::make_unique<vtest::TestApp>();
    // The process id and the test name keep the folders of test processes running side by side
    // apart. A folder left by an earlier run with the same id is removed first.
    dir_ = fs::temp_directory_path() / ("vorna-device-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    BackendApp::SetDataDirectory((dir_ / "data").string());
    listener_ =
        engine::Debug::AddListener([this](engine::LogType, const std::string& l) { logs_.push_back(l); });
  }
  // The listener goes first because it captures this fixture. The app ends before the folder is
  // deleted, so anything it still writes while ending finds its place.
  void TearDown() override {
    engine::Debug::RemoveListener(listener_);
    app_.reset();
    fs::remove_all(dir_);
  }
  // Drains the main-thread queue on the test's own thread until the predicate holds or the time is
  // up. The predicate is asked once more at the end, so an answer that arrives in the last round
  // still counts. Without this loop a queued callback would not run, since nothing else here
  // drains the queue.
  template <class Pred>
  bool Pump(Pred pred, double seconds = 3) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred() && std::chrono::steady_clock::now() < end) {
      engine::MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }
  std::unique_ptr<vtest::TestApp> app_;
  fs::path dir_;
  std::vector<std::string> logs_;
  uint64_t listener_ = 0;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DeviceTest, LinksOpenAsOneArgumentOfANewProcessNeverThroughAShell) {
  fs::path record = dir_ / "args.txt";
  ::setenv("RECORD_ARGS_FILE", record.c_str(), 1);
  // The launcher is replaced by a helper that writes each of its arguments on a line of its own,
  // so a link that was split or changed on the way shows up in the record.
  UrlOpener::SetLauncher(RECORD_ARGS_PATH);
  // The first link holds characters a shell would act on: a command substitution, a semicolon,
  // backticks and a pipe. They must arrive unchanged.
  const std::string links[] = {
      "https://example.com/privacy?a=1&b=$(touch%20/tmp/x);`id`|cat",
      "mailto:help@example.com?subject=Support%20Request&body=Level%2012",
  };
  for (const auto& link : links) {
    // The record of the previous link would otherwise satisfy the wait below at once.
    fs::remove(record);
    ASSERT_TRUE(UrlOpener::Open(link));
    // The helper creates the file before it writes to it, so existence alone is not enough to wait
    // for.
    ASSERT_TRUE(Pump([&] { return fs::exists(record) && ReadFile(record).size() > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(record), link + "\n");
  }
  // Refused are other schemes, a space or line break inside the link, text that the launcher could
  // take for an option, an empty link and one without a host.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a.b/x y", "https://a.b/\nx",
                          "--help", "", "https://"}) {
    EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
  }
  // A launcher that cannot be started must be reported to the caller as false, not lost in the
  // child process.
  UrlOpener::SetLauncher("/nonexistent/xdg-open");
  EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
  // The launcher is static and would otherwise stay broken for later tests.
  UrlOpener::SetLauncher("xdg-open");
}

TEST_F(DeviceTest, ClipboardKeepsTheLastCopiedText) {
  ::unsetenv("DISPLAY");
  Clipboard::SetText("TEST-CODE 42");
  EXPECT_EQ(Clipboard::GetText(), "TEST-CODE 42");
}

TEST_F(DeviceTest, DataFilesStayInsideTheDataFolder) {
  // The length of 6 is given because the bytes include a zero; built from the bare literal, the
  // string would end after 4.
  ASSERT_TRUE(DataFiles::WriteAllBytes("cache/header.png", std::string("\x89PNG\0\1", 6)));
  EXPECT_TRUE(DataFiles::Exists("cache/header.png"));
  EXPECT_EQ(DataFiles::ReadAllBytes("cache/header.png")->size(), 6u);
  ASSERT_TRUE(DataFiles::WriteAllBytes("cache/header.png", "v2"));
  EXPECT_EQ(*DataFiles::ReadAllBytes("cache/header.png"), "v2");
  EXPECT_FALSE(DataFiles::Exists("missing.png"));

  // Paths are refused by their form, for writing and reading alike, even where they would resolve
  // inside the folder, as "./a" and "a//b" would.
  for (const char* bad :
       {"../escape.png", "/etc/passwd", "a/../../b", "", "a//b", "dir/", "..\\x.png", "c:x", "./a", "a\nb"}) {
    EXPECT_FALSE(DataFiles::WriteAllBytes(bad, "x")) << bad;
    EXPECT_FALSE(DataFiles::ReadAllBytes(bad).has_value()) << bad;
  }
  // The data folder is dir_/data, so "../escape.png" would have landed here.
  EXPECT_FALSE(fs::exists(dir_ / "escape.png"));
}

// A JPEG reads as its picture, within the same limits as a PNG; a broken or hostile one is
// refused with the reason, and never ends the process.
TEST_F(DeviceTest, JpegDecodesAndRefusesHostileFiles) {
  const std::string baseline = test::JpegBytes(test::Plain(852, 300, 200, 40, 90));
  const std::string progressive = test::JpegBytes(test::Plain(64, 32, 10, 200, 30), true);
  ASSERT_FALSE(baseline.empty());
  for (const auto& [bytes, width, height, red] :
       {std::tuple{baseline, 852, 300, 200}, std::tuple{progressive, 64, 32, 10}}) {
    std::string error;
    auto image = platform::Jpeg::Decode(bytes, 4096, 4096, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    ASSERT_EQ(image->rgba.size(), static_cast<size_t>(width) * height * 4);
    // JPEG is lossy, so the colour may differ slightly; the format carries no alpha, so the
    // decoder has to fill in 255.
    EXPECT_NEAR(image->rgba[0], red, 4);
    EXPECT_EQ(image->rgba[3], 255);  // opaque
  }

  std::string tooWide = baseline;  // the frame header claims 60000 x 60000
  // FF C0 starts a baseline frame header: two marker bytes, two of length, one of precision, then
  // the height at +5 and the width at +7, high byte first. EA 60 is 60000.
  const size_t sof = tooWide.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  for (size_t at : {sof + 5, sof + 7}) {
    tooWide[at] = static_cast<char>(0xEA);
    tooWide[at + 1] = static_cast<char>(0x60);
  }
  // The limit applies to width and height alike, so 851 refuses the 852-wide picture by a single
  // pixel.
  const struct {
    std::string bytes;
    int limit;
    const char* why;
  } refused[] = {
      {baseline, 852 - 1, "852x300, beyond the limit"},
      {tooWide, 4096, "60000x60000, beyond the limit"},
      {baseline.substr(0, 20), 4096, ""},
      {"\xFF\xD8\xFF garbage after the start marker", 4096, ""},
      {"GIF89a not a jpeg", 4096, "not a JPEG file"},
      {std::string(platform::Jpeg::kMaxBytes + 1, '\xFF'), 4096, "too large"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(platform::Jpeg::Decode(c.bytes, c.limit, c.limit, &error)) << c.why;
    // An empty expected reason is found in any string, so for those cases this line is what
    // demands a message.
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST_F(DeviceTest, PngRoundTripsAndRefusesHostileFiles) {
  Image image;
  image.width = 3;
  image.height = 2;
  // The first pixel is fully transparent yet has a colour, (0, 255, 7, 0). The comparison below
  // fails if encoding or decoding drops the colour under zero alpha.
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(i == 0 ? 0 : 255)});
  auto bytes = Png::Encode(image);
  ASSERT_TRUE(bytes);
  auto back = Png::Decode(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);

  std::string error;
  EXPECT_FALSE(Png::Decode(bytes->substr(0, bytes->size() / 2), 4096, 4096, &error));
  EXPECT_FALSE(Png::Decode("GIF89a not a png", 4096, 4096, &error));
  EXPECT_FALSE(Png::Decode(*bytes, 2, 2, &error));  // beyond the caller's limit
  EXPECT_NE(error.find("beyond the limit"), std::string::npos);

  // A header claiming a huge picture is refused before anything is allocated.
  std::string huge = *bytes;
  const unsigned char wide[4] = {0x00, 0x01, 0x86, 0xA0};  // 100000 pixels
  // After the 8-byte signature come the header chunk's length at 8, its type at 12, the width at
  // 16 and the height at 20. Both sizes are set to 0x000186A0.
  for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = static_cast<char>(wide[i]);
  // The checksum covers the 4 type bytes and 13 data bytes, 17 in all, and is stored at 29, high
  // byte first. It has to match the changed sizes, or the file could be refused for its checksum
  // before its size is looked at.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
  error.clear();
  EXPECT_FALSE(Png::Decode(huge, 4096, 4096, &error));
  EXPECT_NE(error.find("100000x100000"), std::string::npos) << error;
  std::ifstream in(std::string(VORNA_ASSETS_DIR) + "/server/liveop/images/winter_words.png",
                   std::ios::binary);
  // Holds the whole file, not only its header.
  std::string header((std::istreambuf_iterator<char>(in)), {});
  auto decoded = Png::Decode(header);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 852);
  EXPECT_EQ(decoded->height, 300);
  // A 2 x 2 picture needs 16 bytes of pixels, so 3 must be refused instead of being read past
  // their end.
  EXPECT_FALSE(Png::Encode(Image{2, 2, {1, 2, 3}}));
}

TEST_F(DeviceTest, NotificationScheduleIsRecordedAndSurvivesARestart) {
  NotificationChannel loud{"vorna3", "Vorna Quillmark Notifications",
                           "8AM Daily reward and Full Hearts reminders", NotificationImportance::Default};
  NotificationChannel quiet{"vorna3b", "Vorna Quillmark Quiet Notifications",
                            "Midnight Daily Reward Available Reminders", NotificationImportance::Low, true};
  Notifications::RegisterChannel(loud);
  Notifications::RegisterChannel(quiet);
  auto at = engine::DateTime(2026, 3, 15, 8, 0, 0, 0, engine::DateTimeKind::Local);
  ASSERT_TRUE(Notifications::Schedule(
      {20260315, "Your reward", "Tap to open Vorna Quillmark to claim it!", at, 0, true, "vorna3"}));
  ASSERT_TRUE(Notifications::Schedule({202603150, "Midnight", "Tap", at, 1, true, "vorna3b"}));
  // The id is the same as that of the first notification, so this one takes its place and two
  // remain, not three.
  ASSERT_TRUE(Notifications::Schedule({20260315, "Replaced", "Tap", at.AddHours(1), 0, true, "vorna3"}));
  EXPECT_FALSE(Notifications::Schedule({1, "x", "y", at, 0, true, "nochannel"}));

  Notifications::Reset();  // the next run reads the record
  auto scheduled = Notifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // The other notification fires at 8:00 and the replacement at 9:00, so the replacement stands
  // second although its id is the smaller number.
  EXPECT_EQ(scheduled[1].Id, 20260315);
  EXPECT_EQ(scheduled[1].Title, "Replaced");
  EXPECT_EQ(scheduled[1].FireTime, at.AddHours(1));
  EXPECT_EQ(Notifications::Channels()[1].Importance, NotificationImportance::Low);

  Notifications::Cancel(202603150);
  EXPECT_EQ(Notifications::Scheduled().size(), 1u);
  Notifications::CancelAll();
  // Forgetting the state in memory makes the next check read the record, which shows that the
  // cancellation was saved too.
  Notifications::Reset();
  EXPECT_TRUE(Notifications::Scheduled().empty());
}

TEST_F(DeviceTest, AnUnreadableNotificationRecordStartsEmpty) {
  std::ofstream(Notifications::RecordPath()) << "{\"permission\":1,\"channels\":[{\"id\":";
  EXPECT_TRUE(Notifications::Scheduled().empty());
  // The cut-off text does contain a permission value, but nothing is taken from a record that
  // cannot be read as a whole.
  EXPECT_EQ(Notifications::GetPermissionStatus(), PermissionStatus::NotRequested);
  bool logged = false;
  for (auto& l : logs_) logged |= l.find("unreadable") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(DeviceTest, PermissionRequestIsPendingUntilAnswered) {
  // The first field is the answer to the first request; the second is what a repeated request
  // gives once the answer is set to Allowed. A plain denial can be asked again, a final one stays.
  struct Case {
    PermissionStatus answer;
    PermissionStatus secondAsk;
  } cases[] = {{PermissionStatus::Allowed, PermissionStatus::Allowed},
               {PermissionStatus::Denied, PermissionStatus::Allowed},
               {PermissionStatus::DeniedForGood, PermissionStatus::DeniedForGood}};
  for (const auto& c : cases) {
    Notifications::Reset();
    // Reset alone is not enough, because the answer of the previous round would be read back from
    // the record.
    std::filesystem::remove(Notifications::RecordPath());
    EXPECT_EQ(Notifications::GetPermissionStatus(), PermissionStatus::NotRequested);
    Notifications::SetPermissionAnswer(c.answer);
    auto req = Notifications::RequestPermission();
    // The request stays pending until the queue is drained, and the global status says the same
    // meanwhile.
    EXPECT_EQ(req->Status, PermissionStatus::Pending);
    EXPECT_EQ(Notifications::GetPermissionStatus(), PermissionStatus::Pending);
    ASSERT_TRUE(Pump([&] { return req->isDone(); }));
    EXPECT_EQ(req->Status, c.answer);
    EXPECT_EQ(Notifications::GetPermissionStatus(), c.answer);
    Notifications::SetPermissionAnswer(PermissionStatus::Allowed);
    auto again = Notifications::RequestPermission();
    ASSERT_TRUE(Pump([&] { return again->isDone(); }));
    EXPECT_EQ(again->Status, c.secondAsk) << ToString(c.answer);
  }
}

TEST_F(DeviceTest, NativeBridgeAnswersTheAppSetIdOnTheMainThread) {
  std::vector<std::string> answers;
  NativeBridge::RequestAppSetId([&](const std::string& m) { answers.push_back(m); });
  NativeBridge::RequestAppSetId([&](const std::string& m) { answers.push_back(m); });
  // The callback must not run inside the request itself, only later from the queue.
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0].rfind("appSetId=", 0), 0u);
  // The prefix has 9 characters and a UUID in its text form has 36.
  EXPECT_EQ(answers[0].size(), 9u + 36u);
  EXPECT_EQ(answers[0], answers[1]);

  NativeBridge::ShowToast("Copied!");
  EXPECT_EQ(NativeBridge::Toasts(), std::vector<std::string>{"Copied!"});
  bool logged = false;
  for (auto& l : logs_) logged |= l == "Toast: Copied!";
  EXPECT_TRUE(logged);
  NativeBridge::HapticPulse();
  EXPECT_EQ(NativeBridge::HapticPulses(), 1);
  EXPECT_FALSE(NativeBridge::Locale().empty());
  EXPECT_GT(DeviceInfo::Memory().allocatedBytes, 0);
  EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
}

TEST_F(DeviceTest, AttributionIsOrganicAndRecordsEventsWithoutItsKey) {
  std::vector<std::string> conversions;
  AttributionCallbacks cb;
  cb.onConversionDataSuccess = [&](const std::string& json) { conversions.push_back(json); };
  Attribution::InitSdk("KEY-abcdefghijklmnopqrs", "com.vorna.game", cb);
  Attribution::StartSdk();
  ASSERT_TRUE(Pump([&] { return conversions.size() == 1; }));
  auto data = nlohmann::json::parse(conversions[0]);
  EXPECT_EQ(data["af_status"], "Organic");
  EXPECT_EQ(data["is_first_launch"], true);

  // Reset does not touch the data folder, so the second start finds the trace of the first and no
  // longer counts as a first launch.
  Attribution::Reset();
  Attribution::InitSdk("KEY-abcdefghijklmnopqrs", "com.vorna.game", cb);
  Attribution::StartSdk();
  ASSERT_TRUE(Pump([&] { return conversions.size() == 2; }));
  EXPECT_EQ(nlohmann::json::parse(conversions[1])["is_first_launch"], false);

  std::string id = Attribution::GetAttributionId();
  EXPECT_NE(id.find('-'), std::string::npos);
  EXPECT_EQ(Attribution::GetAttributionId(), id);
  Attribution::SendEvent("af_ad_click", {{"placement", "suitcase"}});
  ASSERT_EQ(Attribution::Recorded().size(), 1u);
  // Parsing the whole file as one document works only while it holds a single event; a second line
  // would make the parse throw.
  auto line = nlohmann::json::parse(ReadFile(dir_ / "data" / "attribution.jsonl"));
  EXPECT_EQ(line["values"]["placement"], "suitcase");
  for (auto& l : logs_) EXPECT_EQ(l.find("KEY-abcdefghijklmnopqrs"), std::string::npos);
}

TEST_F(DeviceTest, SocialSdkReportsItsInitialisationAndVisibility) {
  bool ready = false;
  std::vector<bool> shown;
  Social::Init([&] { ready = true; }, [&](bool s) { shown.push_back(s); });
  ASSERT_TRUE(Pump([&] { return ready; }));
  EXPECT_TRUE(Social::IsInitialized());
  EXPECT_FALSE(Social::IsLoggedIn());
  Social::ActivateApp();
  EXPECT_EQ(Social::Activations(), 1);
  Social::SimulateVisibility(false);
  Social::SimulateVisibility(true);
  // No pump is needed between the calls and this check, so the visibility callback runs at once,
  // in the order of the calls.
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(DeviceTest, ReviewFlowCompletesOnTheMainThread) {
  auto request = Review::RequestReviewFlow();
  // The request is handed back unfinished, so a caller has to wait for isDone before reading
  // Error.
  EXPECT_FALSE(request->isDone());
  ASSERT_TRUE(Pump([&] { return request->isDone(); }));
  EXPECT_TRUE(request->Error.empty());
  auto launch = Review::LaunchReviewFlow();
  ASSERT_TRUE(Pump([&] { return launch->isDone(); }));
  EXPECT_EQ(Review::LaunchCount(), 1);
}

}  // namespace
