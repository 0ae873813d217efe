#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine's log: every diagnostic line of the game goes through here.
class Debug {
 public:
  using Listener = std::function<void(LogType, const std::string&)>;
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogException(const std::string& message);
  static void Write(LogType type, const std::string& message);

  static uint64_t AddListener(Listener listener);
  static void RemoveListener(uint64_t handle);
  // Echo to standard error (on by default; tests may quieten it).
  static void SetEcho(bool echo);
  static void SetMinimumEchoType(LogType type);
};

const char* ToString(LogType type);

}  // namespace engine
