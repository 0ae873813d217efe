// What a lesson clip costs while it plays: decoding a 540x960 clip on the player's worker and
// uploading each new picture to the renderer's texture, as CPU time per second of video. The
// baseline draws the same screen with a still picture, so the difference is the video's own.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AssetLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

constexpr float kDt = 1.f / 60;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A shipped 540x960 clip: the lessons' own.
std::optional<std::string> Clip() {
  static std::optional<std::string> found = []() -> std::optional<std::string> {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(AssetLocator::DefaultRoot(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if (ext != ".webm" && ext != ".mp4") continue;
      std::string error;
      auto d = VideoDecoder::Open(it->path().string(), error);
      if (d && d->info().width == 540 && d->info().height == 960) return it->path().string();
    }
    return std::nullopt;
  }();
  return found;
}

struct Screen {
  Engine engine;
  Image* image = nullptr;
  // The picture at its own size: the drawing is a plain copy, so what differs from the still
  // picture is the decoding and the upload (scaling is the renderer's, for any picture).
  Screen() {
    auto* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = CreateObject("Picture", &canvas->transform());
    go->transform().SetSizeDelta({540, 960});
    image = go->AddComponent<Image>();
    image->preserveAspect = true;
  }
};

void Report(benchmark::State& state, double cpu, double videoSeconds) {
  state.counters["cpu_s_per_video_s"] = cpu / videoSeconds;
  state.counters["core_percent"] = 100 * cpu / videoSeconds;
}

void BM_VideoDecodeAndUpload540x960(benchmark::State& state) {
  Debug::SetEcho(false);
  auto path = Clip();
  if (!path) {
    state.SkipWithError("no 540x960 clip under the assets");
    return;
  }
  Screen screen;
  OffscreenTarget target(1080, 1920);
  auto* player = CreateObject("Player")->AddComponent<VideoPlayer>();
  player->targetImage = screen.image;
  player->clip = VideoClip::Create("bench", 0);
  player->clip->path = *path;
  double cpu = 0, played = 0;
  for (auto _ : state) {
    player->Stop();
    const double start = ProcessCpuSeconds();
    player->Play();
    while (player->isPlaying()) {
      screen.engine.Step(kDt);
      Renderer::RenderTo(*target.backend());
    }
    cpu += ProcessCpuSeconds() - start;
    played += player->length();
  }
  if (played > 0) Report(state, cpu, played);
}
BENCHMARK(BM_VideoDecodeAndUpload540x960)->Unit(benchmark::kMillisecond)->Iterations(3);

// The decoding alone: every picture of the clip, in order, as the player takes them.
void BM_VideoDecodeOnly540x960(benchmark::State& state) {
  Debug::SetEcho(false);
  auto path = Clip();
  if (!path) {
    state.SkipWithError("no 540x960 clip under the assets");
    return;
  }
  double cpu = 0, played = 0;
  for (auto _ : state) {
    const double start = ProcessCpuSeconds();
    std::string error;
    auto decoder = VideoDecoder::Open(*path, error);
    if (!decoder) {
      state.SkipWithError(error.c_str());
      return;
    }
    const VideoInfo info = decoder->info();
    for (double t = 0; t < info.length; t += 1 / info.frameRate)
      benchmark::DoNotOptimize(decoder->FrameAt(t, std::chrono::seconds(5)));
    decoder.reset();
    cpu += ProcessCpuSeconds() - start;
    played += info.length;
  }
  if (played > 0) Report(state, cpu, played);
}
BENCHMARK(BM_VideoDecodeOnly540x960)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same screen and frames with the clip's first picture standing still.
void BM_VideoStillPictureBaseline(benchmark::State& state) {
  Debug::SetEcho(false);
  auto path = Clip();
  if (!path) {
    state.SkipWithError("no 540x960 clip under the assets");
    return;
  }
  Screen screen;
  OffscreenTarget target(1080, 1920);
  std::string error;
  auto decoder = VideoDecoder::Open(*path, error);
  if (!decoder) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto still = std::make_shared<Sprite>();
  still->path = "video:still";
  still->width = 540;
  still->height = 960;
  still->pixels = decoder->FrameAt(0, std::chrono::seconds(5))->rgba;
  screen.image->SetSprite(still);
  const double length = decoder->info().length;
  decoder.reset();
  double cpu = 0, played = 0;
  for (auto _ : state) {
    const double start = ProcessCpuSeconds();
    for (double t = 0; t < length; t += kDt) {
      screen.engine.Step(kDt);
      Renderer::RenderTo(*target.backend());
    }
    cpu += ProcessCpuSeconds() - start;
    played += length;
  }
  if (played > 0) Report(state, cpu, played);
}
BENCHMARK(BM_VideoStillPictureBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
