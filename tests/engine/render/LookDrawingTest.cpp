/*
 * Draws small canvases offscreen and checks pixels of sliced and stretched sprites, tints,
 * particles, glyphs and repeated drawing. The tests that need pictures write their own PNG files
 * to a temporary directory; each test builds its scene in a fresh TestApp, runs frames, then reads
 * colours through the fixture. The fixture renders at the first read and keeps that picture, so a
 * test that changes the scene afterwards must drop it before reading again. Positions are canvas
 * units with y up, one to a pixel on the 1080 x 1920 target.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;
using rendertest::Rgb;
namespace fs = std::filesystem;

namespace {

// A 30x30 picture with 10 px borders: blue corners, red edges, a green centre.
std::string WriteNineSlicePng(const fs::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  // Red goes down first over the whole picture; the centre and corners painted on top leave it
  // showing just in the four edge pieces. The pattern is the same flipped either way, so the
  // probes do not depend on which row of the file is the top.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect centre{10, 10, 10, 10};
  SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  for (SDL_Rect corner :
       {SDL_Rect{0, 0, 10, 10}, SDL_Rect{20, 0, 10, 10}, SDL_Rect{0, 20, 10, 10}, SDL_Rect{20, 20, 10, 10}})
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const std::string path = (dir / "slice.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// White multiplied by a tint gives the tint itself, so the expected colours can be worked out from
// the tints alone.
std::string WriteWhitePng(const fs::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  const std::string path = (dir / "white.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class LookDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("vorna-look-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT as well, so the pictures are removed either way.
  void TearDown() override { fs::remove_all(dir_); }
  // The frame drawn offscreen; pixels are read with y up, as the canvas counts.
  const uint8_t* Pixel(int x, int y) {
    // The first read draws the frame; later reads reuse it, even if the scene has changed since.
    // Frames must therefore have run before the first call.
    if (!shot_) {
      shot_ = std::make_unique<OffscreenTarget>(1080, 1920);
      Renderer::RenderTo(*shot_->backend());
    }
    // The target's rows count from the top: canvas y 0 is row 1919, and y 1919 is row 0.
    shot_->ReadPixel(x, 1920 - 1 - y, px_);
    return px_;
  }
  // Drops the kept shot, so the next Pixel call renders the scene as it then stands.
  void Redraw() { shot_.reset(); }
  fs::path dir_;
  std::unique_ptr<OffscreenTarget> shot_;
  // The last pixel read, overwritten by the next Pixel call. Failure messages can describe it
  // because the condition, with its read, is evaluated before the message.
  uint8_t px_[4] = {};
};

}  // namespace

TEST_F(LookDrawing, ASlicedImageKeepsItsCornersAndShrinksTheBordersOfASmallTarget) {
  vtest::TestApp app;
  auto sprite = Sprite::FromFile(WriteNineSlicePng(dir_));
  ASSERT_TRUE(sprite);
  sprite->border = {10, 10, 10, 10};
  auto* canvas = uitest::MakeCanvas();
  auto* big = uitest::MakeImage("Big", canvas, {100, 100}, {300, 200});
  big->SetSprite(sprite);
  big->type = Image::Type::Sliced;
  // The borders need 10 + 10 = 20 px but the target has 10, so they shrink by half to 5 px and
  // leave no room for edges or centre.
  auto* small = uitest::MakeImage("Small", canvas, {600, 100}, {10, 10});
  small->SetSprite(sprite);
  small->type = Image::Type::Sliced;
  auto* plain = uitest::MakeImage("Plain", canvas, {600, 400}, {300, 300});
  plain->SetSprite(sprite);  // simple: the whole picture stretched
  app.RunFrames(1);
  // The big image spans 100..400 by 100..300, so its corner pieces end at 110 and start again at
  // 390 and 290. The simple one stretches 30 px to 300, ten times: 690 is 90 px in, which is
  // source pixel 9, still in the blue corner.
  const struct {
    const char* what;
    int x, y;
    Rgb colour;
  } probes[] = {
      {"corner stays 10 px", 105, 105, {0, 0, 255}},
      {"past the corner: the bottom edge", 115, 105, {255, 0, 0}},
      {"bottom edge stretched", 250, 105, {255, 0, 0}},
      {"left edge stretched", 105, 200, {255, 0, 0}},
      {"centre stretched", 250, 200, {0, 255, 0}},
      {"top-right corner", 395, 295, {0, 0, 255}},
      {"small target: corners only, 5 px each", 602, 102, {0, 0, 255}},
      {"small target: the far corner", 607, 107, {0, 0, 255}},
      {"simple: corner stretched to 100 px", 690, 490, {0, 0, 255}},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(Near(Pixel(p.x, p.y), p.colour)) << p.what << ": " << Describe(px_);
  // With the centre left out, the clear colour shows through the middle of the frame. Without the
  // Redraw, Pixel would return the green of the earlier shot.
  big->fillCenter = false;
  Redraw();
  EXPECT_TRUE(Near(Pixel(250, 200), {23, 26, 36})) << "a frame without its centre: " << Describe(px_);
}

TEST_F(LookDrawing, AnImageColourTintsItsSpriteAndParticlesDrawTinted) {
  vtest::TestApp app;
  auto white = Sprite::FromFile(WriteWhitePng(dir_));
  ASSERT_TRUE(white);
  auto* canvas = uitest::MakeCanvas();
  uitest::MakeImage("Red", canvas, {100, 100}, {100, 100}, {1, 0, 0, 1})->SetSprite(white);
  auto* gold = uitest::MakeImage("Gold", canvas, {300, 100}, {100, 100}, {1, 0.8f, 0.2f, 1});
  gold->SetSprite(white);
  // Image colour and tint multiply per channel: 1 x 0.5, 0.8 x 0.5 and 0.2 x 0.5 of 255 give about
  // 128, 102 and 26, the colour expected below.
  gold->tint = {0.5f, 0.5f, 0.5f, 1};  // a pressed button's darkening multiplies again

  auto* emitter = uitest::MakeRect("Sparks", canvas, {540, 1000}, {10, 10});
  auto* ps = emitter->AddComponent<ParticleSystem>();
  // No automatic start and no emission rate leave Emit(1) as the one source of particles. Zero
  // speed holds the particle on the emitter, so its place is known.
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 60;
  ps->main.startLifetime = 10;
  ps->main.startColor = {0, 1, 1, 1};
  ps->rateOverTime = 0;
  auto* look = emitter->AddComponent<ParticleImage>();
  look->texture = white;
  ps->Emit(1);
  app.RunFrames(2);
  EXPECT_TRUE(Near(Pixel(150, 150), {255, 0, 0})) << Describe(px_);
  EXPECT_TRUE(Near(Pixel(350, 150), {128, 102, 26})) << Describe(px_);
  // One cyan square of 60 around the emitter's pivot (its bottom-left corner here).
  EXPECT_TRUE(Near(Pixel(540 + 20, 1000 + 20), {0, 255, 255})) << Describe(px_);
  // A size of 60 reaches 30 to either side of the pivot: 20 away on both diagonals is inside, 40
  // away is outside. A square hung from the pivot by its corner would fail one of the two inside
  // probes.
  EXPECT_TRUE(Near(Pixel(540 - 20, 1000 - 20), {0, 255, 255})) << Describe(px_);
  EXPECT_FALSE(Near(Pixel(540 + 40, 1000 + 40), {0, 255, 255})) << Describe(px_);
  ps->Clear();
  app.RunFrames(1);
  Redraw();
  EXPECT_FALSE(Near(Pixel(540 + 20, 1000 + 20), {0, 255, 255})) << "cleared: " << Describe(px_);
}

TEST_F(LookDrawing, TheDisplayFaceLaysOutWithItsOwnMetricsHeadlessAsWhenDrawn) {
  vtest::TestApp app;
  auto* canvas = uitest::MakeCanvas();
  // Both texts share string, size, style and box width, so a difference in preferred width can
  // come from the face alone.
  auto make = [&](FontFace face, float y) {
    auto* t = uitest::MakeRect("T", canvas, {100, y}, {900, 200})->AddComponent<Text>();
    t->SetFontSize(80);
    t->fontStyle = FontStyles::Bold;
    t->face = face;
    t->SetText("SCORE 48");
    return t;
  };
  Text* body = make(FontFace::Body, 1400);
  Text* display = make(FontFace::Display, 1100);
  app.RunFrames(1);
  EXPECT_NE(body->preferredWidth(), display->preferredWidth());
  EXPECT_EQ(FontFor(FontFace::Display).FilePath(true), DisplayFont().FilePath(false));
  // Each face's glyphs are drawn inside the box its own layout gave them.
  for (Text* t : {body, display}) {
    // The first character, S, stands for the face. Its box centre is taken from the layout and
    // carried to canvas units, so glyphs drawn with other metrics than the layout's would miss the
    // place probed.
    const TextCharacterInfo& s = t->textInfo().characterInfo[0];
    Vector3 mid = t->transform().TransformPoint((s.bottomLeft + s.topRight) * 0.5f);
    // A single pixel could fall in a gap of the glyph, so a 41 x 41 window is counted: over 40 of
    // its 1681 pixels must have red above 200, far from the background's 23.
    int lit = 0;
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -20; dx <= 20; ++dx)
        lit += Pixel(static_cast<int>(mid.x) + dx, static_cast<int>(mid.y) + dy)[0] > 200;
    EXPECT_GT(lit, 40) << static_cast<int>(t->face);
  }
}

// The software renderer keeps scaled and turned copies of pictures drawn the same way again:
// later frames must look as the first one did, tints, fades and turns included.
TEST_F(LookDrawing, PicturesDrawnAgainFromTheirKeptCopiesLookAsTheFirstTime) {
  vtest::TestApp app;
  auto slice = Sprite::FromFile(WriteNineSlicePng(dir_));
  auto white = Sprite::FromFile(WriteWhitePng(dir_));
  ASSERT_TRUE(slice && white);
  slice->border = {10, 10, 10, 10};
  auto* canvas = uitest::MakeCanvas();
  auto* panel = uitest::MakeImage("Panel", canvas, {100, 100}, {300, 200});
  panel->SetSprite(slice);
  panel->type = Image::Type::Sliced;
  uitest::MakeImage("Stretched", canvas, {600, 100}, {300, 300})->SetSprite(slice);
  uitest::MakeImage("Gold", canvas, {100, 500}, {100, 100}, {1, 0.8f, 0.2f, 1})->SetSprite(white);
  uitest::MakeImage("Faded", canvas, {300, 500}, {100, 100}, {1, 0, 0, 0.5f})->SetSprite(white);
  auto* emitter = uitest::MakeRect("Spark", canvas, {540, 1000}, {10, 10});
  auto* ps = emitter->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 60;
  // The turn makes this the one picture here that is not aligned to the pixel grid, so the
  // comparison covers turned copies too.
  ps->main.startRotation = 30;
  ps->main.startLifetime = 10;
  ps->main.startColor = {0, 1, 1, 1};
  ps->rateOverTime = 0;
  emitter->AddComponent<ParticleImage>()->texture = white;
  ps->Emit(1);
  app.RunFrames(2);

  // The same target is drawn on three times, which the fixture's draw-once shot would not do.
  OffscreenTarget shot(1080, 1920);
  ASSERT_TRUE(shot.ok());
  auto frame = [&] {
    Renderer::RenderTo(*shot.backend());
    std::vector<int> px;
    uint8_t p[4];
    // Every third pixel both ways gives 280 x 340 = 95,200 probes. The range takes in the whole
    // scene, up to the turned particle around y 1000.
    for (int y = 80; y < 1100; y += 3)
      for (int x = 80; x < 920; x += 3) {
        shot.ReadPixel(x, 1920 - 1 - y, p);
        // Red, green and blue are packed into one int, to be unpacked for the comparison below;
        // alpha is left out.
        px.push_back((p[0] << 16) | (p[1] << 8) | p[2]);
      }
    return px;
  };
  const std::vector<int> first = frame();
  frame();  // the second drawing makes the copies
  const std::vector<int> third = frame();
  ASSERT_EQ(first.size(), third.size());
  int differ = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const int a = first[i], b = third[i];
    // A probe counts as unchanged when its three channels are each within 2 steps, which absorbs
    // rounding.
    const bool near = std::abs((a >> 16) - (b >> 16)) <= 2 &&
                      std::abs(((a >> 8) & 255) - ((b >> 8) & 255)) <= 2 &&
                      std::abs((a & 255) - (b & 255)) <= 2;
    differ += !near;
  }
  // Pictures and tints are the same to the pixel; a turned one may differ at its edges only.
  EXPECT_LT(differ, 40) << differ << " of " << first.size() << " probes changed";
  // Two equal frames could be equally wrong, so a few known colours are checked as well. Pixel
  // draws these on the fixture's own target.
  EXPECT_TRUE(Near(Pixel(105, 105), {0, 0, 255})) << "the panel's corner: " << Describe(px_);
  EXPECT_TRUE(Near(Pixel(540, 1000), {0, 255, 255})) << Describe(px_);
  // Half red over the clear colour 23,26,36 comes to about 139,13,18, which the tolerance of 30
  // takes in.
  EXPECT_TRUE(Near(Pixel(350, 550), {150, 30, 33}, 30)) << "half-faded red: " << Describe(px_);
}
