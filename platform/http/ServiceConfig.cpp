/*
 * Keeps one process-wide JSON object of settings and answers lookups in it by JSON pointer. Load
 * builds the object from the shipped file and an optional override, Set replaces it outright, and
 * Get loads the shipped file first when neither has run. Text, Number and Host search the copy
 * that Get returns, so they hold no lock while doing so.
 */
#include "platform/http/ServiceConfig.h"

#include "engine/core/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/files/OutsideText.h"

namespace platform {
namespace {

// A configuration file is a small object of settings.
constexpr engine::JsonLimits kConfigLimits{std::size_t{1} << 20, 32};

// Leaves `out` untouched on failure, so the caller's default survives. A failure without a reason
// is taken as a missing file and gets only a warning.
bool ReadJsonFile(const std::string& path, nlohmann::json& out) {
  std::string why;
  auto parsed = OutsideText::ReadJsonFile(path, &why, kConfigLimits);
  if (!parsed && why.empty()) {
    engine::Debug::LogWarning("ServiceConfig - cannot read " + OutsideText::ForLog(path) + ": no such file");
    return false;
  }
  if (!parsed) {
    engine::Debug::LogError("ServiceConfig - " + OutsideText::ForLog(path) + " is refused (" + why +
                            "); ignored");
    return false;
  }
  if (!parsed->is_object()) {
    engine::Debug::LogError("ServiceConfig - " + OutsideText::ForLog(path) +
                            " is not a JSON object; ignored");
    return false;
  }
  out = std::move(*parsed);
  return true;
}

bool loaded = false;

}  // namespace

nlohmann::json& ServiceConfig::Data() {
  static nlohmann::json data = nlohmann::json::object();
  return data;
}

std::mutex& ServiceConfig::Mutex() {
  static std::mutex m;
  return m;
}

std::string ServiceConfig::DefaultPath() { return engine::AssetLocator::DefaultRoot() + "/config/app.json"; }

void ServiceConfig::Load(const std::string& overridePath) {
  nlohmann::json base = nlohmann::json::object();
  ReadJsonFile(DefaultPath(), base);
  if (!overridePath.empty()) {
    nlohmann::json extra;
    // A JSON merge patch: objects merge member by member, arrays are replaced whole and null
    // removes a member. {"a":{"x":1,"y":2}} patched with {"a":{"y":null}} becomes {"a":{"x":1}}.
    if (ReadJsonFile(overridePath, extra)) base.merge_patch(extra);
  }
  std::lock_guard l(Mutex());
  Data() = std::move(base);
  loaded = true;
}

void ServiceConfig::Set(nlohmann::json config) {
  std::lock_guard l(Mutex());
  Data() = config.is_object() ? std::move(config) : nlohmann::json::object();
  loaded = true;
}

nlohmann::json ServiceConfig::Get() {
  bool need;
  {
    std::lock_guard l(Mutex());
    need = !loaded;
  }
  // Load locks the same non-recursive mutex, so the flag is read in a scope of its own and the
  // lock released before this call.
  if (need) Load();
  std::lock_guard l(Mutex());
  return Data();
}

std::string ServiceConfig::Host(const std::string& name) {
  std::string h = Text("/hosts/" + name);
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h;
}

// Numbers and booleans come back as their JSON text, so 5 gives "5". An absent member or a
// malformed pointer throws inside the try and ends in the fallback, as do null, arrays and
// objects.
std::string ServiceConfig::Text(const std::string& pointer, const std::string& fallback) {
  auto data = Get();
  try {
    const auto& v = data.at(nlohmann::json::json_pointer(pointer));
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return v.dump();
  } catch (const std::exception&) {
  }
  return fallback;
}

double ServiceConfig::Number(const std::string& pointer, double fallback) {
  auto data = Get();
  try {
    const auto& v = data.at(nlohmann::json::json_pointer(pointer));
    if (v.is_number()) return v.get<double>();
  } catch (const std::exception&) {
  }
  return fallback;
}

namespace {
// Cleared, so the next run reads the shipped file again (and its own --config).
[[maybe_unused]] const bool kReset = engine::StaticState::Register("ServiceConfig", [] {
  ServiceConfig::Set(nlohmann::json::object());
  // Must follow Set, which turns the flag on.
  loaded = false;
});
}  // namespace

}  // namespace platform
