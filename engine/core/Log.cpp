/*
 * Fans one log entry out to standard error, to listeners on the writing thread and to listeners on
 * the main thread. The shorthand calls end in the three-argument Write, which copies the settings
 * and listeners under the lock and calls out after releasing it. Main-thread listeners are served
 * at once or through MainThread's queue, whose Drain in turn logs exceptions through here.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {
namespace {
// The mutex guards the other members. Both lists draw their handles from next, so a handle from
// one list does not match an entry in the other.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<uint64_t, Debug::Listener>> listeners;
  std::vector<std::pair<uint64_t, Debug::MainThreadListener>> mainListeners;
  uint64_t next = 1;
  bool echo = true;
  LogType minEcho = LogType::Log;
};
// Built on the first call, which C++ makes thread-safe, so static initialisers elsewhere can
// already log.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Log:
      return "log";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
  }
  return "log";
}

void Debug::Log(const std::string& m) { Write(LogType::Log, m); }
void Debug::LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogType::Error, m); }
void Debug::LogException(const std::string& m) { Write(LogType::Exception, m); }

// Calls the main-thread listeners registered now; on the main thread only.
static void DeliverOnMainThread(const LogEntry& entry) {
  // Working on a copy lets a listener add or remove listeners without deadlocking on the
  // non-recursive mutex.
  std::vector<std::pair<uint64_t, Debug::MainThreadListener>> snapshot;
  {
    std::lock_guard lock(State().mutex);
    snapshot = State().mainListeners;
  }
  for (auto& [handle, listener] : snapshot) {
    bool still;
    {
      // A listener may remove a later one; that one then misses this entry.
      std::lock_guard lock(State().mutex);
      still = std::any_of(State().mainListeners.begin(), State().mainListeners.end(),
                          [&](auto& p) { return p.first == handle; });
    }
    if (still) listener(entry);
  }
}

void Debug::Write(LogType type, const std::string& message) { Write(type, message, std::string()); }

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
  std::vector<Listener> snapshot;
  bool echo;
  LogType minEcho;
  bool hasMain;
  {
    std::lock_guard lock(State().mutex);
    snapshot.reserve(State().listeners.size());
    for (auto& [h, l] : State().listeners) snapshot.push_back(l);
    echo = State().echo;
    minEcho = State().minEcho;
    hasMain = !State().mainListeners.empty();
  }
  // Relies on the order of the enum: with a minimum of Error, Log and Warning are not printed, yet
  // listeners still receive them.
  if (echo && static_cast<int>(type) >= static_cast<int>(minEcho)) {
    std::fprintf(stderr, "[%s] %s\n", ToString(type), message.c_str());
  }
  // There is no recheck here, so a listener removed while this loop runs still gets the entry.
  for (auto& l : snapshot) l(type, message);
  // Goes by the earlier snapshot: if there was no main-thread listener then, one added before the
  // next drain does not get this entry.
  if (!hasMain) return;
  // The entry holds its own copies of the strings, because the caller's may be gone by the time
  // the queue is drained.
  LogEntry entry{type, message, stackTrace};
  if (MainThread::IsMainThread())
    DeliverOnMainThread(entry);
  else
    MainThread::Enqueue([entry = std::move(entry)] { DeliverOnMainThread(entry); });
}

uint64_t Debug::AddMainThreadListener(MainThreadListener listener) {
  std::lock_guard lock(State().mutex);
  uint64_t h = State().next++;
  State().mainListeners.emplace_back(h, std::move(listener));
  return h;
}

void Debug::RemoveMainThreadListener(uint64_t handle) {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().mainListeners, [&](auto& p) { return p.first == handle; });
}

uint64_t Debug::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  uint64_t h = State().next++;
  State().listeners.emplace_back(h, std::move(listener));
  return h;
}

void Debug::RemoveListener(uint64_t handle) {
  std::lock_guard lock(State().mutex);
  auto& v = State().listeners;
  std::erase_if(v, [&](auto& p) { return p.first == handle; });
}

void Debug::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

void Debug::SetMinimumEchoType(LogType type) {
  std::lock_guard lock(State().mutex);
  State().minEcho = type;
}

}  // namespace engine
