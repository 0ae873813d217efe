/*
 * Runs the server as a console program: reads the options, starts the content server, then waits
 * on the main thread until SIGINT or SIGTERM asks it to stop. The exit code is 0 after help or a
 * requested stop, 2 for bad options and 1 when the server cannot start.
 */
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/OutsideText.h"
#include "server/ContentServer.h"
#include "server/ServerOptions.h"

namespace {
// A type that a signal handler may write; the handler only sets it, and the real shutdown is left
// to main.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  server::ServerConfig config;
  std::string error;
  if (server::WantsHelp(args)) {
    std::fputs(server::Usage().c_str(), stdout);
    return 0;
  }
  if (!server::ParseOptions(args, config, error)) {
    std::fprintf(stderr, "vorna-server: %s\n%s", platform::OutsideText::ForLog(error, 400).c_str(),
                 server::Usage().c_str());
    return 2;
  }
  if (config.bind != "127.0.0.1" && config.bind != "::1" && config.bind != "localhost") {
    std::fprintf(stderr, "vorna-server: warning: listening on %s, not only on this machine\n",
                 platform::OutsideText::ForLog(config.bind).c_str());
  }
  server::ContentServer srv(config);
  if (!srv.Start()) {
    std::fprintf(stderr, "vorna-server: cannot listen on %s:%d\n",
                 platform::OutsideText::ForLog(config.bind).c_str(), config.port);
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stderr, "vorna-server: serving %s on %s%s\n",
               platform::OutsideText::ForLog(config.contentDir, 400).c_str(),
               platform::OutsideText::ForLog(srv.BaseUrl()).c_str(),
               config.testCode.empty() ? " (no test code configured)" : "");
  // The flag is polled every 100 ms, so a signal handled on another thread is noticed too.
  while (!stopRequested) {
    struct timespec ts {
      0, 100 * 1000 * 1000
    };
    nanosleep(&ts, nullptr);
  }
  srv.Stop();
  return 0;
}
