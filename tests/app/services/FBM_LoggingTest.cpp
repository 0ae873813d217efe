/*
 * Checks how event parameters turn into text for the log and into values for analytics, and when
 * an event is sent at all. The first test takes each parameter kind through both outputs with one
 * table. The second sends events through the logger before and after the static readiness flag is
 * set, then reads back what the platform layer recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/AppAnalytics.h"
#include "app/services/FBM_Formatting.h"
#include "app/services/FBM_LogParam.h"
#include "app/services/FBM_Logging.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

// Flattens the parameter's variant into one string with the kind in front, so a table row can tell
// the text 1.50 from the number 1.5. An alternative that is neither string nor double gives
// "other".
std::string Sent(const platform::AnalyticsParameter& p) {
  if (auto* s = std::get_if<std::string>(&p.value)) return "text " + *s;
  if (auto* d = std::get_if<double>(&p.value)) return "number " + FBM_Formatting::Format(*d);
  return "other";
}

TEST(FBM_LogParam, EachKindShowsAndSendsItsValue) {
  struct Case {
    std::shared_ptr<FBM_LogParam> param;
    std::string shown;
    std::string sent;
  };
  // 0.125 and 0.375 are exact in binary, so at two places they are true ties and go to the even
  // digit: 0.12 and 0.38. A count of -1 leaves 1.23456 as it is.
  const std::vector<Case> cases = {
      {std::make_shared<LogParamDouble>("seconds", 1.23456, 3), "[seconds:1.235]", "number 1.235"},
      {std::make_shared<LogParamDouble>("seconds", 0.125, 2), "[seconds:0.12]",
       "number 0.12"},  // tie to even
      {std::make_shared<LogParamDouble>("seconds", 0.375, 2), "[seconds:0.38]", "number 0.38"},
      {std::make_shared<LogParamDouble>("seconds", 2.5, 0), "[seconds:2]", "number 2"},
      {std::make_shared<LogParamDouble>("raw", 1.23456, -1), "[raw:1.23456]", "number 1.23456"},
      {std::make_shared<LogParamDouble>("big", 1e300, 3), "[big:1e+300]", "number 1e+300"},
      {std::make_shared<LogParamInt>("n", 2.6f), "[n:3]",
       "number 2.5999999046325684"},  // shown rounded, sent raw
      {std::make_shared<LogParamFloat>("f", 1.5f, 2), "[f:1.50]", "text 1.50"},
      {std::make_shared<LogParamFloat>("f", 1.5f, -1), "[f:1.5]", "text 1.5"},
      {std::make_shared<LogParamString>("s", "abc"), "[s:abc]", "text abc"},
      {std::make_shared<FBM_LogParam>("base"), "Error", "text Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(c.param->ToString(), c.shown);
    EXPECT_EQ(Sent(c.param->GetFBParameter()), c.sent);
  }
  EXPECT_EQ(FBM_Formatting::Format(3.14159, 2.f), "3.14");
  EXPECT_EQ(FBM_Formatting::Format(3.5, 1.5f), "3.5") << "a count that is not whole falls back";
}

TEST(FBM_Logging, GatedAndInTestModeAddsTheLowerCaseFlagUnlessThereAreNoParameters) {
  vtest::TestApp app;
  // The readiness flag is still unset, so this event is dropped, not queued: the two records
  // counted further down are those sent after the flag is set.
  FBM_Logging::LogFirebaseEvent("remoteConfigLoaded", {std::make_shared<LogParamDouble>("seconds", 0.5, 3)});
  EXPECT_TRUE(platform::Analytics::Recorded().empty());
  EXPECT_TRUE(app.HasLog("Firebase NOT READY.  Not logging 'remoteConfigLoaded'"));

  AppAnalytics::firebaseReady = true;
  AppAnalytics::isTestData = true;
  FBM_Logging::LogFirebaseEvent("appStartComplete");
  FBM_Logging::LogFirebaseEvent("remoteConfigLoaded",
                                {std::make_shared<LogParamDouble>("seconds", 2.34567, 3)});
  auto records = platform::Analytics::Recorded();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].parameters.empty());
  // One parameter was passed; the second is the flag, appended after it and sent as text.
  ASSERT_EQ(records[1].parameters.size(), 2u);
  EXPECT_EQ(Sent(records[1].parameters[0]), "number 2.346");
  EXPECT_EQ(records[1].parameters[1].name, "isTestData");
  EXPECT_EQ(Sent(records[1].parameters[1]), "text true");
  EXPECT_TRUE(app.HasLog("Firebase READY.  Logging 'remoteConfigLoaded' | [seconds:2.346]"));
}

}  // namespace
}  // namespace game
