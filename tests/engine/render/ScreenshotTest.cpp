/*
 * Checks whole drawn frames by their pixels. One test, built when VORNA_EXE is defined, runs that
 * program headless and reads the PNG it saves; the others build a canvas in a TestApp, run frames
 * and render to an offscreen target in the same process. They cover flat colours, a sprite that
 * cannot be found, group alpha, text layout with and without a backend, custom meshes, shadows,
 * and glyph geometry pushed by hand. Pictures count rows from the top while the canvas has y up,
 * so the probes flip y before reading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;
using rendertest::Rgb;
namespace fs = std::filesystem;

#ifdef VORNA_EXE
TEST(Screenshot, DemoSceneDrawsItsColoursWhereTheLayoutPutsThem) {
  // A directory per process keeps parallel runs apart. A failed ASSERT returns before the removal
  // at the end, so log.txt is then still there to read.
  fs::path dir = fs::temp_directory_path() / ("vorna-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path png = dir / "demo.png";
  // The program's output and errors both go to log.txt, and its data directory is inside the
  // temporary one.
  std::string cmd = std::string(VORNA_EXE) + " --headless --scene Demo --frames 5 --data-dir " +
                    (dir / "data").string() + " --screenshot " + png.string() + " > " +
                    (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  PngPixels img;
  ASSERT_TRUE(PngPixels::Load(png.string(), img));
  // Headless, the screen keeps the reference size, the same as in the tests' engine.
  ASSERT_EQ(img.width, 1080);
  ASSERT_EQ(img.height, 1920);
  // The demo lays out in 1080x1920 reference units from the canvas centre.
  auto at = [&](float x, float y) { return img.At(static_cast<int>(540 + x), static_cast<int>(960 - y)); };
  // Offsets run from the centre with y up: the first cell at -310, 300 is read at pixel (230,
  // 660). The spacing and clipped-bar probes expect the background colour, so they fail if
  // something is drawn where it should not be.
  struct Probe {
    const char* what;
    float x, y;
    Rgb colour;
  } probes[] = {
      {"background", -450, 600, {31, 41, 69}},
      {"layout: first cell", -310, 300, {230, 51, 51}},
      {"layout: second cell", 0, 300, {51, 204, 77}},
      {"layout: third cell", 310, 300, {51, 102, 230}},
      {"layout: spacing between cells", -155, 300, {31, 41, 69}},
      {"mask: bar inside", 250, -100, {255, 217, 26}},
      {"mask: its own image", 250, -40, {77, 77, 82}},
      {"mask: bar clipped outside", 400, -100, {31, 41, 69}},
      {"button", 200, -450, {255, 153, 26}},
  };
  for (const Probe& p : probes) {
    const uint8_t* px = at(p.x, p.y);
    EXPECT_TRUE(Near(px, p.colour)) << p.what << ": " << Describe(px);
  }
  // The title's white glyphs are drawn inside the title box, and nowhere left of it.
  int white = 0;
  // Glyph shapes are not compared, just counted: more than 500 of the 480 x 160 pixels must be
  // white to within 10 steps.
  for (int y = 120; y < 280; ++y)
    for (int x = 300; x < 780; ++x) white += Near(img.At(x, y), {255, 255, 255}, 10);
  EXPECT_GT(white, 500);
  // The button's label is dark text over the orange.
  int dark = 0;
  // Red alone tells text from button here, as the orange has red 255. The rows lie around canvas y
  // -450, the height of the button probe above.
  for (int y = 1380; y < 1440; ++y)
    for (int x = 400; x < 680; ++x) dark += img.At(x, y)[0] < 80;
  EXPECT_GT(dark, 50);
  fs::remove_all(dir);
}
#endif

TEST(Screenshot, OffscreenRendererDrawsFlatColoursMissingSpritesAndGroupAlpha) {
  vtest::TestApp app;
  auto* canvas = uitest::MakeCanvas();
  uitest::MakeImage("Red", canvas, {0, 0}, {1080, 1920}, {1, 0, 0});
  // An address with no sprite behind it must log a message and still draw the image as a flat
  // rectangle in its own blue.
  auto* missing = uitest::MakeImage("Missing", canvas, {100, 100}, {200, 200}, {0, 0, 1});
  missing->SetSprite(Sprite::Load("no-such-sprite"));
  auto* half = uitest::MakeRect("Half", canvas, {600, 100}, {200, 200});
  // The alpha is set on the parent, while the white image below is itself opaque, so a faded
  // result shows that the group's alpha reaches its child.
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  uitest::MakeImage("White", half, {0, 0}, {200, 200}, {1, 1, 1});
  app.RunFrames(1);
  EXPECT_TRUE(app.HasLog("no sprite at address \"no-such-sprite\""));
  OffscreenTarget shot(1080, 1920);
  ASSERT_TRUE(shot.ok());
  Renderer::RenderTo(*shot.backend());
  uint8_t px[4];
  ASSERT_TRUE(shot.ReadPixel(200, 1920 - 200, px));
  EXPECT_TRUE(Near(px, {0, 0, 255})) << Describe(px);
  ASSERT_TRUE(shot.ReadPixel(700, 1920 - 200, px));
  // Red stays 255 under white; green and blue go halfway from 0 to 255, about 128.
  EXPECT_TRUE(Near(px, {255, 128, 128}, 3)) << Describe(px);  // white at half alpha over red
  // At x 900 the probe is right of the group, which ends at 800, so the red must be untouched.
  ASSERT_TRUE(shot.ReadPixel(900, 1920 - 200, px));
  EXPECT_TRUE(Near(px, {255, 0, 0})) << Describe(px);
}

TEST(Screenshot, TextLayoutIsTheSameHeadlessAndWhenDrawnOffscreen) {
  // Runs the same scene with or without a backend and returns a copy of the character data, since
  // the app and its text do not outlive the call.
  auto run = [](bool draw) {
    vtest::TestApp app;
    auto* canvas = uitest::MakeCanvas();
    auto* t = uitest::MakeRect("T", canvas, {100, 800}, {600, 300})->AddComponent<Text>();
    t->SetFontSize(64);
    // The colour and size tags make the characters differ in colour and height, so the comparison
    // covers more than one plain run.
    t->SetText("Lisbon <color=#FF8800>by night</color> <size=50%>and day</size>");
    std::unique_ptr<OffscreenTarget> shot;
    if (draw) {
      shot = std::make_unique<OffscreenTarget>(1080, 1920);
      // The backend is set before the frames run, so layout happens with it in place.
      Renderer::SetBackend(shot->backend());
    }
    app.RunFrames(3);
    // The renderer must let go of the backend before shot is destroyed at the end of the lambda,
    // or it would keep a dangling pointer.
    Renderer::SetBackend(nullptr);
    return t->textInfo().characterInfo;
  };
  auto headless = run(false), drawn = run(true);
  // An ASSERT, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(headless.size(), drawn.size());
  for (size_t i = 0; i < headless.size(); ++i) {
    EXPECT_EQ(headless[i].bottomLeft, drawn[i].bottomLeft) << i;
    EXPECT_EQ(headless[i].topRight, drawn[i].topRight) << i;
    EXPECT_EQ(headless[i].color, drawn[i].color) << i;
    EXPECT_EQ(headless[i].isVisible, drawn[i].isVisible) << i;
  }
}

namespace {
// A graphic of two triangles meeting at the pivot, the way a line graphic builds its mesh.
class Bowtie final : public MeshGraphic {
 protected:
  // Vertex 0 is the local origin, which is the pivot; 1 and 2 are the left side, 3 and 4 the
  // right. The two triangles wind in opposite directions, so the test needs both windings to be
  // drawn.
  void OnPopulateMesh(VertexHelper& vh) override {
    Rect r = transform().rect();
    vh.AddVert({0, 0, 0}, color_, {0, 0});
    vh.AddVert({r.xMin(), r.yMin(), 0}, color_, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, color_, {0, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, color_, {1, 0});
    vh.AddVert({r.xMax(), r.yMax(), 0}, color_, {1, 1});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(0, 3, 4);
  }
};
}  // namespace

TEST(Screenshot, CustomMeshesAndShadowsAreDrawn) {
  vtest::TestApp app;
  auto* canvas = uitest::MakeCanvas();
  auto* bow = uitest::MakeRect("Bow", canvas, {100, 100}, {400, 200})->AddComponent<Bowtie>();
  bow->SetColor({0, 1, 0});
  // With the pivot at the bottom-left corner, the left side would lie in line with the knot and
  // that wing would have no area. Centred, the rect runs from -200 to 200 and -100 to 100. The
  // position is set again because it places the pivot: 100 + 200 and 100 + 100.
  bow->transform().SetPivot({0.5f, 0.5f});  // the knot at the centre, (300, 200)
  bow->transform().SetAnchoredPosition({300, 200});
  auto* box = uitest::MakeImage("Box", canvas, {600, 100}, {100, 100}, {1, 1, 1});
  auto* shadow = box->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 1, 1};
  // The box spans 600..700 by 100..200, so its shadow spans 650..750 by 50..150. The probe at
  // (720, 80) meets the shadow alone, the one at (620, 180) the box alone.
  shadow->effectDistance = {50, -50};
  app.RunFrames(1);
  OffscreenTarget shot(1080, 1920);
  Renderer::RenderTo(*shot.backend());
  uint8_t px[4];
  // Returns the shared px, so a result holds until the next call. y must be at least 1, as y 0
  // would ask for row 1920, one past the last.
  auto pixel = [&](int x, int y) {
    shot.ReadPixel(x, 1920 - y, px);
    return px;
  };
  Rgb bg{23, 26, 36};
  EXPECT_TRUE(Near(pixel(120, 200), {0, 255, 0})) << Describe(px);  // left wing
  EXPECT_TRUE(Near(pixel(480, 200), {0, 255, 0})) << Describe(px);  // right wing
  EXPECT_TRUE(Near(pixel(300, 290), bg)) << Describe(px);           // above the knot
  EXPECT_TRUE(Near(pixel(620, 180), {255, 255, 255})) << Describe(px);
  EXPECT_TRUE(Near(pixel(720, 80), {0, 0, 255})) << Describe(px);  // the shadow, down and right
}

TEST(Screenshot, PushedGlyphCornersAndColoursAreWhatIsDrawn) {
  vtest::TestApp app;
  auto* canvas = uitest::MakeCanvas();
  auto* t = uitest::MakeRect("T", canvas, {100, 100}, {600, 400})->AddComponent<Text>();
  t->SetFontSize(300);
  // The letter's upright stem crosses the middle of its box, so one pixel there tells whether it
  // is drawn.
  t->SetText("I");
  t->alignment = TextAnchor::MiddleCenter;
  app.RunFrames(1);
  const TextCharacterInfo& ci = t->textInfo().characterInfo[0];
  // Local to screen: the rect's pivot (bottom-left) sits at (100, 100).
  auto screenOf = [&](Vector3 local) { return t->transform().TransformPoint(local); };
  Vector3 mid = screenOf((ci.bottomLeft + ci.topRight) * 0.5f);
  // Draws on a new target at each call, so nothing of an earlier state can remain. The probe stays
  // at the place the first layout gave, and no app frame runs between the pushes.
  auto drawn = [&] {
    OffscreenTarget shot(1080, 1920);
    Renderer::RenderTo(*shot.backend());
    uint8_t px[4];
    shot.ReadPixel(static_cast<int>(mid.x), 1920 - static_cast<int>(mid.y), px);
    return px[0] > 200 && px[1] > 200 && px[2] > 200;
  };
  EXPECT_TRUE(drawn());
  // Shrunk to nothing at its centre, as a typed character before it shows up.
  TextMeshInfo& mesh = t->textInfo().meshInfo[0];
  // Corners 0 and 2 are opposite, so their midpoint is the centre. With the four corners moved
  // onto it, the quad has no area and covers no pixel.
  Vector3 centre = (mesh.vertices[0] + mesh.vertices[2]) * 0.5f;
  // A copy, because the loop below overwrites the corners in place.
  std::vector<Vector3> keep = mesh.vertices;
  for (int k = 0; k < 4; ++k) mesh.vertices[static_cast<size_t>(k)] = centre;
  t->UpdateGeometry(mesh.vertices, 0);
  EXPECT_FALSE(drawn());
  t->UpdateGeometry(keep, 0);
  EXPECT_TRUE(drawn());
  // Cleared colours hide it; pushed back, it shows again.
  Color was = mesh.colors[0];
  for (int k = 0; k < 4; ++k) mesh.colors[static_cast<size_t>(k)] = Color::clear();
  t->UpdateVertexData();
  EXPECT_FALSE(drawn());
  for (int k = 0; k < 4; ++k) mesh.colors[static_cast<size_t>(k)] = was;
  // The corners were collapsed in this same mesh earlier, so they go back along with the colours.
  // UpdateVertexData takes no arguments: what it is to push must already stand in the mesh.
  mesh.vertices = keep;
  t->UpdateVertexData();
  EXPECT_TRUE(drawn());
}
