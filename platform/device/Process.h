#pragma once
#include <string>
#include <vector>

namespace platform {

// Starting helper programs with arguments and never through a shell.
class Process {
 public:
  // The program's full path when it is on PATH (or is a path itself), else empty.
  static std::string Find(const std::string& program);
  // Starts it with standard streams on /dev/null and returns at once; false when it cannot start.
  static bool Start(const std::string& program, const std::vector<std::string>& args);
  // Starts it, writes `input` to its standard input and waits for it (bounded; killed after the limit).
  static bool RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input, double limitSeconds);
  // Collects finished children started by Start.
  static void ReapFinished();
};

}  // namespace platform
