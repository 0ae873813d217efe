#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Task.h"

namespace platform {

struct DatabaseError {
  std::string Message;
};

class DataSnapshot {
 public:
  DataSnapshot() = default;
  DataSnapshot(std::string key, nlohmann::json value) : key_(std::move(key)), value_(std::move(value)) {}
  bool Exists() const { return !value_.is_null(); }
  const std::string& Key() const { return key_; }
  // The value as JSON text; empty when the node holds nothing.
  std::string GetRawJsonValue() const { return Exists() ? value_.dump() : std::string(); }
  const nlohmann::json& Value() const { return value_; }

 private:
  std::string key_;
  nlohmann::json value_;
};

struct ValueChangedEventArgs {
  std::optional<platform::DatabaseError> DatabaseError;
  DataSnapshot Snapshot;
};
using ValueChangedListener = std::function<void(const ValueChangedEventArgs&)>;

// A path in the realtime database. Only the signed-in user's node ("users"/<user id>
// and below) may be read, written or listened to; anything else is refused.
class DatabaseReference {
 public:
  DatabaseReference() = default;
  DatabaseReference Child(const std::string& path) const;
  std::string Key() const;
  std::string Path() const;

  engine::Task<DataSnapshot> GetValueAsync() const;
  // Replaces the value at this path with the parsed text ("null" removes it).
  engine::Task<> SetRawJsonValueAsync(const std::string& json) const;
  // Fires once with the current value, then after every change (from this copy or
  // another copy of the game), on the main thread. Returns the handle for removal.
  uint64_t AddValueChangedListener(ValueChangedListener listener) const;
  void RemoveValueChangedListener(uint64_t handle) const;
  void KeepSynced(bool keep) const;

 private:
  explicit DatabaseReference(std::vector<std::string> segments) : segments_(std::move(segments)) {}
  std::vector<std::string> segments_;
  friend class Database;
};

// The realtime-database stand-in: one file per user node in the cloud folder
// (users/<user id>.json), written whole through a temporary file and a rename under a
// lock, and watched so that other copies of the game hear of changes within a second.
class Database {
 public:
  static Database& DefaultInstance();
  DatabaseReference RootReference();
  void SetPersistenceEnabled(bool enabled);
  bool PersistenceEnabled() const;
  // The one check for a user id that names a file; nothing else makes a path from an id.
  static bool IsValidUserId(const std::string& userId);
  // The node file of a user; empty for an id that fails the check.
  static std::string NodeFile(const std::string& userId);
  // Waits for queued reads and writes (tests), then drops every listener.
  void Reset();
};

}  // namespace platform
