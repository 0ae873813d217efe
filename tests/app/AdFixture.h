#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/AdManagerVorna.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/RewardedAds.h"
#include "platform/backend/Analytics.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/WebRequest.h"
#include "tests/support/TestApp.h"

namespace game::test {

// A root object of the scenes loaded now, the kept ones first.
inline engine::GameObject* RootObject(const std::string& name) {
  if (engine::GameObject* kept = engine::SceneManager::PersistentScene().Find(name)) return kept;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active ? active->Find(name) : nullptr;
}

inline engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// The text of a label below a root object; empty when there is none.
inline std::string TextOf(engine::GameObject* root, const std::string& path) {
  engine::GameObject* object = Child(root, path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string();
}

// An app with the game's ad manager: the network adapter over the ad SDK stand-in, whose
// videos play for `videoSeconds`, and a connection check answered as the test says.
class AdTest : public ::testing::Test {
 protected:
  AdTest() {
    // As after the boot: the backend is ready and the economy is there for the events' inventory.
    AppAnalytics::firebaseReady = true;
    engine::GameObject* holder = engine::CreateObject("PlayerManager");
    holder->AddComponent<PlayerManager>()->UsePlayerData(std::make_shared<PlayerData>(false));
    platform::WebRequest::SetTransport([this](const platform::HttpRequestOptions& request) {
      ++connectionChecks;
      lastCheckedUrl = request.url;
      platform::HttpResponse response;
      response.result = online ? platform::WebResult::Success : platform::WebResult::ConnectionError;
      response.responseCode = online ? 200 : 0;
      if (!online) response.error = "Could not connect";
      return response;
    });
    Simulate(platform::SimulatedOutcome::Success);
  }
  ~AdTest() override { platform::WebRequest::ResetTransport(); }

  void Simulate(platform::SimulatedOutcome outcome, double videoSeconds = 3, double stopAfter = 1) {
    platform::SimulatedAdsSettings settings;
    settings.outcome = outcome;
    settings.videoSeconds = videoSeconds;
    settings.stopAfterSeconds = stopAfter;
    platform::RewardedAds::SetSimulation(settings);
  }

  // Makes the manager and waits for the SDK to load its first video (unless it cannot).
  AdManager& Boot(bool simulatedAdsOnly = false) {
    AdManager* manager = AdManagerVorna::Create(simulatedAdsOnly);
    app.RunUntil([&] { return manager->IsAdReady(AdId::RV, false); }, 1.f);
    return *manager;
  }

  // Shows the rewarded video; the answers land in `answers`.
  void Show(const std::string& placement, int maxWaitTime = -1) {
    AdManager::i->ShowRewardedVideo(
        AdId::RV, placement, [this](int code) { answers.push_back(code); }, {}, maxWaitTime);
  }

  // Runs until the condition holds; the connection check answers from the HTTP worker,
  // so frames are paced by the wall clock.
  bool AwaitRealtime(const std::function<bool()>& pred) { return app.RunUntilRealtime(pred, 10.f); }

  std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::Analytics::Recorded())
      if (record.kind == platform::AnalyticsRecord::Kind::Event && record.name == name)
        found.push_back(record);
    return found;
  }

  static std::string Param(const platform::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.parameters)
      if (p.name == name)
        if (auto* text = std::get_if<std::string>(&p.value)) return *text;
    return "<none>";
  }

  // The ad manager's spinner is the popup on screen.
  static bool SpinnerUp() {
    auto* ads = dynamic_cast<AdManagerVorna*>(AdManager::i.get());
    return ads && ads->LoadingScreenShown() && PopupService::shownPopup() != nullptr;
  }
  // The alert on screen, if any.
  static PopupCode* Alert() {
    engine::GameObject* shown = PopupService::shownPopup();
    return shown ? shown->GetComponent<PopupCode>() : nullptr;
  }
  static std::string Shown(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.get();
    return t ? t->text() : std::string("<none>");
  }

  vtest::TestApp app;
  std::atomic<int> connectionChecks{0};
  std::string lastCheckedUrl;
  std::atomic<bool> online{true};
  std::vector<int> answers;
};

}  // namespace game::test
