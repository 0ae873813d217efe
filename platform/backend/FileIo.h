#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/files/OutsideText.h"

namespace platform {

// Whole-file helpers shared by the stand-ins.
class FileIo {
 public:
  // A regular file of at most `maxBytes`; nullopt when absent (`why` empty) or refused.
  static std::optional<std::string> Read(const std::string& path,
                                         std::size_t maxBytes = OutsideText::kDefaultMaxBytes,
                                         std::string* why = nullptr);
  // Writes a temporary file beside `path`, syncs it and renames it over `path`, so a
  // reader (or a crash) sees the old or the new content, never a mix.
  // The files hold the player's data, so they are readable by the player alone.
  static bool WriteAtomic(const std::string& path, const std::string& content, unsigned mode = 0600);
  static bool Append(const std::string& path, const std::string& line);
  static bool EnsureDirectory(const std::string& path);
};

}  // namespace platform
