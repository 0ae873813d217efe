/*
 * Keeps named string secrets in one JSON object on disk. No copy stays in memory: each call loads
 * the file, and a change writes the whole object back, all under one mutex.
 */
#include "platform/backend/CredentialStore.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {
// Held from Load() to Store(), so two threads cannot each load the old object and lose the other's
// change.
std::mutex storeMutex;

// Always returns an object, so callers can index it. No value and no reason means the file is
// absent, which is not logged; after an unreadable file the next Set() writes just its own key.
nlohmann::json Load() {
  std::string why;
  auto json = OutsideText::ReadJsonFile(CredentialStore::Path(), &why, {64 * 1024, 4});
  if (!json && why.empty()) return nlohmann::json::object();
  if (!json || !json->is_object()) {
    engine::Debug::LogError("Credentials - the credential file is unreadable" +
                            (why.empty() ? std::string() : " (" + why + ")") +
                            "; starting without stored credentials");
    return nlohmann::json::object();
  }
  return *json;
}

bool Store(const nlohmann::json& json) {
  bool ok = FileIo::WriteAtomic(CredentialStore::Path(), json.dump(), 0600);
  if (!ok) engine::Debug::LogError("Credentials - cannot write the credential file");
  return ok;
}
}  // namespace

std::string CredentialStore::Path() { return BackendApp::DataDirectory() + "/credentials.json"; }

std::optional<std::string> CredentialStore::Get(const std::string& key) {
  std::lock_guard l(storeMutex);
  auto json = Load();
  auto it = json.find(key);
  // A value of another JSON type counts as absent, since get<std::string>() would throw on it.
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
  std::lock_guard l(storeMutex);
  auto json = Load();
  json[key] = value;
  return Store(json);
}

bool CredentialStore::Erase(const std::string& key) {
  std::lock_guard l(storeMutex);
  auto json = Load();
  // A key that is not there is already erased: success, without a write.
  if (!json.contains(key)) return true;
  json.erase(key);
  return Store(json);
}

}  // namespace platform
