#pragma once
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The service settings of the game's configuration file (assets/config/app.json):
// server hosts, SDK keys, the remote-configuration source. A file given with
// --config is merged over the shipped one. Values here may be secrets: never log them.
class ServiceConfig {
 public:
  static std::string DefaultPath();
  // Loads the shipped file, then merges `overridePath` over it when given.
  // A missing or malformed file logs a line and leaves the built-in defaults.
  static void Load(const std::string& overridePath = {});
  // Replaces the whole configuration (tests).
  static void Set(nlohmann::json config);
  static nlohmann::json Get();

  // "hosts"/<name>, without a trailing slash; empty when not configured.
  static std::string Host(const std::string& name);
  // A member by JSON pointer ("/sdk/adSdkKey"), or the fallback.
  static std::string Text(const std::string& pointer, const std::string& fallback = {});
  static double Number(const std::string& pointer, double fallback);

 private:
  static nlohmann::json& Data();
  static std::mutex& Mutex();
};

}  // namespace platform
