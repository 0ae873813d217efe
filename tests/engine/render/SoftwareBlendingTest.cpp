#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;
namespace fs = std::filesystem;

namespace {

constexpr int kSide = 256;

// A software renderer on a surface of its own, drawn through a backend that either knows the
// surface (and writes some drawing there itself) or leaves all of it to the renderer.
struct SoftwareTarget {
  explicit SoftwareTarget(bool backendSeesSurface) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    backend = std::make_unique<SdlRenderBackend>(renderer, backendSeesSurface ? surface : nullptr);
  }
  ~SoftwareTarget() {
    backend.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Every pixel different, alpha included: each byte of the 256 x 256 pixels is a mix of x and y.
  void Paint() {
    SDL_RenderFlush(renderer);
    for (int y = 0; y < kSide; ++y) {
      auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < kSide; ++x) {
        row[x * 4 + 0] = static_cast<uint8_t>(x);
        row[x * 4 + 1] = static_cast<uint8_t>(y);
        row[x * 4 + 2] = static_cast<uint8_t>(x ^ y);
        row[x * 4 + 3] = static_cast<uint8_t>(x * 7 + y * 3);
      }
    }
  }
  std::vector<uint8_t> Pixels() {
    SDL_RenderFlush(renderer);
    std::vector<uint8_t> out(static_cast<std::size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y * kSide * 4)],
                  static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kSide * 4);
    return out;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
};

// A flat quad from x0, y0 to x1, y1 (y up, as the renderer's commands count).
DrawCommand Flat(float x0, float y0, float x1, float y1, Color c) {
  DrawCommand d;
  d.vertices = {{{x0, y0}, c, {0, 0}}, {{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}, {{x1, y0}, c, {1, 0}}};
  d.indices = {0, 1, 2, 0, 2, 3};
  return d;
}

// A picture of 64 x 64 with every alpha, over colours that change across it.
std::string WriteEveryAlphaPng(const fs::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 64; ++x) {
      row[x * 4 + 0] = static_cast<uint8_t>(x * 4);
      row[x * 4 + 1] = static_cast<uint8_t>(255 - y * 4);
      row[x * 4 + 2] = static_cast<uint8_t>((x * y) & 255);
      // Clear and solid patches, as in real pictures, and every alpha between.
      row[x * 4 + 3] = static_cast<uint8_t>(y < 8 ? 0 : y >= 56 ? 255 : (x + 64 * y) & 255);
    }
  }
  const std::string path = (dir / "alphas.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// The picture's whole on the quad of corners `corners` (bottom-left, top-left, top-right,
// bottom-right; y up).
DrawCommand Picture(const std::shared_ptr<Sprite>& sprite, std::array<Vector2, 4> corners, Color c) {
  DrawCommand d;
  d.source = DrawCommand::Source::Sprite;
  d.sprite = sprite;
  d.vertices = {
      {corners[0], c, {0, 0}}, {corners[1], c, {0, 1}}, {corners[2], c, {1, 1}}, {corners[3], c, {1, 0}}};
  d.indices = {0, 1, 2, 0, 2, 3};
  return d;
}
DrawCommand Picture(const std::shared_ptr<Sprite>& sprite, float x0, float y0, float x1, float y1, Color c) {
  return Picture(sprite, {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}}, c);
}

std::string WriteOpaquePng(const fs::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 160, 90));
  const std::string path = (dir / "opaque.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

}  // namespace

// Flat colours faded over the offscreen picture are blended by the backend itself: every byte
// must come out as the renderer's own blending gives it, for every colour under it and every
// alpha, clipped or not.
TEST(SoftwareBlending, FadedFlatColoursMatchTheRenderersOwnBlendingToTheByte) {
  SoftwareTarget own(true), sdl(false);
  const struct {
    Color colour;
    bool clipped;
  } fills[] = {
      {{0.1f, 0.2f, 0.4f, 0.55f}, false}, {{1, 1, 1, 1 / 255.f}, false},      {{0, 0, 0, 254 / 255.f}, false},
      {{1, 0.5f, 0, 0.5f}, true},         {{0.3f, 0.9f, 0.7f, 0.25f}, false}, {{1, 1, 1, 128 / 255.f}, true},
  };
  for (SoftwareTarget* t : {&own, &sdl}) {
    t->backend->Begin(kSide, kSide);
    t->backend->Draw(Flat(0, 0, 1, 1, {0, 0, 0, 1}));  // the frame's clear is behind us
    t->Paint();
    for (const auto& f : fills) {
      DrawCommand d = Flat(-20, -20, kSide + 20, kSide + 20, f.colour);  // past every edge
      d.clipped = f.clipped;
      d.clip = Rect(37, 50, 101, 77);
      t->backend->Draw(d);
      // A small one in the middle, blended over the screen-wide ones.
      t->backend->Draw(Flat(90, 60, 200, 130, {f.colour.b, f.colour.r, f.colour.g, f.colour.a}));
    }
    t->backend->End();
  }
  const std::vector<uint8_t> mine = own.Pixels(), theirs = sdl.Pixels();
  int differ = 0;
  std::string first;
  for (std::size_t i = 0; i < mine.size(); ++i)
    if (mine[i] != theirs[i] && differ++ == 0)
      first = "byte " + std::to_string(i % 4) + " of pixel " + std::to_string(i / 4) + ": " +
              std::to_string(mine[i]) + " against " + std::to_string(theirs[i]);
  EXPECT_EQ(differ, 0) << first;
}

// A frame whose first picture is opaque and covers the screen is not cleared first; whatever it
// leaves uncovered (here, the next frame) still shows the clear colour, never the last frame.
TEST(SoftwareBlending, TheClearIsLeftOutOnlyUnderAPictureCoveringTheWholeScreen) {
  vtest::TestApp app;
  const fs::path dir = fs::temp_directory_path() / ("vorna-blend-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto opaque = Sprite::FromFile(WriteOpaquePng(dir));
  ASSERT_TRUE(opaque);
  auto* canvas = uitest::MakeCanvas();
  Image* back = uitest::MakeImage("Backdrop", canvas, {0, 0}, {1080, 1920});
  back->SetSprite(opaque);
  uitest::MakeImage("Mark", canvas, {500, 900}, {80, 80}, {1, 0, 0, 0.5f});
  OffscreenTarget shot(1080, 1920);
  ASSERT_TRUE(shot.ok());
  uint8_t px[4];
  const Color clear = Renderer::clearColor;
  const rendertest::Rgb clearRgb{static_cast<int>(clear.r * 255 + 0.5f),
                                 static_cast<int>(clear.g * 255 + 0.5f),
                                 static_cast<int>(clear.b * 255 + 0.5f)};
  const struct {
    const char* what;
    Vector2 at, size;
    bool shown;
    int x, y;
    rendertest::Rgb colour;
  } frames[] = {
      {"covered", {0, 0}, {1080, 1920}, true, 20, 20, {40, 160, 90}},
      {"covered, the faded mark over it", {0, 0}, {1080, 1920}, true, 540, 940, {148, 80, 45}},
      {"moved right: the strip it left", {100, 0}, {1080, 1920}, true, 50, 20, clearRgb},
      {"moved right: still drawn beside it", {100, 0}, {1080, 1920}, true, 200, 20, {40, 160, 90}},
      {"a pixel short of the top", {0, 0}, {1080, 1919}, true, 20, 1919, clearRgb},
      {"hidden", {0, 0}, {1080, 1920}, false, 20, 20, clearRgb},
      {"hidden: the mark over the clear colour", {0, 0}, {1080, 1920}, false, 540, 940, {139, 13, 18}},
      {"covered again", {0, 0}, {1080, 1920}, true, 20, 20, {40, 160, 90}},
  };
  for (const auto& f : frames) {
    back->transform().SetAnchoredPosition(f.at);
    back->transform().SetSizeDelta(f.size);
    back->gameObject()->SetActive(f.shown);
    app.RunFrames(1);
    Renderer::RenderTo(*shot.backend());
    ASSERT_TRUE(shot.ReadPixel(f.x, 1920 - 1 - f.y, px));
    EXPECT_TRUE(Near(px, f.colour, 2)) << f.what << ": " << Describe(px);
  }
  fs::remove_all(dir);
}

// Pictures drawn again at one size are kept as copies, blended by the backend itself into the
// offscreen picture: frame after frame they must come out as the renderer blends the same
// copies, to the byte, whatever their alpha, fade, tint, turn or clip.
TEST(SoftwareBlending, KeptCopiesBlendedDirectlyMatchTheRenderersOwnBlendingToTheByte) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-copies-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto alphas = Sprite::FromFile(WriteEveryAlphaPng(dir));
  auto opaque = Sprite::FromFile(WriteOpaquePng(dir));
  ASSERT_TRUE(alphas && opaque);
  std::vector<DrawCommand> frame = {
      Picture(alphas, 0, 0, 100, 60, {1, 1, 1, 1}),
      Picture(alphas, 110, 0, 210, 60, {1, 1, 1, 217 / 255.f}),
      Picture(alphas, 0, 70, 100, 130, {0.8f, 0.5f, 1, 128 / 255.f}),
      Picture(alphas, 110, 70, 210, 130, {1, 1, 1, 3 / 255.f}),
      Picture(opaque, 200, 200, 250, 250, {1, 1, 1, 1}),
      Picture(alphas, 150, 140, 256 + 30, 230, {1, 0.9f, 0.4f, 1}),  // past the right edge
      Picture(alphas, -37, 140, 90, 263, {1, 1, 1, 1}),              // past the left and top
  };
  DrawCommand clipped = Picture(alphas, 20, 140, 140, 250, {1, 1, 1, 0.75f});
  clipped.clipped = true;
  clipped.clip = Rect(40, 150, 50, 70);
  frame.push_back(clipped);
  // A spinning particle: a square of 40 turned by a third of a right angle, fading.
  std::array<Vector2, 4> turned;
  const float turn = 3.14159265f / 6;
  const Vector2 middle{200, 60}, across{20 * std::cos(turn), 20 * std::sin(turn)}, up{-across.y, across.x};
  turned = {middle - across - up, middle - across + up, middle + across + up, middle + across - up};
  frame.push_back(Picture(alphas, turned, {1, 1, 1, 200 / 255.f}));
  frame.push_back(Picture(alphas, turned, {0.4f, 1, 0.6f, 1}));

  SoftwareTarget own(true), sdl(false);
  std::vector<uint8_t> firstOwn;
  for (int pass = 1; pass <= 3; ++pass) {
    for (SoftwareTarget* t : {&own, &sdl}) {
      t->backend->Begin(kSide, kSide);
      t->backend->Draw(Flat(0, 0, 1, 1, {0, 0, 0, 1}));
      t->Paint();
      for (const DrawCommand& d : frame) t->backend->Draw(d);
      t->backend->End();
    }
    const std::vector<uint8_t> mine = own.Pixels(), theirs = sdl.Pixels();
    if (pass == 1) firstOwn = mine;
    int differ = 0;
    std::string first;
    for (std::size_t i = 0; i < mine.size(); ++i)
      if (mine[i] != theirs[i] && differ++ == 0)
        first = "byte " + std::to_string(i % 4) + " of pixel (" + std::to_string(i / 4 % kSide) + ", " +
                std::to_string(i / 4 / kSide) + "): " + std::to_string(mine[i]) + " against " +
                std::to_string(theirs[i]);
    EXPECT_EQ(differ, 0) << "frame " << pass << ": " << first;
    if (pass == 3) {
      // And the copies look as the pictures first did, but for the rounding of a tint or a fade.
      int off = 0;
      for (std::size_t i = 0; i < mine.size(); ++i) off += std::abs(mine[i] - firstOwn[i]) > 2;
      EXPECT_EQ(off, 0) << off << " bytes moved from the first frame";
    }
  }
  fs::remove_all(dir);
}
