/*
 * Turns relative names into paths under the data folder and hands the reading and writing to
 * FileIo. The existence check, reads and writes all go through PathOf first, which asks
 * IsSafeName, so a refused name ends as false or nullopt before the disk is touched.
 */
#include "platform/device/DataFiles.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/FileIo.h"

namespace platform {

// Checks the name part by part between slashes: "a//b" fails on its empty middle part, while
// "a..b" passes because only a whole part ".." is refused.
bool DataFiles::IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and fail them
    // as control characters.
    for (unsigned char c : part)
      if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The replace handler keeps dump from throwing when the refused name is not valid UTF-8.
std::optional<std::string> DataFiles::PathOf(const std::string& name) {
  if (!IsSafeName(name)) {
    // Quoted as JSON, so a name with line breaks cannot forge log lines.
    engine::Debug::LogWarning(
        "DataFiles - refused the file name " +
        nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return std::nullopt;
  }
  return BackendApp::DataDirectory() + "/" + name;
}

bool DataFiles::Exists(const std::string& name) {
  auto path = PathOf(name);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> DataFiles::ReadAllBytes(const std::string& name) {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  return FileIo::Read(*path);
}

bool DataFiles::WriteAllBytes(const std::string& name, const std::string& bytes) {
  auto path = PathOf(name);
  return path && FileIo::WriteAtomic(*path, bytes);
}

}  // namespace platform
