#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/NativeCode.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/device/NativeBridge.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

TEST(NativeCode, OffAPhoneTheStandInAnswersTheAppSetIdToTheLatestCallback) {
  vtest::TestApp app;
  std::vector<std::string> first, second, global;
  NativeCode bridge;
  EXPECT_TRUE(app.HasLog("PlatformNotSupported"));
  NativeCode::SetupGlobalListener([&](const std::string& m) { global.push_back("global " + m); });
  bridge.GetAppSetID([&](const std::string& m) { first.push_back(m); });
  bridge.GetAppSetID([&](const std::string& m) {
    second.push_back(m);
    // Both callbacks write to this shared vector, which is what makes the order between them
    // visible.
    global.push_back("answer " + m);
  });
  EXPECT_TRUE(second.empty()) << "the answer comes later, never within the call";
  app.RunFrames(2);
  EXPECT_TRUE(first.empty()) << "a replaced callback hears nothing more";
  ASSERT_EQ(second.size(), 2u) << "both requests are answered to the callback installed now";
  EXPECT_EQ(second[0].rfind("appSetId=", 0), 0u);
  EXPECT_EQ(second[0].size(), std::string("appSetId=").size() + 36);
  EXPECT_EQ(second[0], second[1]) << "the same id on every answer";
  // Two answers, each heard by the answer callback and then by the listener, make four entries.
  ASSERT_EQ(global.size(), 4u);
  EXPECT_EQ(global[0], "answer " + second[0]) << "the answer callback hears a message before the listener";
  EXPECT_EQ(global[1], "global " + second[0]);
}

TEST(NativeCode, TheBridgeObjectSurvivesSceneLoadsAndAPlugInErrorIsOnlyLogged) {
  vtest::TestApp app;
  engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
  NativeCode bridge;
  std::vector<std::string> heard;
  bridge.GetAppSetID([&](const std::string& m) { heard.push_back(m); });
  ASSERT_TRUE(app.LoadScene("Elsewhere"));
  ASSERT_TRUE(NativeCode::Handler());
  EXPECT_EQ(NativeCode::Handler()->gameObject()->name, "PluginBridge");
  // No frames are run by hand in this test, so the answer to the request above has to arrive in
  // the course of the scene load.
  EXPECT_EQ(heard.size(), 1u);

  EXPECT_NO_THROW(NativeCode::Handler()->HandleException("java.lang.IllegalStateException: no context"));
  EXPECT_TRUE(app.HasLog("java.lang.IllegalStateException: no context"));
  EXPECT_GE(app.CountLogs(engine::LogType::Error), 1);
}

TEST(NativeCode, EveryHapticTypeIsTheSamePulseAndTheLocaleReadsLanguageDashCountry) {
  vtest::TestApp app;
  // The counter may already hold pulses from earlier use, so only the difference is checked.
  const int before = platform::NativeBridge::HapticPulses();
  NativeCode::StartHapticFeedback(NativeCode::HapticFeedbackTypes::LIGHT);
  NativeCode::StartHapticFeedback(NativeCode::HapticFeedbackTypes::HEAVY);
  EXPECT_EQ(platform::NativeBridge::HapticPulses(), before + 2);
  const std::string language = NativeCode::GetSystemLanguage();
  EXPECT_EQ(language.find('_'), std::string::npos) << language;
  EXPECT_TRUE(app.HasLog("Android lang: " + language));
  NativeCode::Toast("Saved!");
  EXPECT_EQ(platform::NativeBridge::Toasts().back(), "Saved!");
}

}  // namespace
}  // namespace game
