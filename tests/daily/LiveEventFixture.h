/*
 * Gives live-event tests two ways to answer the game's web requests, and helpers to check what
 * came of them. EventServer runs a content server and points the service configuration at it,
 * while ScriptedWeb replaces the transport itself and answers from canned bodies. ScriptedWeb's
 * answers and its list of requested addresses are used by both the test and the transport's
 * thread, so one mutex guards the two. The free functions load the shipped picture for comparison
 * and turn recorded analytics into plain text pairs.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/AppManager.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/GameObject.h"
#include "platform/backend/Analytics.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/WebRequest.h"
#include "server/ContentServer.h"
#include "tests/support/TestApp.h"

namespace game::test {

// The web services' stand-in on a free port, its live event starting on 13 March 2026 (the test
// clock's day before), the game's web-service host pointed at it.
class EventServer {
 public:
  explicit EventServer(vtest::TestApp& app) {
    server::ServerConfig config;
    // Port 0 lets the system choose, so the real address is known after Start and is read back
    // through BaseUrl.
    config.port = 0;
    config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
    config.dataDir = app.dataDir() + "/server";
    config.eventStart = "2026-03-13";
    config.log = [](const std::string&) {};
    server_ = std::make_unique<server::ContentServer>(config);
    if (!server_->Start()) {
      ADD_FAILURE() << "the server does not start";
      return;
    }
    // The whole configuration is copied, one host changed and the copy set back, so the other
    // entries keep their values.
    auto cfg = platform::ServiceConfig::Get();
    cfg["hosts"]["webService"] = server_->BaseUrl();
    platform::ServiceConfig::Set(cfg);
  }
  std::string BaseUrl() const { return server_ ? server_->BaseUrl() : std::string(); }

 private:
  std::unique_ptr<server::ContentServer> server_;
};

// Answers the game's requests from a table of address endings, on the transport's thread.
class ScriptedWeb {
 public:
  ScriptedWeb() {
    platform::WebRequest::SetTransport([this](const platform::HttpRequestOptions& request) {
      std::lock_guard lock(mutex_);
      // Noted before the lookup, so Requests also counts addresses that end in the 404.
      requested_.push_back(request.url);
      platform::HttpResponse response;
      for (const auto& [ending, body] : answers_) {
        // The size check keeps the subtraction from wrapping when the address is shorter than the
        // ending. The first matching entry wins.
        if (request.url.size() >= ending.size() &&
            request.url.compare(request.url.size() - ending.size(), ending.size(), ending) == 0) {
          response.result = platform::WebResult::Success;
          response.responseCode = 200;
          response.body = body;
          return response;
        }
      }
      response.result = platform::WebResult::ProtocolError;
      response.responseCode = 404;
      return response;
    });
  }
  // The transport's lambda holds this object's address, so it must be taken out before the members
  // go.
  ~ScriptedWeb() { platform::WebRequest::ResetTransport(); }
  void Answer(const std::string& ending, const std::string& body) {
    std::lock_guard lock(mutex_);
    // A repeated ending replaces its body in place, so a test can change an answer midway.
    for (auto& entry : answers_) {
      if (entry.first == ending) {
        entry.second = body;
        return;
      }
    }
    answers_.emplace_back(ending, body);
  }
  int Requests(const std::string& part) {
    std::lock_guard lock(mutex_);
    int n = 0;
    // An address counts once, however often the part occurs in it.
    for (const std::string& url : requested_) n += url.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> answers_;
  std::vector<std::string> requested_;
};

// The service's shipped header picture, as its bytes.
inline std::string ShippedHeader() {
  std::ifstream in(std::string(VORNA_ASSETS_DIR) + "/server/liveop/images/winter_words.png",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The analytics events of that name as sent, each as its text parameters in order.
inline std::vector<std::vector<std::pair<std::string, std::string>>> Sent(const std::string& name) {
  std::vector<std::vector<std::pair<std::string, std::string>>> sent;
  for (const platform::AnalyticsRecord& record : platform::Analytics::Recorded()) {
    if (record.kind != platform::AnalyticsRecord::Kind::Event || record.name != name) continue;
    auto& parameters = sent.emplace_back();
    for (const platform::AnalyticsParameter& p : record.parameters) {
      if (p.name == "inventory" || p.name == "isTestData") continue;
      // A value that is not text keeps its place in the order as a marker.
      const std::string* text = std::get_if<std::string>(&p.value);
      parameters.emplace_back(p.name, text ? *text : std::string("(not text)"));
    }
  }
  return sent;
}

}  // namespace game::test
