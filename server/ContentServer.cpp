/*
 * Answers HTTP requests with level files, daily challenges, a live event and its images, appends
 * telemetry records to a file and checks a test code. Start builds an HttpServer, registers the
 * handlers through Routes, binds and only then lets it run; the handlers run on that server's
 * worker threads. They share config_, daily_ and event_, which are set in the constructor, while
 * telemetryMutex_ covers the size check and append on the telemetry file. A name taken from a
 * request has to match a whole-string pattern before it becomes part of a file path.
 */
#include "server/ContentServer.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "platform/files/OutsideText.h"
#include "server/HttpServer.h"

namespace server {
namespace fs = std::filesystem;

namespace {

// A telemetry record is a level's summary: small, and a few levels deep.
constexpr int kMaxRecordDepth = 32;
// 16 << 20 is 16,777,216 bytes, the cap given to ReadFile for one content file.
constexpr std::size_t kMaxContentBytes = std::size_t{16} << 20;

std::string UtcNowIso() {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // gmtime_r fills the caller's own tm; gmtime would share one static buffer between workers
  // storing records at once.
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

HttpReply Text(int status, const std::string& body) { return HttpReply{status, "text/plain", body}; }

HttpReply File(const fs::path& file, const char* contentType) {
  auto body = platform::OutsideText::ReadFile(file.string(), kMaxContentBytes);
  if (!body) return Text(404, "not found");
  return HttpReply{200, contentType, std::move(*body)};
}

// Compares without leaking where the first difference is.
bool SameSecret(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp reads a.size() bytes from both sides, so the sizes have to match first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

const std::regex kDate("^[0-9]{8}$");
// Neither a dot nor a slash can match, so an id stays one plain file name inside the levels
// folder.
const std::regex kLevelId("^[A-Za-z0-9_-]{1,64}$");
const std::regex kDigits("^[0-9]{1,9}$");
const std::regex kImageName("^[A-Za-z0-9_-]{1,64}\\.png$");

}  // namespace

ContentServer::ContentServer(ServerConfig config)
    : config_(std::move(config)), daily_(std::make_unique<DailyChallenges>(config_.contentDir)) {
  // Set before the first Log call below, because Log calls config_.log without checking it and an
  // empty std::function throws.
  if (!config_.log)
    config_.log = [](const std::string& line) { std::fprintf(stderr, "vorna-server: %s\n", line.c_str()); };
  const auto now = LiveEvent::Clock::now();
  const auto start = LiveEvent::ParseStart(config_.eventStart, now);
  // An empty eventStart is the ordinary default and goes unlogged; only text that did not parse is
  // reported.
  if (!config_.eventStart.empty() && !start) Log("the live event's start is no time; it started an hour ago");
  event_ = start ? LiveEvent(*start) : LiveEvent::StartedAnHourBefore(now);
}

// Handlers hold this, and event_ and daily_ are destroyed before http_, so the workers have to be
// joined before any member goes.
ContentServer::~ContentServer() { Stop(); }

void ContentServer::Log(const std::string& line) { config_.log(platform::OutsideText::ForLog(line, 2000)); }

// Uses the port Bind reported, not the configured one, so it names a real port only after a
// successful Start.
std::string ContentServer::BaseUrl() const { return "http://" + config_.bind + ":" + std::to_string(port_); }

std::string ContentServer::TelemetryPath() const {
  return (fs::path(config_.dataDir) / "telemetry.jsonl").string();
}

bool ContentServer::Start() {
  HttpServer::Limits limits;
  limits.maxBodyBytes = config_.maxPutBytes;
  limits.headSeconds = config_.headSeconds;
  http_ = std::make_unique<HttpServer>(limits, config_.log);
  // Routes and port_ are both set before http_->Start, since workers read them without a lock.
  Routes();
  port_ = http_->Bind(config_.bind, config_.port);
  if (port_ <= 0) {
    http_.reset();
    return false;
  }
  http_->Start();
  return true;
}

void ContentServer::Stop() {
  if (http_) http_->Stop();
  http_.reset();
}

void ContentServer::Routes() {
  // Copied into the handlers, which outlive this call.
  const fs::path content = config_.contentDir;

  http_->Route("GET", "/", [](const HttpRequest&) { return Text(200, "vorna-server\n"); });

  http_->Route("GET", "/vorna3_daily_challenge/getChallenge.php", [this](const HttpRequest& req) {
    std::string date = req.Param("dailyChallengeDate");
    // Only the shape is checked here: 99999999 passes and gets its 404 from Get, while seven
    // digits get a 400.
    if (!std::regex_match(date, kDate)) return Text(400, "bad date");
    std::optional<std::string> level = daily_->Get(date);
    if (!level) return Text(404, "not found");
    return HttpReply{200, "application/json", std::move(*level)};
  });

  http_->Route("GET", "/vorna3_misc/webservice_getOneLevel.php", [content](const HttpRequest& req) {
    std::string id = req.Param("pkid");
    if (!std::regex_match(id, kLevelId)) return Text(400, "bad id");
    return File(content / "levels" / (id + ".json"), "application/json");
  });

  // The level-authoring service numbers its levels.
  http_->Route("GET", "/cms_vorna3/webservice_getOneLevel.php", [content](const HttpRequest& req) {
    std::string id = req.Param("pkid");
    if (!std::regex_match(id, kDigits)) return Text(400, "bad id");
    return File(content / "levels" / (id + ".json"), "application/json");
  });

  http_->Route("GET", "/vorna3_liveop/wordcollection/get.php", [this, content](const HttpRequest&) {
    HttpReply reply = File(content / "liveop" / "wordcollection.json", "application/json");
    if (reply.status != 200) return reply;
    // When Definition gives nothing, the stored text goes out as it is.
    if (std::optional<std::string> dated = event_->Definition(reply.body)) reply.body = std::move(*dated);
    // The image address names this server, whatever port it runs on.
    const std::string token = "{base}";
    for (size_t at = reply.body.find(token); at != std::string::npos; at = reply.body.find(token, at))
      reply.body.replace(at, token.size(), BaseUrl());
    return reply;
  });

  const std::string images = "/vorna3_liveop/wordcollection/images/";
  http_->Route("GET", images + "*", [content, images](const HttpRequest& req) {
    // The route matched this prefix, so substr starts within the path. The path is already
    // decoded: a "%2F" is a slash by now and fails the pattern.
    std::string name = req.path.substr(images.size());
    if (!std::regex_match(name, kImageName)) return Text(404, "not found");
    return File(content / "liveop" / "images" / name, "image/png");
  });

  http_->Route("PUT", "/vorna3_betaLevels/levelEnd.php", [this](const HttpRequest& req) {
    std::string why;
    auto parsed = engine::ParseJson(req.body, &why, {config_.maxPutBytes, kMaxRecordDepth});
    if (!parsed || !parsed->is_object()) {
      Log(req.peer + " telemetry refused: " + (parsed ? "not a JSON object" : why));
      return Text(400, "expected a JSON object");
    }
    engine::Json line;
    line["receivedAt"] = UtcNowIso();
    line["record"] = std::move(*parsed);
    // An indent of -1 keeps the record on one line, as the .jsonl file needs; the replace handler
    // puts a substitute for invalid UTF-8 where dump would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    // Held from the size check to the flush, so two workers cannot both pass on the same size or
    // mix their lines.
    std::lock_guard l(telemetryMutex_);
    struct stat st {};
    const size_t stored = ::stat(TelemetryPath().c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    // With the default cap of 67,108,864 bytes and 67,108,800 stored, a 64-byte line still fits
    // and a 65-byte one is refused.
    if (stored + text.size() > config_.maxTelemetryBytes) {
      Log("telemetry file is full (" + std::to_string(stored) + " bytes); record refused");
      return Text(507, "telemetry storage is full");
    }
    std::ofstream out(TelemetryPath(), std::ios::app | std::ios::binary);
    if (!out) {
      Log("cannot write " + TelemetryPath());
      return Text(500, "cannot store");
    }
    out << text;
    // Pushes the bytes out now, so a failed write shows in the stream before "stored" is answered.
    out.flush();
    if (!out) return Text(500, "cannot store");
    return Text(200, "stored");
  });

  http_->Route("GET", "/app_testing_screen/validate_code.php", [this](const HttpRequest& req) {
    const std::string code = req.Param("code");
    const std::string app = req.Param("app");
    // An empty testCode grants nothing, even to an empty code. Both outcomes answer 200; the body
    // tells them apart.
    bool granted = !config_.testCode.empty() && app == config_.app && SameSecret(code, config_.testCode);
    return Text(200, granted ? "granted" : "denied");
  });
}

}  // namespace server
