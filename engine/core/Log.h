#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// One entry as the main-thread listeners receive it.
struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
  std::string stackTrace;
};

// The engine's log: every diagnostic line of the game goes through here.
class Debug {
 public:
  using Listener = std::function<void(LogType, const std::string&)>;
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogException(const std::string& message);
  static void Write(LogType type, const std::string& message);
  static void Write(LogType type, const std::string& message, const std::string& stackTrace);

  static uint64_t AddListener(Listener listener);
  static void RemoveListener(uint64_t handle);
  // The log notification: every entry reaches these listeners on the main thread, at once
  // when it was written there, else at the next drain of the main-thread queue. A listener
  // removed before a queued entry is delivered never gets it.
  using MainThreadListener = std::function<void(const LogEntry&)>;
  static uint64_t AddMainThreadListener(MainThreadListener listener);
  static void RemoveMainThreadListener(uint64_t handle);
  // Echo to standard error (on by default; tests may quieten it).
  static void SetEcho(bool echo);
  static void SetMinimumEchoType(LogType type);
};

const char* ToString(LogType type);

}  // namespace engine
