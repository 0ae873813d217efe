#pragma once
// Tiny clips made on the spot with the ffmpeg command, for the video tests and benchmark.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace vtest {

// Whether the ffmpeg command is on PATH.
inline bool HaveFfmpeg() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  size_t from = 0;
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::error_code ec;
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(from, to - from)) / "ffmpeg";
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
      return true;
    from = to + 1;
  }
  return false;
}

// Runs ffmpeg with the arguments (no shell); true when it exits with 0.
inline bool RunFfmpeg(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A test-pattern clip (its counter and moving bar change every frame) of the size, rate and
// length, in VP9/WebM or MPEG-4/MP4 by the file's extension. None when ffmpeg fails.
inline std::optional<std::string> MakeClip(const std::filesystem::path& file, int width, int height, int rate,
                                           double seconds) {
  const bool mp4 = file.extension() == ".mp4";
  std::vector<std::string> args = {"-f",
                                   "lavfi",
                                   "-i",
                                   "testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) +
                                       ":rate=" + std::to_string(rate),
                                   "-t",
                                   std::to_string(seconds),
                                   "-pix_fmt",
                                   "yuv420p"};
  if (mp4)
    args.insert(args.end(), {"-c:v", "mpeg4", "-q:v", "5"});
  else
    args.insert(args.end(),
                {"-c:v", "libvpx-vp9", "-b:v", "300k", "-deadline", "realtime", "-cpu-used", "8"});
  args.push_back(file.string());
  if (!RunFfmpeg(args)) return std::nullopt;
  return file.string();
}

// A folder of the process's own under the system's temporary folder, removed with it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() / ("vorna-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vtest
