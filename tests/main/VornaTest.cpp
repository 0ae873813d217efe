/*
 * Runs the built game as a child process and judges it from outside: by exit code, printed log and
 * the files it leaves. Most tests go through one helper that starts the program in a shell and
 * returns its status with its text. Folders in the system's temporary directory carry the test
 * process's id, which keeps test programs running side by side apart. The tests exist where the
 * build defines the program's path; the install test also needs the path of cmake.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

#ifdef VORNA_EXE
namespace {
// exitCode is the status the shell passed on, or -1 when the shell did not end by exiting. output
// holds standard output and standard error together.
struct Outcome {
  int exitCode;
  std::string output;
};
// The shell reads args, so they are split at spaces and '' arrives as an empty argument; a path
// put into them must be a single word to the shell. Each call overwrites the same out.txt, so
// calls have to come one after the other. The text is read back before the next one can start.
Outcome RunVorna(const std::string& args) {
  fs::path dir = fs::temp_directory_path() / ("vorna-main-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path log = dir / "out.txt";
  // DISPLAY is taken out of the child's environment, so a desktop session around the test has no
  // part in it. The order of the redirections counts: standard output goes to the file first and
  // standard error then follows it there. The other way round, errors would stay on the test's own
  // output.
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
  // The folder is removed and not made again, so the program has to create it itself before
  // settings.db can appear in it.
  fs::remove_all(data);
  Outcome r = RunVorna("--headless --frames 120 --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Lifecycle - ran 120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(data / "settings.db"));
  fs::remove_all(data);
}

// A file that cannot be opened reads as an empty string, not as an error. Callers for whom a
// missing file matters have to check for that.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first run of a fresh install boots from the loading screen into level 1; the next run on
// the same folder is no first run and grants nothing again.
TEST(Vorna, AFreshInstallBootsIntoTheGameAndTheNextRunIsNoFirstRun) {
  fs::path data = fs::temp_directory_path() / ("vorna-boot-data-" + std::to_string(::getpid()));
  fs::remove_all(data);
  // The cloud folder lies beside the data folder, not inside it, and needs its own removal for the
  // install to be a fresh one.
  fs::remove_all(data.string() + "-cloud");
  const std::string folders = " --data-dir " + data.string() + " --cloud-dir " + data.string() + "-cloud";
  Outcome first = RunVorna("--headless --seconds 20" + folders);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // Where the last step was found. Each search starts from there, so the steps must appear in this
  // order, with any other lines between them. The newline in the first step keeps it from matching
  // "progress 0.45".
  size_t at = 0;
  for (const char* step :
       {"Loading - progress 0\n", "Firebase - FirebaseCheckThenLoadTitleScene() - Start",
        "Loading - progress 0.45", "Loading - progress 0.65", "Loading - progress 0.7",
        "Loading - progress 0.75", "Firebase - Ready", "initial_version = ", "Loading - progress 0.8",
        "Loading - progress 0.85", "Loading - progress 0.9", "SHOULD MOVE FORWARD!!!",
        "source:freshInstallGrant", "Loading - progress 1", "AppManager - loading scene Game"}) {
    std::string text = step;
    if (text.size() > 2 && text.substr(text.size() - 2) == "\\n")
      text = text.substr(0, text.size() - 2) + "\n";
    const size_t found = first.output.find(text, at);
    ASSERT_NE(found, std::string::npos) << step << "\n" << first.output;
    at = found;
  }
  // The fetch may end before or after the bar's 0.9; always before the boot moves on.
  EXPECT_LT(first.output.find("Firebase - Fetch Complete"), first.output.find("SHOULD MOVE FORWARD!!!"));
  const std::string analytics = ReadFile(data / "analytics.jsonl");
  EXPECT_NE(analytics.find("\"remoteConfigLoaded\""), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("\"initial_version\""), std::string::npos);

  Outcome second = RunVorna("--headless --seconds 8" + folders);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("AppManager - loading scene Game"), std::string::npos) << second.output;
  // The first run was shown to print both of these texts, so their absence here means the step was
  // not taken, not that its wording has changed.
  EXPECT_EQ(second.output.find("initial_version = "), std::string::npos) << "no first run";
  EXPECT_EQ(second.output.find("freshInstallGrant"), std::string::npos) << "no second starting inventory";
  fs::remove_all(data);
  fs::remove_all(data.string() + "-cloud");
}

// Frames stepped as fast as they run see a fixed clock of 1/60 s a frame: the boot's waits pass,
// and two runs of a fresh install draw the same last frame to the byte.
TEST(Vorna, FixedFramesFromAFreshInstallReachLevelOneTheSameWayEachRun) {
  const fs::path root = fs::temp_directory_path() / ("vorna-frames-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    // Each run gets its own data and cloud folder. With shared ones the second run would not be a
    // fresh install and would boot another way.
    const fs::path data = root / ("data" + std::to_string(run));
    const fs::path shot = root / ("shot" + std::to_string(run) + ".png");
    // 2000 frames of 1/60 s are about 33 s of game time, more than the 20 s the boot test above
    // allows for reaching the game.
    Outcome r =
        RunVorna("--headless --frames 2000 --data-dir " + data.string() + " --cloud-dir " +
                 (root / ("cloud" + std::to_string(run))).string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Loading - progress 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("AppManager - loading scene Game"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Lifecycle - ran 2000 frames"), std::string::npos) << r.output;
    pictures[run] = ReadFile(shot);
    // A missing picture reads as "", and two missing pictures would compare as equal below.
    ASSERT_FALSE(pictures[run].empty()) << r.output;
  }
  // Compared inside EXPECT_TRUE, so a failure prints the message and not the bytes of two PNG
  // files.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the two runs drew different last frames";
  fs::remove_all(root);
}

TEST(Vorna, RefusesUnknownArguments) {
  Outcome r = RunVorna("--frames many");
  EXPECT_EQ(r.exitCode, 2) << r.output;
}

// Every bad limit is a clear error and exit code 2: none runs unlimited, wraps or reads as 0.
TEST(Vorna, RefusesLimitsThatAreNotNumbersInRange) {
  // says is the part of the error that names the option at fault. The twenty nines are above
  // 18446744073709551615, the largest 64-bit number. "12abc" and "2s" begin with a good number, so
  // a parser that stops at the first odd character would let them through. The bare "--frames"
  // comes last on the line and has no value to take.
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--seconds nan", "--seconds takes"},
      {"--seconds inf", "--seconds takes"},
      {"--seconds -1", "--seconds takes"},
      {"--seconds 2s", "--seconds takes"},
      {"--seconds ''", "--seconds takes"},
      {"--frames 99999999999999999999", "--frames takes"},
      {"--frames ''", "--frames takes"},
      {"--frames -5", "--frames takes"},
      {"--frames 12abc", "--frames takes"},
      {"--frames 1.5", "--frames takes"},
      {"--frames", "missing value after --frames"},
      {"--bogus", "unknown argument --bogus"},
  };
  for (const auto& c : cases) {
    Outcome r = RunVorna(std::string("--headless ") + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    // The refusal must come in place of a run: an exit code of 2 after some frames would not do.
    EXPECT_EQ(r.output.find("Lifecycle - ran"), std::string::npos) << c.args;
  }
}

TEST(Vorna, HelpListsEveryOptionOnStandardOutput) {
  fs::path out = fs::temp_directory_path() / ("vorna-help-" + std::to_string(::getpid()) + ".txt");
  // Started directly, not through RunVorna, which mixes both streams. Here standard error is
  // thrown away, so help written there would leave the file empty.
  int status = std::system((std::string(VORNA_EXE) + " --help 2>/dev/null > " + out.string()).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  // The leading newline and two spaces ask for an option at the start of its own indented line; a
  // mention inside another option's text does not count.
  for (const char* option : {"--headless", "--frames N", "--seconds S", "--data-dir D", "--cloud-dir C",
                             "--config F", "--screenshot F.png", "--assets DIR", "--scene NAME", "--help"})
    EXPECT_NE(ss.str().find(std::string("\n  ") + option), std::string::npos) << option << "\n" << ss.str();
  fs::remove(out);

  // Every scene the help names opens, and the documented developer scenes are among them.
  std::vector<std::string> scenes;
  std::istringstream lines(ss.str());
  for (std::string line; std::getline(lines, line);) {
    // The names follow the 8 characters of "scenes: " and are split at commas, then cut of leading
    // spaces: "scenes: Home, Game" gives "Home" and "Game".
    const std::size_t colon = line.find("scenes: ");
    if (colon == std::string::npos) continue;
    std::istringstream names(line.substr(colon + 8));
    for (std::string name; std::getline(names, name, ',');)
      scenes.push_back(name.substr(name.find_first_not_of(' ')));
  }
  // These fixed names also guard the loop below: were the scene list not found in the help, that
  // loop would have nothing to run and would pass.
  for (const char* documented :
       {"Home", "Game", "Store", "Suitcase", "DevTools", "Test", "Popups", "RewardedVideo"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), documented), scenes.end()) << documented << "\n"
                                                                                 << ss.str();
  fs::path data = fs::temp_directory_path() / ("vorna-scenes-data-" + std::to_string(::getpid()));
  for (const std::string& scene : scenes) {
    Outcome r = RunVorna("--headless --frames 3 --data-dir " + data.string() + " --scene " + scene);
    EXPECT_EQ(r.exitCode, 0) << scene << "\n" << r.output;
  }
  fs::remove_all(data);
}

#ifdef VORNA_CMAKE
// An installed copy needs nothing of the source tree: run from another folder, it reads the
// content installed beside it.
TEST(Vorna, AnInstalledCopyRunsFromAnyFolderOnTheContentInstalledWithIt) {
  const fs::path root = fs::temp_directory_path() / ("vorna-install-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path prefix = root / "prefix", elsewhere = root / "elsewhere";
  // Made by hand because the shell changes into it later. This also creates root, where the
  // install log is written.
  fs::create_directories(elsewhere);
  const fs::path log = root / "install.txt";
  // Copies out of a build folder that must already be built; nothing is compiled here.
  const int installed = std::system((std::string(VORNA_CMAKE) + " --install " + VORNA_BUILD_DIR +
                                     " --prefix " + prefix.string() + " > " + log.string() + " 2>&1")
                                        .c_str());
  ASSERT_TRUE(WIFEXITED(installed) && WEXITSTATUS(installed) == 0) << ReadFile(log);
  for (const char* file : {"bin/vorna", "bin/vorna-server", "bin/vorna-levels",
                           "share/vorna/assets/config/app.json", "share/vorna/assets/words/AList.json"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;

  const fs::path out = root / "run.txt";
  // RunVorna would start the program of the build tree. This starts the installed one by its full
  // path, with a working folder that holds no content.
  const std::string run = "cd " + elsewhere.string() + " && env -u DISPLAY " +
                          (prefix / "bin/vorna").string() + " --headless --frames 60 --data-dir " +
                          (root / "data").string() + " > " + out.string() + " 2>&1";
  const int status = std::system(run.c_str());
  const std::string said = ReadFile(out);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  // canonical resolves links, for instance a temporary directory that is itself a link, so the
  // expected path is the real one. The newline after it makes the whole path match, not just the
  // start of a longer one.
  EXPECT_NE(
      said.find("Lifecycle - content folder " + fs::canonical(prefix / "share/vorna/assets").string() + "\n"),
      std::string::npos)
      << said;
  EXPECT_NE(said.find("Lifecycle - ran 60 frames"), std::string::npos) << said;
  fs::remove_all(root);
}
#endif
#endif
