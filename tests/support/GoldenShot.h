#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Screen.h"

namespace game::testing_support {

// The screen as the window shows it, drawn by the software renderer `vorna --screenshot` uses,
// against its reference in tests/golden/ (a test program that includes this defines
// VORNA_GOLDEN_DIR and VORNA_GOLDEN_OUT). VORNA_UPDATE_GOLDEN=1 writes the references instead.
// The screen takes the window's size from Fit() (after the engine is made, which sets its own)
// until this goes.
class GoldenShot {
 public:
  static constexpr int kWidth = 540, kHeight = 960;
  // A pixel differs when a channel is off by more than this; a picture matches while few do.
  static constexpr int kChannelTolerance = 24;
  static constexpr double kMaxDifferingShare = 0.002;

  GoldenShot() { std::filesystem::create_directories(VORNA_GOLDEN_OUT); }
  static void Fit() {
    engine::Screen::width = kWidth;
    engine::Screen::height = kHeight;
  }
  ~GoldenShot() {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
  GoldenShot(const GoldenShot&) = delete;
  GoldenShot& operator=(const GoldenShot&) = delete;

  // The running test, as --gtest_filter names it.
  static std::string Current() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("*");
  }
  // Draws the last frame's layout and compares it with the reference of that name.
  static void ExpectLooksLike(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path actual = fs::path(VORNA_GOLDEN_OUT) / (name + ".png");
    const fs::path reference = fs::path(VORNA_GOLDEN_DIR) / (name + ".png");
    {
      engine::OffscreenTarget shot(kWidth, kHeight);
      ASSERT_TRUE(shot.ok());
      engine::Renderer::RenderTo(*shot.backend());
      ASSERT_TRUE(shot.SavePng(actual.string()));
    }
    if (const char* update = std::getenv("VORNA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
      return;
    }
    engine::PngPixels want, got;
    ASSERT_TRUE(engine::PngPixels::Load(reference.string(), want)) << "no reference " << reference;
    ASSERT_TRUE(engine::PngPixels::Load(actual.string(), got));
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, got.width, got.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(diff, nullptr);
    long differing = 0;
    for (int y = 0; y < got.height; ++y) {
      for (int x = 0; x < got.width; ++x) {
        const uint8_t* a = want.At(x, y);
        const uint8_t* b = got.At(x, y);
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        const bool off = worst > kChannelTolerance;
        differing += off ? 1 : 0;
        // Differences in red over a faded copy of the reference.
        const uint8_t grey = static_cast<uint8_t>((a[0] + a[1] + a[2]) / 9 + 40);
        auto* px = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch + x * 4;
        px[0] = off ? 255 : grey, px[1] = off ? 0 : grey, px[2] = off ? 0 : grey, px[3] = 255;
      }
    }
    const double share = static_cast<double>(differing) / (got.width * got.height);
    if (share > kMaxDifferingShare) {
      const fs::path diffPath = fs::path(VORNA_GOLDEN_OUT) / (name + ".diff.png");
      IMG_SavePNG(diff, diffPath.string().c_str());
      ADD_FAILURE() << name << ": " << differing << " pixels differ from " << reference << "; see " << actual
                    << " and " << diffPath
                    << ". When the art or the layout changed on purpose, re-make the references by running "
                       "this test with VORNA_UPDATE_GOLDEN=1 (its program with --gtest_filter="
                    << Current() << ") and look at them before committing.";
    }
    SDL_FreeSurface(diff);
  }
};

}  // namespace game::testing_support
