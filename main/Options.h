#pragma once
#include <cstdint>
#include <string>

namespace vorna {

struct Options {
  bool headless = false;
  bool help = false;
  bool realTime = true;     // frames paced by the wall clock
  bool fullRedraw = false;  // every frame drawn in full, and at full rate while nothing moves
  int64_t frames = -1;
  double seconds = -1;
  std::string dataDir;
  std::string cloudDir;
  std::string configFile;
  std::string screenshot;
  std::string assetsDir;
  std::string scene = "Loading";  // the first scene: the boot
};

// Fills the defaults (data folder from XDG_DATA_HOME or HOME) and reads the arguments.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string Usage();

}  // namespace vorna
