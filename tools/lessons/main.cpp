// vorna-lessonclips: records the video lessons from the game itself. Each lesson's moves are
// played on the real game scene, headless on a fixed clock and seed, its frames are written as
// PNGs and the ffmpeg command encodes them into the clip; the lesson's poster is cut from the
// clip's first frame. Run from the repository root.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lessons/LessonRecorder.h"
#include "tools/lessons/LessonScripts.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Used twice: as ffmpeg's input rate and, in Record, to turn the frame count into seconds. The two
// must agree, or the length check would measure another length than the clip plays.
constexpr int kFrameRate = 30;
// At 30 frames a second this allows 450 to 900 frames, both ends included; 449 frames make 14.97 s
// and are refused.
constexpr double kMinSeconds = 15, kMaxSeconds = 30;
constexpr std::uintmax_t kMaxBytes = 2u * 1024u * 1024u;
// The lesson list's thumbnail: 16:9, the band of the frame that holds the board.
constexpr int kThumbWidth = 640, kThumbHeight = 360;
// The band is scaled to exactly 640x360 whatever its shape. At 304 high it is 16:9 when about 540
// wide, so a new frame width needs a new crop height or the poster comes out stretched.
constexpr int kThumbCropTop = 234, kThumbCropHeight = 304;

struct Options {
  std::string only;
  std::string assets = "assets";
  std::string levels = "tools/lessons/levels";
  std::string frames = "build/lessonclips-frames";
  bool keepFrames = false;
};

const char* kUsage =
    "usage: vorna-lessonclips [--only NAME] [--assets DIR] [--levels DIR] [--frames DIR] [--keep-frames]\n"
    "  Records each lesson of the lesson list into DIR/lessons/NAME.webm and its poster into\n"
    "  DIR/sprites/lessons/thumb_NAME.png (DIR: assets). Run from the repository root.\n";

// Runs a program with its arguments, no shell; true when it exits with 0.
bool Run(const std::vector<std::string>& args) {
  // The pointers borrow the strings in args, which outlive the call. args must not be empty, since
  // its first entry names the program.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number rather than setting errno. With no file actions the
  // child keeps this process's stdout and stderr, so ffmpeg's errors appear among the tool's own.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "vorna-lessonclips: cannot start %s\n", argv[0]);
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  // A child ended by a signal has no exit code, so WIFEXITED is asked first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Encodes the frames into a VP9 WebM clip: one thread and bit-exact muxing, so the same frames
// give the same bytes.
bool Encode(const std::string& frames, const std::string& clip) {
  // A bitrate of 0 makes libvpx-vp9 aim at the constant quality of -crf instead of a size, so
  // Record can check kMaxBytes only afterwards. -g 150 allows at most 5 seconds between key
  // frames.
  return Run({"ffmpeg",       "-nostdin",
              "-hide_banner", "-loglevel",
              "error",        "-y",
              "-framerate",   std::to_string(kFrameRate),
              "-i",           frames + "/frame%05d.png",
              "-c:v",         "libvpx-vp9",
              "-pix_fmt",     "yuv420p",
              "-b:v",         "0",
              "-crf",         "38",
              "-deadline",    "good",
              "-cpu-used",    "2",
              "-threads",     "1",
              "-row-mt",      "0",
              "-g",           "150",
              "-an",          "-fflags",
              "+bitexact",    "-flags:v",
              "+bitexact",    "-map_metadata",
              "-1",           clip});
}

// The poster: the clip's own first frame, decoded back, cut to the list's 16:9 and scaled.
bool Poster(const std::string& clip, const std::string& poster) {
  // The filters run left to right, so the crop offsets count pixels of the full frame, not of the
  // thumbnail. -update 1 lets the image writer accept a file name without a number pattern.
  return Run(
      {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", clip, "-frames:v", "1", "-vf",
       "crop=" + std::to_string(lessons::LessonRecorder::kWidth) + ":" + std::to_string(kThumbCropHeight) +
           ":0:" + std::to_string(kThumbCropTop) + ",scale=" + std::to_string(kThumbWidth) + ":" +
           std::to_string(kThumbHeight) + ":flags=lanczos",
       "-fflags", "+bitexact", "-flags:v", "+bitexact", "-update", "1", poster});
}

// Returns 0 or 1, so main can add the results up. An early return leaves the frames written so far
// in their folder; they are removed only after both ffmpeg runs succeed.
int Record(const lessons::LessonScript& script, const Options& options) {
  lessons::LessonSetup setup;
  if (!ReadFile(options.levels + "/" + script.name + ".json", setup.levelJson)) {
    std::fprintf(stderr, "%s: no level file in %s\n", script.name.c_str(), options.levels.c_str());
    return 1;
  }
  setup.prefs = script.prefs;
  setup.name = script.name;
  const std::string frames = options.frames + "/" + script.name;
  int written = 0;
  {
    // The recorder lives in this block alone, so it is destroyed before ffmpeg reads its frames.
    lessons::LessonRecorder recorder(frames, fs::absolute(options.assets).string());
    if (!recorder.Open(setup)) {
      std::fprintf(stderr, "%s: %s\n", script.name.c_str(), recorder.error().c_str());
      return 1;
    }
    std::string why;
    // The result is kept first so that the game's logged problems are printed for a failed lesson
    // too. Those problems don't fail a lesson by themselves.
    const bool played = script.play(recorder, why);
    for (const std::string& line : recorder.problems())
      std::fprintf(stderr, "%s: the game logged: %.200s\n", script.name.c_str(), line.c_str());
    if (!played || !recorder.error().empty()) {
      std::fprintf(stderr, "%s: %s\n", script.name.c_str(), played ? recorder.error().c_str() : why.c_str());
      return 1;
    }
    written = recorder.framesWritten();
  }
  const double seconds = static_cast<double>(written) / kFrameRate;
  if (seconds < kMinSeconds || seconds > kMaxSeconds) {
    std::fprintf(stderr, "%s: %.1f s of frames; a lesson runs %.0f to %.0f s\n", script.name.c_str(), seconds,
                 kMinSeconds, kMaxSeconds);
    return 1;
  }
  const std::string clip = options.assets + "/lessons/" + script.name + ".webm";
  const std::string poster = options.assets + "/sprites/lessons/thumb_" + script.name + ".png";
  std::error_code ec;
  fs::create_directories(fs::path(clip).parent_path(), ec);
  fs::create_directories(fs::path(poster).parent_path(), ec);
  // The poster is cut from the encoded clip, so it is tried only once Encode has succeeded.
  if (!Encode(frames, clip) || !Poster(clip, poster)) {
    std::fprintf(stderr, "%s: ffmpeg failed\n", script.name.c_str());
    return 1;
  }
  // On an error file_size gives the largest uintmax_t, so the size test below still fails the
  // lesson after remove_all has reused ec.
  const std::uintmax_t bytes = fs::file_size(clip, ec);
  if (!options.keepFrames) fs::remove_all(frames, ec);
  std::printf("%s: %d frames, %.2f s, %ju bytes\n", clip.c_str(), written, seconds, bytes);
  if (ec || bytes > kMaxBytes) {
    std::fprintf(stderr, "%s: the clip is larger than %ju bytes\n", script.name.c_str(), kMaxBytes);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A line a clip as each is made, even into a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the flag's value and moves i past it. A flag at the end of the
    // line has none: out stays as it was and the caller reports the flag.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--only") {
      ok = value(options.only);
    } else if (a == "--assets") {
      ok = value(options.assets);
    } else if (a == "--levels") {
      ok = value(options.levels);
    } else if (a == "--frames") {
      ok = value(options.frames);
    } else if (a == "--keep-frames") {
      options.keepFrames = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "vorna-lessonclips: bad argument %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  int failed = 0, made = 0;
  for (const lessons::LessonScript& script : lessons::Scripts()) {
    if (!options.only.empty() && script.name != options.only) continue;
    failed += Record(script, options);
    ++made;
  }
  // made counts lessons tried, failed ones too, so 0 means that no lesson matched. That exits with
  // 2 like a bad argument, while a failed recording exits with 1.
  if (made == 0) {
    std::fprintf(stderr, "vorna-lessonclips: no lesson called %s\n", options.only.c_str());
    return 2;
  }
  return failed == 0 ? 0 : 1;
}
