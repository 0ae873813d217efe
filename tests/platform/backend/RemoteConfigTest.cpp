/*
 * Checks how fetched configuration text becomes served values: a fetch reads a JSON source, an
 * activation makes the result visible, and defaults answer until then or when the source fails.
 * The fixture swaps the engine clock for a fake one, so cache ages are crossed by advancing it,
 * while the unanswered-URL test measures real time. RemoteConfig is static state shared by the
 * tests, so SetUp points it at a source file and gives it defaults before each one. The
 * ConfigValue test needs none of this and only converts text.
 */
#include "platform/backend/RemoteConfig.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "tests/platform/backend/BackendFixture.h"

namespace {
using engine::TimeSpan;
using platform::RemoteConfig;
using platform::ValueSource;

class RemoteConfigTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    clock_ = std::make_shared<engine::FakeClockSource>(
        engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::Clock::SetSource(clock_);
    source_ = root_ / "rc.json";
    RemoteConfig::SetSource(source_.string());
    RemoteConfig::SetFetchTimeout(1);
    Await(RemoteConfig::SetDefaultsAsync(
        {{"GameValues", "{}"}, {"missions", "default missions"}, {"rate", "5"}}));
  }
  void TearDown() override {
    // The clock source is global, so the system clock goes back in place; otherwise later tests in
    // this process would run on a time that stands still.
    engine::Clock::SetSource(std::make_shared<engine::SystemClockSource>());
    BackendFixture::TearDown();
  }
  // The temporary stream closes the file at the end of the statement, so the text is on disk
  // before a fetch reads it. Opening truncates, so each call replaces the whole document.
  void WriteSource(const std::string& text) { std::ofstream(source_) << text; }
  // Tells whether both tasks completed, not whether any value changed: ActivateAsync's own result
  // is dropped here.
  bool FetchAndActivate(TimeSpan cache = TimeSpan::FromHours(6)) {
    auto fetch = Await(RemoteConfig::FetchAsync(cache));
    if (!fetch.IsCompletedSuccessfully()) return false;
    return Await(RemoteConfig::ActivateAsync()).IsCompletedSuccessfully();
  }

  std::shared_ptr<engine::FakeClockSource> clock_;
  std::filesystem::path source_;
};

TEST_F(RemoteConfigTest, FetchedValuesServeOnlyOnceActivated) {
  WriteSource(R"({"missions":"remote missions","GameValues":{"StartingCoins":300},"rate":7.5})");
  ASSERT_TRUE(Await(RemoteConfig::FetchAsync(TimeSpan::FromHours(6))).IsCompletedSuccessfully());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "default missions");
  auto activated = Await(RemoteConfig::ActivateAsync());
  EXPECT_TRUE(activated.Result());
  EXPECT_FALSE(Await(RemoteConfig::ActivateAsync()).Result());  // nothing new

  auto missions = RemoteConfig::GetValue("missions");
  EXPECT_EQ(missions.StringValue, "remote missions");
  EXPECT_EQ(missions.Source, ValueSource::RemoteValue);
  // A value that is not a string is served as its JSON text.
  EXPECT_EQ(RemoteConfig::GetValue("GameValues").StringValue, R"({"StartingCoins":300})");
  EXPECT_DOUBLE_EQ(RemoteConfig::GetValue("rate").DoubleValue(), 7.5);
  EXPECT_EQ(RemoteConfig::GetValue("unknown").StringValue, "");
  EXPECT_EQ(RemoteConfig::GetValue("unknown").Source, ValueSource::StaticValue);
  EXPECT_EQ(RemoteConfig::Info().FetchTime, clock_->UtcNow());
}

TEST_F(RemoteConfigTest, DefaultsServeWhenTheSourceIsMissingOrMalformed) {
  // The empty text stands for a missing file, the second is not JSON, and the last two are valid
  // JSON whose top level is not an object.
  for (const char* text : {"", "{not json", "[1,2]", "\"text\""}) {
    RemoteConfig::Reset();
    RemoteConfig::SetSource(source_.string());
    Await(RemoteConfig::SetDefaultsAsync({{"missions", "default missions"}}));
    if (*text) {
      WriteSource(text);
    } else {
      std::filesystem::remove(source_);
    }
    auto fetch = Await(RemoteConfig::FetchAsync(TimeSpan::FromHours(6)));
    EXPECT_TRUE(fetch.IsFaulted()) << text;
    // Activating after a failed fetch must not put an empty set of values over the defaults.
    Await(RemoteConfig::ActivateAsync());
    EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "default missions") << text;
    EXPECT_EQ(RemoteConfig::GetValue("missions").Source, ValueSource::DefaultValue);
    EXPECT_EQ(RemoteConfig::Info().LastStatus, platform::LastFetchStatus::Failure);
  }
  EXPECT_TRUE(LogsContain("remote config fetch failed"));
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheValuesActivatedBefore) {
  WriteSource(R"({"missions":"remote missions"})");
  ASSERT_TRUE(FetchAndActivate());
  WriteSource("{broken");
  // Seven hours exceed the six-hour cache age, so the fetch has to read the broken file instead of
  // being answered from the cache.
  clock_->Advance(TimeSpan::FromHours(7));
  EXPECT_TRUE(Await(RemoteConfig::FetchAsync(TimeSpan::FromHours(6))).IsFaulted());
  Await(RemoteConfig::ActivateAsync());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "remote missions");
}

TEST_F(RemoteConfigTest, TheCacheAgeDecidesWhetherTheSourceIsRead) {
  WriteSource(R"({"missions":"first"})");
  ASSERT_TRUE(FetchAndActivate());
  WriteSource(R"({"missions":"second"})");

  clock_->Advance(TimeSpan::FromHours(5) + TimeSpan::FromMinutes(59));
  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "first");

  // The age is now exactly 6 h (5 h 59 min + 1 min), and the source is read again: the cache
  // serves only while the age is below the limit.
  clock_->Advance(TimeSpan::FromMinutes(1));
  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "second");

  // A zero cache age always reads the source.
  WriteSource(R"({"missions":"third"})");
  ASSERT_TRUE(FetchAndActivate(TimeSpan(0)));
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "third");
}

TEST_F(RemoteConfigTest, ActivatedValuesAndTheFetchTimeSurviveARestart) {
  WriteSource(R"({"missions":"remote"})");
  ASSERT_TRUE(FetchAndActivate());
  RemoteConfig::Reset();  // a new run of the same copy
  RemoteConfig::SetSource(source_.string());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "remote");
  WriteSource(R"({"missions":"newer"})");
  // One hour is within the cache age only if the fetch time outlived the reset; had it been lost,
  // "newer" would be served.
  clock_->Advance(TimeSpan::FromHours(1));
  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "remote");
}

TEST_F(RemoteConfigTest, AnUnansweredUrlEndsAtTheFetchTimeOut) {
  // Accepts connections (the kernel's backlog) but never answers.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind picks a free one and getsockname reads it back for the URL.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::listen(fd, 4);
  RemoteConfig::SetSource("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/rc.json");
  RemoteConfig::SetFetchTimeout(1);

  auto start = std::chrono::steady_clock::now();
  auto fetch = Await(RemoteConfig::FetchAsync(TimeSpan(0)), 5);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(fd);
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_NE(fetch.Error().find("timeout"), std::string::npos) << fetch.Error();
  // The lower bound shows that the fetch really waited for its one second and was not refused at
  // once.
  EXPECT_GE(took, 0.9);
  EXPECT_LT(took, 2.0);
  EXPECT_EQ(RemoteConfig::GetValue("missions").StringValue, "default missions");
}

TEST(ConfigValueTest, NumbersAndFlagsFromText) {
  // The whole text must be a number, so "3x" gives 0 and not 3. LongValue cuts 2.75 down to 2, and
  // "5" is a number but not a true flag.
  struct Case {
    const char* text;
    double number;
    int64_t whole;
    bool flag;
  } cases[] = {{"5", 5, 5, false},   {"2.75", 2.75, 2, false}, {"abc", 0, 0, false}, {"3x", 0, 0, false},
               {"true", 0, 0, true}, {"1", 1, 1, true},        {"", 0, 0, false}};
  for (const auto& c : cases) {
    platform::ConfigValue v{c.text, ValueSource::RemoteValue};
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.number) << c.text;
    EXPECT_EQ(v.LongValue(), c.whole) << c.text;
    EXPECT_EQ(v.BooleanValue(), c.flag) << c.text;
  }
}

}  // namespace
