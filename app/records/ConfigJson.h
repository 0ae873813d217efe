#pragma once
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

// Reads a configuration record from its JSON text. A text that is not JSON, or whose members
// have the wrong types, gives nothing and a log line naming the record.
template <class T>
std::optional<T> ReadConfigRecord(const std::string& text, const std::string& what) {
  auto json = engine::ParseJson(text);
  if (!json) {
    engine::Debug::LogWarning("Config - " + what + " is not JSON");
    return std::nullopt;
  }
  try {
    return json->template get<T>();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Config - " + what + " does not read: " + e.what());
    return std::nullopt;
  }
}

}  // namespace game
