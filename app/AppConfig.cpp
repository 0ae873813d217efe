/*
 * Answers configuration reads through one replaceable provider, and from text assets shipped with
 * the program when none is set. The provider is held as a bare pointer, so it must stay alive for
 * as long as it is set.
 */
#include "app/AppConfig.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/assets/Assets.h"

namespace game {
namespace {
IAppConfig* gConfig = nullptr;
}

std::string BuiltInAppConfig::GetFirebaseRCStrValue(const std::string& key) {
  auto text = platform::Assets::LoadText("RemoteConfigDefaults");
  auto defaults = text ? engine::ParseJson(*text) : std::nullopt;
  if (!defaults || !defaults->is_object()) {
    engine::Debug::LogError("Config - the built-in remote defaults are missing or not a JSON object");
    return {};
  }
  auto it = defaults->find(key);
  if (it == defaults->end()) return {};
  // A value that is no text comes back as its JSON form: a default of 5 is read as "5", true as
  // "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string BuiltInAppConfig::GetAppValues() {
  auto text = platform::Assets::LoadText("AppValues");
  if (!text) engine::Debug::LogError("Config - the built-in app values \"AppValues\" are missing");
  return text.value_or("");
}

void AppConfig::Set(IAppConfig* config) { gConfig = config; }

IAppConfig& AppConfig::Get() {
  static BuiltInAppConfig builtIn;
  return gConfig ? *gConfig : builtIn;
}

}  // namespace game
