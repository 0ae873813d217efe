/*
 * Implements the in-memory settings store and holds the store that Prefs forwards to. Changes take
 * effect in values_ at once and are noted in dirty_ and clearAll_, which tell a derived store what
 * to write; Save resets both.
 */
#include "platform/settings/SettingsStore.h"
#include "engine/core/StaticState.h"

namespace platform {

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value of another type counts as absent and is not converted: after SetInt("a", 1),
  // GetFloat("a", 2) gives 2.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void MemorySettingsStore::Set(const std::string& key, SettingValue v) {
  values_[key] = std::move(v);
  dirty_.insert(key);
}

void MemorySettingsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  // Marked although the value is gone: a dirty key without a value means its stored row must be
  // deleted.
  dirty_.insert(key);
}

void MemorySettingsStore::DeleteAll() {
  values_.clear();
  // The clear covers the earlier marks; keys set afterwards are marked anew.
  dirty_.clear();
  clearAll_ = true;
}

bool MemorySettingsStore::Save() {
  dirty_.clear();
  clearAll_ = false;
  ++saveCount_;
  return true;
}

namespace {
std::shared_ptr<ISettingsStore>& Current() {
  static std::shared_ptr<ISettingsStore> s = std::make_shared<MemorySettingsStore>();
  return s;
}
}  // namespace

void Prefs::SetStore(std::shared_ptr<ISettingsStore> store) {
  // Null installs a fresh memory store, so Store can dereference without a check. Unsaved changes
  // of the old store are not written here.
  Current() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}
ISettingsStore& Prefs::Store() { return *Current(); }

namespace {
// A run's store (a test's memory store, the game's SQLite file) is not the next run's.
[[maybe_unused]] const bool kReset = engine::StaticState::Register("Prefs", [] { Prefs::SetStore(nullptr); });
}  // namespace

}  // namespace platform
