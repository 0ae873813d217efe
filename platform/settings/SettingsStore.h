/*
 * Defines the settings interface, its in-memory implementation and the static Prefs calls that
 * reach the installed store. A setter changes the value in memory and marks its key; Save is what
 * makes the changes lasting in a store backed by a file. Such a store derives from
 * MemorySettingsStore, reads the marks in its own Save and calls the base Save once the data is
 * written.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace platform {

// The key-value settings store: ints, floats and texts by key. Values set are kept in
// memory and written by Save (or at quit).
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // False means the changes were not written; the caller may try again.
  virtual bool Save() = 0;
};

using SettingValue = std::variant<int, float, std::string>;

// Shared in-memory part: typed values plus what changed since the last save.
class MemorySettingsStore : public ISettingsStore {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override { Set(key, value); }
  void SetFloat(const std::string& key, float value) override { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  // Counts runs of the base Save, so a derived store's failed save does not add to it.
  int saveCount() const { return saveCount_; }
  const std::map<std::string, SettingValue>& values() const { return values_; }

 protected:
  // The three typed setters come through here, so a value cannot change without its key being
  // marked. A new value may have another type than the old one.
  void Set(const std::string& key, SettingValue v);
  std::map<std::string, SettingValue> values_;
  // Keys changed since the last save: one found in values_ is to be written, one missing there is
  // to be deleted.
  std::set<std::string> dirty_;
  // The stored settings are to be emptied before the keys in dirty_ are applied.
  bool clearAll_ = false;
  int saveCount_ = 0;
};

// The static facade the game calls, over whichever store is installed.
class Prefs {
 public:
  static void SetStore(std::shared_ptr<ISettingsStore> store);
  // The reference holds until SetStore replaces the store, unless someone else owns it too, so
  // fetch it again instead of keeping it.
  static ISettingsStore& Store();
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static float GetFloat(const std::string& key, float defaultValue = 0) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace platform
