#pragma once
#include <string>
#include <vector>

#include "server/ContentServer.h"

namespace server {

// The server's settings: the "server" section of assets/config/app.json, then a
// --config file merged over it, then the command line.
// Returns false (with `error` set) on a bad argument or file.
bool ParseOptions(const std::vector<std::string>& args, ServerConfig& config, std::string& error);

// True when the arguments ask for the help text.
bool WantsHelp(const std::vector<std::string>& args);
// Every option, one line each.
std::string Usage();

}  // namespace server
