/*
 * Keeps one JSON file per user in the cloud folder and offers it as a tree of paths under
 * users/<uid>. References check the signed-in user on the calling thread, then hand file work to
 * one serial worker. A write merges its value into the node under a file lock and raises the
 * revision. Listeners learn of changes on the main thread, either from this process's own writes
 * or from a watcher thread that polls the files for writes by other copies of the game. Both
 * routes end in Core::Dispatch, which drops values a listener has already had.
 */
#include "platform/backend/Database.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/FileIo.h"
#include "platform/backend/FileLock.h"
#include "platform/backend/SerialWorker.h"

namespace platform {
namespace {

// The id becomes part of a file name, so slashes and dots must not pass.
const std::regex kUserId("^[A-Za-z0-9_-]{1,128}$");
constexpr auto kPollInterval = std::chrono::milliseconds(100);
// A node file is the player's snapshot: small and shallow. Anything past these is refused.
constexpr engine::JsonLimits kNodeLimits{std::size_t{4} << 20, 64};

// Tells whether a file changed without reading it. The inode differs when another file takes the
// name, even with equal time and size. The default, with size -1, stands for no file and so
// differs from an empty one.
struct Stamp {
  ino_t ino = 0;
  int64_t mtimeNs = 0;
  off_t size = -1;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Stamp{};
  return Stamp{st.st_ino, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
               st.st_size};
}

// last has a meaning only once delivered is true; until then the first value is passed on whatever
// it is, null included.
struct Listener {
  std::string uid;
  std::vector<std::string> subPath;  // below users/<uid>
  ValueChangedListener fn;
  bool delivered = false;
  nlohmann::json last;
};

// Reads a node file: nullopt when it is unreadable (never when it is only absent).
std::optional<nlohmann::json> ReadNode(const std::string& uid, int64_t* revision = nullptr) {
  const std::string file = Database::NodeFile(uid);
  if (file.empty()) return std::nullopt;
  std::string why;
  auto json = OutsideText::ReadJsonFile(file, &why, kNodeLimits);
  if (!json) {
    if (why.empty()) return nlohmann::json();  // no node yet
    engine::Debug::LogError("Database - a cloud node is refused: " + why);
    return std::nullopt;
  }
  if (!json->is_object() || !json->contains("value")) return std::nullopt;
  // A missing or non-integer rev counts as 0. An absent or refused node leaves *revision
  // untouched, so the caller sets it beforehand.
  if (revision) {
    auto rev = json->find("rev");
    *revision = rev == json->end() ? 0 : engine::JsonInteger<int64_t>(*rev).value_or(0);
  }
  return (*json)["value"];
}

// Returns a copy of the value at the path, or null when a key is missing or a scalar stands in the
// way. An empty path gives the whole node.
nlohmann::json At(const nlohmann::json& root, const std::vector<std::string>& path) {
  const nlohmann::json* at = &root;
  for (const auto& key : path) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return *at;
}

// Creates the objects on the way and replaces scalars there: setting 2 at a/b in {"a":1} gives
// {"a":{"b":2}}. A null value erases the last key, and an empty path replaces the whole root.
void SetAt(nlohmann::json& root, const std::vector<std::string>& path, nlohmann::json value) {
  if (path.empty()) {
    root = std::move(value);
    return;
  }
  if (!root.is_object()) root = nlohmann::json::object();
  nlohmann::json* at = &root;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    auto& next = (*at)[path[i]];
    if (!next.is_object()) next = nlohmann::json::object();
    at = &next;
  }
  if (value.is_null())
    at->erase(path.back());
  else
    (*at)[path.back()] = std::move(value);
}

// The state shared by all references. mutex guards the listeners, stamps, handle counter and
// persistence flag; threadMutex_ guards stop_ and the start of the watcher. worker_ is declared
// after the maps and therefore destroyed before them, while they can still be used by its jobs.
class Core {
 public:
  static Core& Get() {
    static Core core;
    return core;
  }
  ~Core() { StopWatcher(); }

  SerialWorker& worker() { return worker_; }
  std::mutex mutex;
  std::map<uint64_t, Listener> listeners;
  std::map<std::string, Stamp> seen;
  uint64_t nextHandle = 1;
  bool persistence = false;

  void EnsureWatcher() {
    if (SerialWorker::RunsOnMainThread()) return;  // writes of this process dispatch themselves
    std::lock_guard l(threadMutex_);
    if (watcher_.joinable()) return;
    // Cleared here so that the watcher can start again after Reset() has stopped it.
    stop_ = false;
    watcher_ = std::thread([this] { Watch(); });
  }
  void StopWatcher() {
    {
      std::lock_guard l(threadMutex_);
      stop_ = true;
    }
    cv_.notify_all();
    // Joined without threadMutex_, because the watcher must take that mutex again to leave its
    // wait and see stop_.
    if (watcher_.joinable()) watcher_.join();
  }

  // Main thread: hands the node's value to every listener under it whose value changed.
  void Dispatch(const std::string& uid, const nlohmann::json& nodeValue) {
    std::vector<std::pair<ValueChangedListener, ValueChangedEventArgs>> calls;
    {
      std::lock_guard l(mutex);
      for (auto& [h, lis] : listeners) {
        if (lis.uid != uid) continue;
        nlohmann::json v = At(nodeValue, lis.subPath);
        // A listener on one branch stays quiet when a sibling changes. This also drops the second
        // report of our own write, which comes once from the write and once from the watcher.
        if (lis.delivered && lis.last == v) continue;
        lis.delivered = true;
        lis.last = v;
        std::string key = lis.subPath.empty() ? uid : lis.subPath.back();
        calls.push_back({lis.fn, ValueChangedEventArgs{std::nullopt, DataSnapshot(key, v)}});
      }
    }
    auto user = Auth::DefaultInstance().CurrentUser();
    // Called after the mutex is released, since a listener may add or remove listeners, which
    // locks it again.
    for (auto& [fn, args] : calls) {
      if (!user || user->UserId != uid) continue;  // signed out meanwhile
      fn(args);
    }
  }

  void PostDispatch(const std::string& uid, nlohmann::json value) {
    engine::MainThread::Enqueue([this, uid, value = std::move(value)] { Dispatch(uid, value); });
  }

 private:
  void Watch() {
    std::unique_lock l(threadMutex_);
    while (!stop_) {
      cv_.wait_for(l, kPollInterval, [this] { return stop_; });
      if (stop_) return;
      // Files are read without the lock, so StopWatcher() can set stop_ in the middle of a round.
      l.unlock();
      std::set<std::string> uids;
      {
        std::lock_guard g(mutex);
        for (auto& [h, lis] : listeners) uids.insert(lis.uid);
      }
      for (const auto& uid : uids) {
        // The stamp is taken before the read. A write landing between the two leaves a newer stamp
        // for the next round; the other order would record that stamp with the old value and miss
        // the change.
        Stamp now = StampOf(Database::NodeFile(uid));
        {
          std::lock_guard g(mutex);
          auto it = seen.find(uid);
          if (it != seen.end() && it->second == now) continue;
          // Recorded before the read, so an unreadable file is logged once per change and not
          // every 100 ms.
          seen[uid] = now;
        }
        auto value = ReadNode(uid);
        if (!value) {
          engine::Debug::LogError("Database - the cloud node of a user is unreadable; change ignored");
          continue;
        }
        PostDispatch(uid, std::move(*value));
      }
      l.lock();
    }
  }

  SerialWorker worker_;
  std::mutex threadMutex_;
  std::condition_variable cv_;
  std::thread watcher_;
  bool stop_ = false;
};

// The user id of a path the signed-in user may use, or an error.
std::optional<std::string> Allowed(const std::vector<std::string>& segments, std::string& error) {
  auto user = Auth::DefaultInstance().CurrentUser();
  // The size test comes first because the later ones index the segments, and callers rely on it
  // when they take segments_.begin() + 2.
  if (segments.size() < 2 || segments[0] != "users" || !user || segments[1] != user->UserId ||
      !Database::IsValidUserId(segments[1])) {
    error = "Permission denied";
    return std::nullopt;
  }
  return segments[1];
}

// Temporary files of writers that died mid-write ("<uid>.json.tmp-<pid>-<n>") are removed.
void RemoveStaleTemporaries(const std::string& uid) {
  std::error_code ec;
  const std::string prefix = uid + ".json.tmp-";
  for (const auto& entry : std::filesystem::directory_iterator(BackendApp::CloudDirectory() + "/users", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string rest = name.substr(prefix.size());
    // For "u1.json.tmp-4711-3" rest is "4711-3" and the pid 4711. Text that is no number gives 0
    // and is skipped, as kill() with pid 0 addresses the whole process group.
    long pid = engine::ParseInteger<long>(rest.substr(0, rest.find('-'))).value_or(0);
    // Signal 0 only asks whether the process exists. EPERM means it is alive under another user,
    // so ESRCH alone allows the removal.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      std::filesystem::remove(entry.path(), ec);
  }
}

// The size limit counts bytes, not characters. Slashes need no test because Child() splits on
// them.
bool ValidKey(const std::string& key) {
  return !key.empty() && key.find_first_of(".#$[]") == std::string::npos && key.size() <= 768;
}

}  // namespace

bool Database::IsValidUserId(const std::string& userId) { return std::regex_match(userId, kUserId); }

// An invalid id gives an empty path, which ReadNode() reports as unreadable.
std::string Database::NodeFile(const std::string& userId) {
  if (!IsValidUserId(userId)) return {};
  return BackendApp::CloudDirectory() + "/users/" + userId + ".json";
}

Database& Database::DefaultInstance() {
  static Database db;
  return db;
}

DatabaseReference Database::RootReference() { return DatabaseReference(std::vector<std::string>{}); }

void Database::SetPersistenceEnabled(bool enabled) {
  std::lock_guard l(Core::Get().mutex);
  Core::Get().persistence = enabled;
}

bool Database::PersistenceEnabled() const {
  std::lock_guard l(Core::Get().mutex);
  return Core::Get().persistence;
}

void Database::Reset() {
  auto& core = Core::Get();
  // The jobs and the watcher both lock core.mutex, so the flush and the join come before it is
  // taken. nextHandle keeps counting, so a handle from before the reset never matches a new
  // listener.
  core.worker().Flush();
  core.StopWatcher();
  std::lock_guard l(core.mutex);
  core.listeners.clear();
  core.seen.clear();
  core.persistence = false;
}

DatabaseReference DatabaseReference::Child(const std::string& path) const {
  auto segments = segments_;
  size_t start = 0;
  // Empty parts are skipped: "a//b/" adds "a" and "b". After a final slash start equals the size,
  // where substr() still validly returns an empty string.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) segments.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return DatabaseReference(std::move(segments));
}

std::string DatabaseReference::Key() const { return segments_.empty() ? std::string() : segments_.back(); }

std::string DatabaseReference::Path() const {
  std::string p;
  for (const auto& s : segments_) p += (p.empty() ? "" : "/") + s;
  return p;
}

engine::Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
  engine::Task<DataSnapshot> task;
  std::string error;
  auto uid = Allowed(segments_, error);
  if (!uid) {
    task.SetError(error);
    return task;
  }
  std::vector<std::string> sub(segments_.begin() + 2, segments_.end());
  std::string key = Key();
  // The job captures copies, since the reference may be gone when it runs. A path with nothing
  // stored succeeds with a null value.
  Core::Get().worker().Post([task, uid = *uid, sub, key]() mutable {
    auto value = ReadNode(uid);
    if (!value) {
      engine::Debug::LogError("Database - the cloud node of the signed-in user is unreadable");
      return task.SetError("The stored node is unreadable");
    }
    task.SetResult(DataSnapshot(key, At(*value, sub)));
  });
  return task;
}

engine::Task<> DatabaseReference::SetRawJsonValueAsync(const std::string& json) const {
  engine::Task<> task;
  std::string error;
  auto uid = Allowed(segments_, error);
  if (!uid) {
    task.SetError(error);
    return task;
  }
  for (const auto& s : segments_) {
    if (!ValidKey(s)) {
      task.SetError("Invalid path");
      return task;
    }
  }
  std::vector<std::string> sub(segments_.begin() + 2, segments_.end());
  // The node file wraps the value one level deeper, below the path's own levels.
  const int room = kNodeLimits.maxDepth - 1 - static_cast<int>(sub.size());
  // For users/u1/a/b two levels lie below the user, so the value may be 64 - 1 - 2 = 61 deep. A
  // deeper one would be written and then refused by ReadNode(), taking the whole node with it.
  auto value = room > 0 ? OutsideText::ParseJson(json, nullptr, {kNodeLimits.maxBytes, room}) : std::nullopt;
  if (!value) {
    task.SetError("Invalid JSON");
    return task;
  }
  Core::Get().worker().Post([task, uid = *uid, sub, value = std::move(*value)]() mutable {
    nlohmann::json root;
    {
      FileIo::EnsureDirectory(BackendApp::CloudDirectory() + "/users");
      // Held from the read to the write, so another copy of the game cannot write in between and
      // have its change overwritten. The folder has to exist before the lock file can be made in
      // it.
      FileLock lock(BackendApp::CloudDirectory() + "/users/" + uid + ".lock");
      int64_t rev = 0;
      auto current = ReadNode(uid, &rev);
      if (!current) {
        engine::Debug::LogError("Database - the cloud node was unreadable; it is replaced by this write");
        current = nlohmann::json();
      }
      root = std::move(*current);
      SetAt(root, sub, std::move(value));
      // With {"rev":4,"value":{"a":1}} stored, writing 2 at users/<uid>/b gives rev 5 and
      // {"a":1,"b":2}. After an unreadable node rev is still 0, so the new file starts at 1.
      nlohmann::json file = {{"rev", rev + 1}, {"value", root}};
      if (!FileIo::WriteAtomic(Database::NodeFile(uid), file.dump()))
        return task.SetError("Cannot write the cloud folder");
      RemoveStaleTemporaries(uid);
    }
    Core::Get().PostDispatch(uid, root);
    task.SetResult();
  });
  return task;
}

uint64_t DatabaseReference::AddValueChangedListener(ValueChangedListener listener) const {
  auto& core = Core::Get();
  std::string error;
  auto uid = Allowed(segments_, error);
  uint64_t handle;
  {
    std::lock_guard l(core.mutex);
    handle = core.nextHandle++;
  }
  // A refused listener is never stored: it gets one error call on the main thread, and its handle
  // can still be passed to the removal, which then finds nothing.
  if (!uid) {
    engine::MainThread::Enqueue([listener, error] {
      listener(ValueChangedEventArgs{DatabaseError{error}, DataSnapshot()});
    });
    return handle;
  }
  {
    std::lock_guard l(core.mutex);
    // Stored before the first read is queued, so a change made during that read still reaches the
    // listener.
    core.listeners[handle] = Listener{*uid, std::vector<std::string>(segments_.begin() + 2, segments_.end()),
                                      std::move(listener), false, nullptr};
  }
  core.EnsureWatcher();
  // The first call carries the current value.
  core.worker().Post([uid = *uid, handle] {
    auto value = ReadNode(uid);
    // The listener stays registered without a first call; a later readable change is its first
    // delivery.
    if (!value) {
      engine::Debug::LogError("Database - the cloud node of the signed-in user is unreadable");
      return;
    }
    engine::MainThread::Enqueue([uid, handle, value = std::move(*value)] {
      auto& c = Core::Get();
      {
        std::lock_guard l(c.mutex);
        auto it = c.listeners.find(handle);
        // Removed before its first value arrived, so there is nothing to deliver.
        if (it == c.listeners.end()) return;
        it->second.delivered = false;  // deliver even when the node is empty
      }
      c.Dispatch(uid, value);
    });
  });
  return handle;
}

void DatabaseReference::RemoveValueChangedListener(uint64_t handle) const {
  auto& core = Core::Get();
  std::lock_guard l(core.mutex);
  // The handle alone identifies the listener, so any reference can remove it; an unknown handle
  // does nothing.
  core.listeners.erase(handle);
}

void DatabaseReference::KeepSynced(bool) const {
  // Every node of this stand-in is a local file, so it is always in sync.
}

}  // namespace platform
