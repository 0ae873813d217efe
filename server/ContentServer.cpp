#include "server/ContentServer.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace server {
namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string UtcNowIso() {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

void Log(const std::string& line) { std::fprintf(stderr, "vorna-server: %s\n", line.c_str()); }

void NotFound(httplib::Response& res) {
  res.status = 404;
  res.set_content("not found", "text/plain");
}

// Compares without leaking where the first difference is.
bool SameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

const std::regex kDate("^[0-9]{8}$");
const std::regex kLevelId("^[A-Za-z0-9_-]{1,64}$");
const std::regex kDigits("^[0-9]{1,9}$");
const std::regex kImageName("^[A-Za-z0-9_-]{1,64}\\.png$");

}  // namespace

ContentServer::ContentServer(ServerConfig config)
    : config_(std::move(config)), daily_(std::make_unique<DailyChallenges>(config_.contentDir)) {
  const auto now = LiveEvent::Clock::now();
  const auto start = LiveEvent::ParseStart(config_.eventStart, now);
  if (!config_.eventStart.empty() && !start) Log("the live event's start is no time; it started an hour ago");
  event_ = start ? LiveEvent(*start) : LiveEvent::StartedAnHourBefore(now);
}

ContentServer::~ContentServer() { Stop(); }

std::string ContentServer::BaseUrl() const { return "http://" + config_.bind + ":" + std::to_string(port_); }

std::string ContentServer::TelemetryPath() const {
  return (fs::path(config_.dataDir) / "telemetry.jsonl").string();
}

bool ContentServer::Start() {
  http_ = std::make_unique<httplib::Server>();
  http_->set_payload_max_length(config_.maxPutBytes);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  Routes();
  if (config_.port == 0) {
    port_ = http_->bind_to_any_port(config_.bind);
    if (port_ <= 0) return false;
  } else {
    if (!http_->bind_to_port(config_.bind, config_.port)) return false;
    port_ = config_.port;
  }
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return true;
}

void ContentServer::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

void ContentServer::Routes() {
  const fs::path content = config_.contentDir;

  auto serveLevelFile = [](const fs::path& file, httplib::Response& res) {
    std::string body;
    if (!ReadFile(file, body)) return NotFound(res);
    res.set_content(body, "application/json");
  };

  http_->Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("vorna-server\n", "text/plain");
  });

  http_->Get("/vorna3_daily_challenge/getChallenge.php",
             [this](const httplib::Request& req, httplib::Response& res) {
               std::string date = req.get_param_value("dailyChallengeDate");
               if (!std::regex_match(date, kDate)) {
                 res.status = 400;
                 return res.set_content("bad date", "text/plain");
               }
               const std::optional<std::string> level = daily_->Get(date);
               if (!level) return NotFound(res);
               res.set_content(*level, "application/json");
             });

  http_->Get("/vorna3_misc/webservice_getOneLevel.php",
             [content, serveLevelFile](const httplib::Request& req, httplib::Response& res) {
               std::string id = req.get_param_value("pkid");
               if (!std::regex_match(id, kLevelId)) {
                 res.status = 400;
                 return res.set_content("bad id", "text/plain");
               }
               serveLevelFile(content / "levels" / (id + ".json"), res);
             });

  // The level-authoring service numbers its levels.
  http_->Get("/cms_vorna3/webservice_getOneLevel.php",
             [content, serveLevelFile](const httplib::Request& req, httplib::Response& res) {
               std::string id = req.get_param_value("pkid");
               if (!std::regex_match(id, kDigits)) {
                 res.status = 400;
                 return res.set_content("bad id", "text/plain");
               }
               serveLevelFile(content / "levels" / (id + ".json"), res);
             });

  http_->Get("/vorna3_liveop/wordcollection/get.php",
             [this, content](const httplib::Request&, httplib::Response& res) {
               std::string body;
               if (!ReadFile(content / "liveop" / "wordcollection.json", body)) return NotFound(res);
               if (std::optional<std::string> dated = event_->Definition(body)) body = std::move(*dated);
               // The image address names this server, whatever port it runs on.
               const std::string token = "{base}";
               for (size_t at = body.find(token); at != std::string::npos; at = body.find(token, at)) {
                 body.replace(at, token.size(), BaseUrl());
               }
               res.set_content(body, "application/json");
             });

  http_->Get(R"(/vorna3_liveop/wordcollection/images/([^/]+))", [content](const httplib::Request& req,
                                                                          httplib::Response& res) {
    std::string name = req.matches[1];
    std::string body;
    if (!std::regex_match(name, kImageName) || !ReadFile(content / "liveop" / "images" / name, body))
      return NotFound(res);
    res.set_content(body, "image/png");
  });

  http_->Put("/vorna3_betaLevels/levelEnd.php", [this](const httplib::Request& req, httplib::Response& res) {
    auto record = nlohmann::ordered_json::parse(req.body, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
      res.status = 400;
      return res.set_content("expected a JSON object", "text/plain");
    }
    nlohmann::ordered_json line;
    line["receivedAt"] = UtcNowIso();
    line["record"] = std::move(record);
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    std::lock_guard l(telemetryMutex_);
    std::ofstream out(TelemetryPath(), std::ios::app | std::ios::binary);
    if (!out) {
      Log("cannot write " + TelemetryPath());
      res.status = 500;
      return res.set_content("cannot store", "text/plain");
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    res.set_content("stored", "text/plain");
  });

  http_->Get(
      "/app_testing_screen/validate_code.php", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string code = req.get_param_value("code");
        const std::string app = req.get_param_value("app");
        bool granted = !config_.testCode.empty() && app == config_.app && SameSecret(code, config_.testCode);
        res.set_content(granted ? "granted" : "denied", "text/plain");
      });

  http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
    // The path only: query values (test codes) stay out of the log.
    Log(req.method + " " + req.path + " " + std::to_string(res.status));
  });
}

}  // namespace server
