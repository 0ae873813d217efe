#pragma once
#include <optional>
#include <string>

namespace platform {

// Whole-file helpers shared by the stand-ins.
class FileIo {
 public:
  static std::optional<std::string> Read(const std::string& path);
  // Writes a temporary file beside `path`, syncs it and renames it over `path`, so a
  // reader (or a crash) sees the old or the new content, never a mix.
  // `mode` applies to the new file (0600 for credentials).
  static bool WriteAtomic(const std::string& path, const std::string& content, unsigned mode = 0644);
  static bool Append(const std::string& path, const std::string& line);
  static bool EnsureDirectory(const std::string& path);
};

}  // namespace platform
