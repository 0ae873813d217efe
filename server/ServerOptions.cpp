#include "server/ServerOptions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "server/LiveEvent.h"

namespace server {
namespace {

bool LoadServerSection(const std::string& path, ServerConfig& config, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto json = nlohmann::json::parse(ss.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  auto it = json.find("server");
  if (it == json.end() || !it->is_object()) return true;
  const auto& s = *it;
  if (s.contains("bind") && s["bind"].is_string()) config.bind = s["bind"];
  if (s.contains("port") && s["port"].is_number_integer()) config.port = s["port"];
  if (s.contains("app") && s["app"].is_string()) config.app = s["app"];
  if (s.contains("testCode") && s["testCode"].is_string()) config.testCode = s["testCode"];
  if (s.contains("contentDir") && s["contentDir"].is_string()) config.contentDir = s["contentDir"];
  if (s.contains("dataDir") && s["dataDir"].is_string()) config.dataDir = s["dataDir"];
  return true;
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vorna-server";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/vorna-server";
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, ServerConfig& config, std::string& error) {
  config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
  config.dataDir = DefaultDataDir();
  // The shipped settings may be absent when the server runs from elsewhere.
  std::string shipped = std::string(VORNA_ASSETS_DIR) + "/config/app.json";
  std::string ignored;
  LoadServerSection(shipped, config, ignored);

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--config") {
      if (!value(v) || !LoadServerSection(v, config, error)) return false;
    } else if (a == "--port") {
      if (!value(v)) return false;
      char* end = nullptr;
      long p = std::strtol(v.c_str(), &end, 10);
      if (!end || *end || p < 0 || p > 65535) {
        error = "bad port " + v;
        return false;
      }
      config.port = static_cast<int>(p);
    } else if (a == "--bind") {
      if (!value(config.bind)) return false;
    } else if (a == "--content-dir") {
      if (!value(config.contentDir)) return false;
    } else if (a == "--data-dir") {
      if (!value(config.dataDir)) return false;
    } else if (a == "--event-start") {
      if (!value(v)) return false;
      if (!LiveEvent::ParseStart(v, LiveEvent::Clock::now())) {
        error = "bad event start " + v + " (yyyy-MM-dd, yyyy-MM-ddTHH:MM:SSZ, now, -1h or +2d)";
        return false;
      }
      config.eventStart = v;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

}  // namespace server
