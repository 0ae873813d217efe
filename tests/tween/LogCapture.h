/*
 * Registers a log listener for its own lifetime, with echo off meanwhile, and keeps type and text
 * so a test can look for an exact message.
 */
#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace tweentest {

class LogCapture {
 public:
  LogCapture() {
    engine::Debug::SetEcho(false);
    handle_ = engine::Debug::AddListener(
        [this](engine::LogType t, const std::string& m) { lines.emplace_back(t, m); });
  }
  ~LogCapture() {
    engine::Debug::RemoveListener(handle_);
    engine::Debug::SetEcho(true);
  }
  // The listener captures this, and a copy would remove the same handle a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool Has(engine::LogType type, const std::string& text) const {
    for (auto& [t, m] : lines)
      if (t == type && m == text) return true;
    return false;
  }
  std::vector<std::pair<engine::LogType, std::string>> lines;

 private:
  uint64_t handle_ = 0;
};

}  // namespace tweentest
