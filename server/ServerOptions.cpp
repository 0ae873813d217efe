/*
 * Builds the server's settings in layers, each overwriting what the one before it set.
 * ParseOptions fills in default folders, merges the shipped JSON through LoadServerSection, then
 * applies the arguments from left to right. Everything is written straight into the caller's
 * config, so after a false return it may be half changed and should not be used.
 */
#include "server/ServerOptions.h"

#include <cstdlib>

#include "engine/core/AssetLocator.h"
#include "engine/core/Json.h"
#include "engine/core/Parse.h"
#include "platform/files/OutsideText.h"

#include "server/LiveEvent.h"

namespace server {
namespace {

// Merges the "server" object of one file into the config; keys that are absent leave their fields
// as they were. The strings are stored before the numbers are checked, so a bad port still leaves
// the new strings in place.
bool LoadServerSection(const std::string& path, ServerConfig& config, std::string& error) {
  std::string why;
  auto json = platform::OutsideText::ReadJsonFile(path, &why, {std::size_t{1} << 20, 32});
  if (!json) {
    error = "cannot read " + path + ": " + (why.empty() ? "no such file" : why);
    return false;
  }
  if (!json->is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  auto it = json->find("server");
  // A file without a server section is valid and changes nothing.
  if (it == json->end() || !it->is_object()) return true;
  const auto& s = *it;
  // A value that is not a string is passed over without an error, unlike a bad number below, which
  // fails the load.
  auto text = [&](const char* key, std::string& out) {
    if (s.contains(key) && s[key].is_string()) out = s[key].get<std::string>();
  };
  text("bind", config.bind);
  text("app", config.app);
  text("testCode", config.testCode);
  text("contentDir", config.contentDir);
  text("dataDir", config.dataDir);
  if (s.contains("port")) {
    auto port = engine::JsonInteger<int>(s["port"]);
    // Zero is allowed, since it asks for a free port.
    if (!port || *port < 0 || *port > 65535) {
      error = path + ": server.port is not a port number";
      return false;
    }
    config.port = *port;
  }
  if (s.contains("maxTelemetryBytes")) {
    auto bytes = engine::JsonInteger<size_t>(s["maxTelemetryBytes"]);
    if (!bytes) {
      error = path + ": server.maxTelemetryBytes is not a byte count";
      return false;
    }
    config.maxTelemetryBytes = *bytes;
  }
  return true;
}

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/vorna-server; with neither, the path is relative to the working
// directory.
std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vorna-server";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/vorna-server";
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, ServerConfig& config, std::string& error) {
  config.contentDir = engine::AssetLocator::DefaultRoot() + "/server";
  config.dataDir = DefaultDataDir();
  // The shipped settings may be absent when the server runs from elsewhere.
  std::string shipped = engine::AssetLocator::DefaultRoot() + "/config/app.json";
  // Both the result and the message are dropped here, so a failed load does not stop the start; a
  // file named by --config has to load.
  std::string ignored;
  LoadServerSection(shipped, config, ignored);

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop's own step then goes
    // past the value. An option in last place fails here.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--config") {
      if (!value(v) || !LoadServerSection(v, config, error)) return false;
    } else if (a == "--port") {
      if (!value(v)) return false;
      auto p = engine::ParseInteger<int>(v);
      // The digit test keeps signs and spaces out, whatever ParseInteger accepts.
      if (!p || *p < 0 || *p > 65535 || v.find_first_not_of("0123456789") != std::string::npos) {
        error = "bad port " + v;
        return false;
      }
      config.port = *p;
    } else if (a == "--bind") {
      if (!value(config.bind)) return false;
    } else if (a == "--content-dir") {
      if (!value(config.contentDir)) return false;
    } else if (a == "--data-dir") {
      if (!value(config.dataDir)) return false;
    } else if (a == "--event-start") {
      if (!value(v)) return false;
      // Parsed only to check it: the text itself is stored, so a relative start such as "-1h" is
      // not pinned to this moment.
      if (!LiveEvent::ParseStart(v, LiveEvent::Clock::now())) {
        error = "bad event start " + v + " (yyyy-MM-dd, yyyy-MM-ddTHH:MM:SSZ, now, -1h or +2d)";
        return false;
      }
      config.eventStart = v;
    } else {
      // --help ends up here too, so WantsHelp has to be asked first.
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Kept by hand in step with the branches of ParseOptions. The final newline matters, as main
// prints the text without adding one.
std::string Usage() {
  return "usage: vorna-server [options]\n"
         "  --config F        merge the \"server\" section of the JSON file F over the shipped one\n"
         "  --port N          listen on port N (0 picks a free port; default from the configuration)\n"
         "  --bind ADDR       listen on ADDR (default 127.0.0.1: this machine only)\n"
         "  --content-dir D   serve the daily challenges, levels and live events of folder D\n"
         "  --data-dir D      keep the received telemetry in folder D\n"
         "  --event-start T   start the live event at T (yyyy-MM-dd, yyyy-MM-ddTHH:MM:SSZ, now, -1h or +2d;\n"
         "                    default an hour ago)\n"
         "  --help            print this help and exit\n";
}

}  // namespace server
