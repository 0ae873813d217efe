#pragma once
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and writes in the data folder. Names are relative ("cache/a.png");
// absolute names, ".." and empty parts are refused, so outside text never picks the path.
class DataFiles {
 public:
  static bool IsSafeName(const std::string& name);
  static std::optional<std::string> PathOf(const std::string& name);
  static bool Exists(const std::string& name);
  static std::optional<std::string> ReadAllBytes(const std::string& name);
  // Replaces the file as a whole (a reader never sees half of it).
  static bool WriteAllBytes(const std::string& name, const std::string& bytes);
};

}  // namespace platform
