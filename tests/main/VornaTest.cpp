#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#ifdef VORNA_EXE
namespace {
struct Outcome {
  int exitCode;
  std::string output;
};
Outcome RunVorna(const std::string& args) {
  fs::path dir = fs::temp_directory_path() / ("vorna-main-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path log = dir / "out.txt";
  std::string cmd = std::string("env -u DISPLAY ") + VORNA_EXE + " " + args + " > " + log.string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}
}  // namespace

TEST(Vorna, RunsHeadlessFramesOnAnEmptyDataFolder) {
  fs::path data = fs::temp_directory_path() / ("vorna-main-data-" + std::to_string(::getpid()));
  fs::remove_all(data);
  Outcome r = RunVorna("--headless --frames 120 --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Lifecycle - ran 120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(data / "settings.db"));
  fs::remove_all(data);
}

TEST(Vorna, RefusesUnknownArguments) {
  Outcome r = RunVorna("--frames many");
  EXPECT_EQ(r.exitCode, 2) << r.output;
}
#endif
