#include "main/Options.h"

#include <cstdlib>
#include <filesystem>

namespace vorna {

std::string Usage() {
  return "usage: vorna [--headless] [--frames N] [--seconds S] [--data-dir D] [--cloud-dir C] [--config F] "
         "[--screenshot FILE.png] [--assets DIR] [--scene Demo|Game]";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    o.dataDir = std::string(xdg) + "/vorna";
  else if (const char* home = std::getenv("HOME"); home && *home)
    o.dataDir = std::string(home) + "/.local/share/vorna";
  else
    o.dataDir = "./vorna-data";
  o.assetsDir = VORNA_ASSETS_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = "missing value after " + a;
        return false;
      }
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--frames") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.frames = std::strtoll(v.c_str(), &end, 10);
      if (!end || *end || o.frames < 0) return error = "--frames takes a whole number", false;
      o.realTime = false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (!end || *end || o.seconds < 0) return error = "--seconds takes a number", false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--cloud-dir") {
      if (!value(o.cloudDir)) return false;
    } else if (a == "--config") {
      if (!value(o.configFile)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  if (o.cloudDir.empty()) {
    std::filesystem::path d(o.dataDir);
    o.cloudDir = (d.parent_path() / "vorna-cloud").string();
  }
  return true;
}

}  // namespace vorna
