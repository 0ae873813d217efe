/*
 * Keeps an installation id in a data-folder file and an expiring token in the credential store,
 * and appends reports as JSON lines. Both are made on the first request and reused; the work is
 * done on the caller's thread, so the returned tasks are already complete. The user id for reports
 * lives only in memory, behind a mutex, and is copied into each line as it is written.
 */
#include "platform/backend/Installations.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/CredentialStore.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {
constexpr const char* kTokenKey = "installationToken";
constexpr const char* kTokenExpiryKey = "installationTokenExpiry";
constexpr int64_t kTokenLifetimeSeconds = 7 * 24 * 3600;

std::mutex crashMutex;
std::string crashUserId;
}  // namespace

engine::Task<std::string> Installations::GetIdAsync() {
  engine::Task<std::string> task;
  std::string path = BackendApp::DataDirectory() + "/installation_id";
  auto stored = FileIo::Read(path);
  // Any other stored text counts as absent and is replaced by a new id. Even a trailing newline
  // does this, since it makes the length 23.
  if (stored && stored->size() == 22 &&
      stored->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
          std::string::npos) {
    task.SetResult(*stored);
    return task;
  }
  // 16 random bytes in the URL-safe alphabet, 22 characters like the phone's ids.
  std::string bytes;
  std::string hex = crypto::RandomHex(16);
  // Each pair of hex digits becomes one byte, for example "ff" becomes 255.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(engine::ParseInteger<int>(hex.substr(i, 2), 16).value_or(0)));
  // 16 bytes are 128 bits, which at 6 bits a character need 22 characters; the cut drops any
  // padding after them.
  std::string id = crypto::Base64UrlEncode(bytes).substr(0, 22);
  if (!FileIo::WriteAtomic(path, id)) {
    task.SetError("cannot store the installation id");
    return task;
  }
  task.SetResult(id);
  return task;
}

engine::Task<std::string> Installations::GetTokenAsync(bool forceRefresh) {
  engine::Task<std::string> task;
  auto token = CredentialStore::Get(kTokenKey);
  auto expiry = CredentialStore::Get(kTokenExpiryKey);
  int64_t now = engine::Clock::UnixSeconds();
  // A stored expiry that is not a whole number counts as expired.
  auto expiresAt = expiry ? engine::ParseInteger<int64_t>(*expiry) : std::nullopt;
  // The token expires at the stored second itself: an expiry equal to now is no longer fresh.
  bool fresh = token && expiresAt && !token->empty() && *expiresAt > now;
  if (forceRefresh || !fresh) {
    std::string next = crypto::RandomHex(32);
    if (!CredentialStore::Set(kTokenKey, next) ||
        !CredentialStore::Set(kTokenExpiryKey, std::to_string(now + kTokenLifetimeSeconds))) {
      task.SetError("cannot store the installation token");
      return task;
    }
    token = next;
  }
  task.SetResult(*token);
  return task;
}

void CrashReports::SetUserId(const std::string& id) {
  std::lock_guard l(crashMutex);
  crashUserId = id;
}

std::string CrashReports::UserId() {
  std::lock_guard l(crashMutex);
  return crashUserId;
}

std::string CrashReports::ReportPath() { return BackendApp::DataDirectory() + "/crash_reports.jsonl"; }

// UserId() takes crashMutex itself, so this must not be called with that mutex held. The replace
// handler swaps invalid UTF-8 in a message for a replacement character, where the default handler
// would throw.
static void WriteReport(const char* kind, const std::string& message) {
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::UtcNow().ToIso8601();
  line["kind"] = kind;
  line["userId"] = CrashReports::UserId();
  line["message"] = message;
  FileIo::Append(CrashReports::ReportPath(),
                 line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void CrashReports::Log(const std::string& message) { WriteReport("log", message); }
void CrashReports::RecordException(const std::string& message) { WriteReport("exception", message); }

void CrashReports::Reset() {
  std::lock_guard l(crashMutex);
  crashUserId.clear();
}

}  // namespace platform
