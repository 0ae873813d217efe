/*
 * Turns the command line into Options. Defaults from the environment go in first, the arguments
 * then overwrite them from left to right, and the cloud folder is derived last from the data
 * folder that won. The first bad argument stops the parsing with a message, which main prints
 * together with the usage text before it exits.
 */
#include "main/Options.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/AssetLocator.h"
#include "engine/core/Parse.h"

namespace vorna {
namespace {
// A bounded, printable copy of an argument for the error line.
std::string Quoted(const std::string& text) {
  // Only the first 40 bytes are kept, and control characters become '?' so they cannot disturb the
  // terminal. The unsigned cast keeps UTF-8 bytes from 0x80 up from comparing as negative and
  // being replaced too.
  std::string out;
  for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return text.size() > 40 ? out + "..." : out;
}
}  // namespace

// Written by hand apart from the parser, so a new option or a changed default has to be entered in
// both places.
std::string Usage() {
  return "usage: vorna [options]\n"
         "  --headless             run without a window (also when no display can be opened)\n"
         "  --frames N             stop after N frames (a whole number), stepped as fast as they run on a\n"
         "                         fixed clock of 1/60 s a frame: the same data give the same frames\n"
         "  --seconds S            stop after S seconds of frames (a number, 0 or more), on the wall clock\n"
         "                         (with --frames, S seconds of the fixed clock)\n"
         "  --data-dir D           keep the settings, caches and logs in folder D\n"
         "                         (default $XDG_DATA_HOME/vorna, else ~/.local/share/vorna)\n"
         "  --cloud-dir C          share the cloud stand-in's files in folder C (default vorna-cloud beside "
         "D)\n"
         "  --config F             merge the JSON file F over the shipped assets/config/app.json\n"
         "  --screenshot F.png     write a picture of the last frame to F.png\n"
         "  --assets DIR           read the shipped content from DIR\n"
         "  --scene NAME           open scene NAME first instead of Loading (the boot):\n"
         "                         game scenes: Home, Game, Store, Calendar, Settings, VornaUniversity, "
         "Suitcase\n"
         "                         developer scenes: DevTools, Test, Popups, RewardedVideo, Flyby, Demo\n"
         "  --full-redraw          draw every frame in full, 60 a second even when nothing moves, to "
         "compare\n"
         "                         pictures and costs with drawing only what changed (also "
         "VORNA_FULL_REDRAW=1)\n"
         "  --help                 print this help and exit\n";
}

// On false, `error` holds the reason and `o` may be partly filled. When an option is repeated, the
// last one wins.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  // A variable that is set but empty counts as unset. With neither variable, the data folder is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    o.dataDir = std::string(xdg) + "/vorna";
  else if (const char* home = std::getenv("HOME"); home && *home)
    o.dataDir = std::string(home) + "/.local/share/vorna";
  else
    o.dataDir = "./vorna-data";
  // main copies this over BootConfig's own default, so it must be filled even when --assets is not
  // given.
  o.assetsDir = engine::AssetLocator::DefaultRoot();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument, whatever it looks like, and advances i past it so that the loop
    // does not read it as an option.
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
    else if (a == "--full-redraw")
      o.fullRedraw = true;
    else if (a == "--frames") {
      if (!value(v)) return false;
      auto n = engine::ParseInteger<int64_t>(v);
      // Zero is allowed and ends main's loop before its first step. Negative numbers are refused
      // because -1 is the default that means no limit.
      if (!n || *n < 0)
        return error = "--frames takes a whole number of frames, 0 or more (not '" + Quoted(v) + "')", false;
      // A frame count also switches main to the fixed clock; --seconds alone leaves the wall clock
      // on.
      o.frames = *n;
      o.realTime = false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      auto s = engine::ParseFinite(v);
      if (!s || *s < 0)
        return error = "--seconds takes a finite number of seconds, 0 or more (not '" + Quoted(v) + "')",
               false;
      o.seconds = *s;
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
  // Done after the loop so that --data-dir counts wherever it stands: /tmp/run/data gives
  // /tmp/run/vorna-cloud.
  if (o.cloudDir.empty()) {
    std::filesystem::path d(o.dataDir);
    o.cloudDir = (d.parent_path() / "vorna-cloud").string();
  }
  return true;
}

}  // namespace vorna
