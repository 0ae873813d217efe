/*
 * Checks that redrawing only what changed gives the same picture as drawing everything. The
 * DirtyRegions tests feed it lists of draw commands made by hand, frame after frame, and look at
 * the rectangles it returns; each call is compared with the one before, so their order matters.
 * The TwoPictures tests play a real UI through the renderer, compare the kept picture with a fully
 * drawn one after each frame, and read the renderer's counters to see how much was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/KeptAndFull.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {
// A flat quad from x, y (y up) of w by h.
DrawCommand Quad(float x, float y, float w, float h, Color c = {1, 0, 0, 1}) {
  DrawCommand d;
  // The corners run from the bottom-left up and around, and the two triangles below share the
  // diagonal from corner 0 to corner 2.
  d.vertices = {
      {{x, y}, c, {0, 0}}, {{x, y + h}, c, {0, 1}}, {{x + w, y + h}, c, {1, 1}}, {{x + w, y}, c, {1, 0}}};
  d.indices = {0, 1, 2, 0, 2, 3};
  return d;
}
// True only when a single rectangle holds all of inner; being covered by two rectangles together
// does not count.
bool Inside(const PixelRect& inner, const std::vector<PixelRect>& rects) {
  for (const PixelRect& r : rects)
    if (inner.x >= r.x && inner.y >= r.y && inner.x + inner.w <= r.x + r.w && inner.y + inner.h <= r.y + r.h)
      return true;
  return false;
}
// Adds the rectangles up without allowing for overlap, so a pixel covered twice counts twice, as
// it would when drawn twice.
int64_t Area(const std::vector<PixelRect>& rects) {
  int64_t a = 0;
  for (const PixelRect& r : rects) a += r.area();
  return a;
}
}  // namespace

// Commands are compared one by one; the rectangles hold every pixel that may differ, and little
// else.
TEST(DirtyRegions, FindsTheRectanglesWhereTwoFramesDiffer) {
  constexpr int W = 1000, H = 1000;
  std::vector<DrawCommand> base;
  base.push_back(Quad(0, 0, 1000, 1000, {0.2f, 0.2f, 0.2f, 1}));  // background
  // The background is command 0, so small quad i is command i + 1 with its left edge at 20 + 24 *
  // i. Command 5 is therefore at x = 116. Its y of 500 from the bottom becomes 1000 - 500 - 20 =
  // 480 from the top, as the expected rectangles count it.
  for (int i = 0; i < 40; ++i) base.push_back(Quad(20.f + 24 * i, 500, 20, 20, {0, 0, 1, 1}));
  struct Case {
    const char* what;
    std::function<void(std::vector<DrawCommand>&)> change;
    std::vector<PixelRect> mustCover;  // y from the top
    int64_t maxArea;                   // 0: nothing redrawn
  };
  const Case cases[] = {
      {"nothing changed", [](auto&) {}, {}, 0},
      {"a quad moved",
       [](auto& l) {
         // Moves the quad up by 40, so both its old place (y 480) and its new one (440) must be
         // redrawn; without the old one a copy would be left behind.
         l[5] = Quad(116, 540, 20, 20, {0, 0, 1, 1});
       },
       {{116, 480, 20, 20}, {116, 440, 20, 20}},
       3000},
      {"a quad recoloured",
       [](auto& l) {
         l[10].vertices[2].color = {1, 1, 1, 1};
       },
       {{236, 480, 20, 20}},
       1000},
      {"a popup on top",
       [](auto& l) { l.push_back(Quad(300, 300, 400, 200)); },
       {{300, 500, 400, 200}},
       90000},
      {"one removed, one far on recoloured",
       [](auto& l) {
         // Done before the erase, which would shift this command to 37. The 2000 limit needs the
         // comparison to line up again after the removal: matched by position alone, all the later
         // quads would differ and their area would be far over it.
         l[38].vertices[0].color = {0, 1, 0, 1};
         l.erase(l.begin() + 2);
       },
       {{44, 480, 20, 20}, {908, 480, 20, 20}},
       2000},
      {"one added in the middle",
       [](auto& l) { l.insert(l.begin() + 20, Quad(600, 100, 50, 50)); },
       {{600, 850, 50, 50}},
       4000},
      {"clipped to a mask",
       [](auto& l) {
         DrawCommand d = Quad(0, 0, 500, 500);
         d.clipped = true;
         // Only 50 by 50 of the large quad can show. The limit is exactly those 2500 pixels, so
         // the rectangle may not be widened past the clip.
         d.clip = Rect(100, 100, 50, 50);
         l.push_back(d);
       },
       {{100, 850, 50, 50}},
       2500},
      {"the background's colour",
       [](auto& l) {
         // One corner's colour blends across the whole quad, so the full screen has to be redrawn.
         l[0].vertices[1].color = {0, 0, 0, 1};
       },
       {{0, 0, W, H}},
       W * H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so the first call has nothing to compare with and only sets the
    // base that the second call is measured against.
    DirtyRegions dirty;
    std::vector<PixelRect> rects;
    bool full = false;
    std::vector<DrawCommand> list = base;
    dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
    EXPECT_TRUE(full) << "the first frame is drawn whole";
    list = base;
    c.change(list);
    dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
    EXPECT_LE(static_cast<int>(rects.size()), DirtyRegions::kMaxRects);
    for (const PixelRect& r : c.mustCover) EXPECT_TRUE(Inside(r, rects)) << r.x << "," << r.y;
    EXPECT_LE(Area(rects), c.maxArea);
    if (c.maxArea == 0) {
      EXPECT_TRUE(rects.empty());
    }
  }
}

// A video shows its frames through one sprite whose pixels change in place.
TEST(DirtyRegions, APictureMadeInMemoryIsRedrawnWhenItsPixelsChange) {
  constexpr int W = 1000, H = 1000;
  auto frame = [](uint8_t shade) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 2;
    // 2 by 2 pixels of four bytes are the 16 bytes.
    sprite->pixels = std::make_shared<const std::vector<uint8_t>>(16, shade);
    return sprite;
  };
  auto drawn = [](const std::shared_ptr<Sprite>& sprite) {
    std::vector<DrawCommand> list{Quad(0, 0, 1000, 1000), Quad(100, 100, 50, 50)};
    list[1].source = DrawCommand::Source::Sprite;
    list[1].sprite = sprite;
    return list;
  };
  DirtyRegions dirty;
  std::vector<PixelRect> rects;
  bool full = false;
  const std::shared_ptr<Sprite> video = frame(10);
  std::vector<DrawCommand> list = drawn(video);
  dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
  list = drawn(video);
  dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
  EXPECT_TRUE(rects.empty()) << "the same frame again";

  video->pixels = std::make_shared<const std::vector<uint8_t>>(16, 200);
  // Both lists point to the same sprite, so the pointer cannot show that anything changed. The
  // revision goes up together with the new pixels, before the next list is compared.
  ++video->revision;
  list = drawn(video);
  dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
  EXPECT_TRUE(Inside({100, 850, 50, 50}, rects)) << "the next frame of the same sprite";
  EXPECT_LE(Area(rects), 5000);

  // This sprite has the same bytes as the one on screen but is another object, and it must still
  // count as a change.
  list = drawn(frame(200));
  dirty.Next(list, W, H, {0, 0, 0, 1}, rects, full);
  EXPECT_TRUE(Inside({100, 850, 50, 50}, rects)) << "another picture made in memory, with no file";
}

TEST(DirtyRegions, ANewSizeOrClearColourOrChangesAllOverRedrawTheWholeScreen) {
  std::vector<DrawCommand> scattered;
  for (int i = 0; i < 30; ++i) scattered.push_back(Quad(33.f * i, 33.f * i, 10, 10));
  DirtyRegions dirty;
  std::vector<PixelRect> rects;
  bool full = false;
  // Shares rects and full between the calls, so the checks after a call see the result of that
  // call alone.
  auto next = [&](std::vector<DrawCommand> l, int w, int h, Color clear) {
    dirty.Next(l, w, h, clear, rects, full);
  };
  next(scattered, 1000, 1000, {0, 0, 0, 1});
  next(scattered, 1000, 1000, {0, 0, 0, 1});
  EXPECT_FALSE(full);
  EXPECT_TRUE(rects.empty());
  next(scattered, 800, 1000, {0, 0, 0, 1});
  EXPECT_TRUE(full) << "resized";
  next(scattered, 800, 1000, {0, 0, 1, 1});
  EXPECT_TRUE(full) << "another clear colour";
  // List, size and clear colour equal those of the call before, so only Invalidate can cause the
  // full redraw below.
  dirty.Invalidate();
  next(scattered, 800, 1000, {0, 0, 1, 1});
  EXPECT_TRUE(full) << "the picture was lost";
  // Thirty small changes along the diagonal: merged into a few rectangles, still small.
  std::vector<DrawCommand> moved = scattered;
  for (auto& d : moved)
    for (auto& v : d.vertices) v.position.x += 2;
  next(moved, 800, 1000, {0, 0, 1, 1});
  EXPECT_FALSE(full);
  EXPECT_LE(static_cast<int>(rects.size()), DirtyRegions::kMaxRects);
  // Half the screen is 400000 pixels. One box around the whole diagonal would cover nearly all of
  // it, so the changes have to be merged in several groups.
  EXPECT_LT(Area(rects), 800 * 1000 / 2);
  // A screen-wide change is drawn in one go.
  moved.insert(moved.begin(), Quad(0, 0, 800, 1000));
  next(moved, 800, 1000, {0, 0, 1, 1});
  EXPECT_TRUE(full);
  ASSERT_EQ(rects.size(), 1u);
  // A full redraw is also reported as a rectangle, exactly the screen without any margin.
  EXPECT_EQ(rects[0], (PixelRect{0, 0, 800, 1000}));
}

TEST(DirtyRegions, BoundsCoverWhatACommandCanTouchAndNoMore) {
  struct Case {
    const char* what;
    DrawCommand command;
    PixelRect expected;
  };
  DrawCommand off = Quad(-500, -500, 100, 100);
  DrawCommand nan = Quad(10, 10, 10, 10);
  nan.vertices[1].position.x = std::nanf("");
  DrawCommand none = Quad(10, 10, 10, 10);
  none.indices.clear();
  // The first case spans x 10.5 to 40.5 and, from the top, y 39.75 to 79.75. Rounded outward that
  // is 10 to 41 and 39 to 80, and 3 more pixels on each side give x 7, y 36, 37 wide and 47 high.
  // A corner that is not a number has no known place, so the whole screen is taken.
  const Case cases[] = {
      {"inside, a few pixels wider", Quad(10.5f, 20.25f, 30, 40), {7, 36, 37, 47}},
      {"off the screen", off, {}},
      {"not a number", nan, {0, 0, 100, 100}},
      {"no triangles", none, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DirtyRegions::Bounds(c.command, 100, 100), c.expected) << c.what;
}

namespace {
// Runs a UI at half the 1080 by 1920 layout size and keeps two pictures of it, one updated by
// rectangles and one drawn whole. The test body builds the UI after SetUp and then moves it along
// through Frames.
class TwoPictures : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;
  void SetUp() override {
    Screen::width = kW;
    Screen::height = kH;
    pictures_ = std::make_unique<rendertest::KeptAndFull>(kW, kH);
    ASSERT_TRUE(pictures_->ok());
  }
  void TearDown() override { pictures_.reset(); }
  // Steps frames, comparing the two pictures after each.
  void Frames(int n, const std::string& what) {
    for (int i = 0; i < n; ++i) {
      app_.RunFrames(1);
      ++frame_;
      const std::string diff = pictures_->Difference();
      ASSERT_EQ(diff, "") << what << ", frame " << frame_;
    }
  }
  vtest::TestApp app_;
  std::unique_ptr<rendertest::KeptAndFull> pictures_;
  int frame_ = 0;
};

Image* Picture(const char* name, GameObject* parent, Vector2 pos, Vector2 size, const char* sprite) {
  Image* img = uitest::MakeImage(name, parent, pos, size);
  img->SetSprite(Sprite::Load(sprite));
  return img;
}
Text* Label(GameObject* parent, Vector2 pos, Vector2 size, const std::string& text, float fontSize) {
  auto* t = uitest::MakeRect("Label", parent, pos, size)->AddComponent<Text>();
  t->fontSizeMax = fontSize;
  t->SetText(text);
  return t;
}
}  // namespace

// A board-like screen played through: every frame of the kept picture equals the frame drawn
// whole, while a still screen redraws nothing and a moving card only its path.
TEST_F(TwoPictures, RedrawingWhatChangedGivesThePicturesOfFullFrames) {
  GameObject* canvas = uitest::MakeCanvas();
  Picture("Background", canvas, {0, 0}, {1080, 1920}, "Kyoto");
  std::vector<Image*> cards;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col) {
      Image* card = Picture("Card", canvas, {90.f + 185 * col, 700.f + 230 * row}, {170, 210}, "card_face");
      Label(card->gameObject(), {0, 0}, {170, 210}, std::string(1, static_cast<char>('A' + row * 5 + col)),
            96)
          ->SetColor({0.2f, 0.1f, 0.1f, 1});
      cards.push_back(card);
    }
  Text* score = Label(canvas, {300, 1650}, {480, 120}, "10", 90);
  // The outline reaches past the glyphs, so the area redrawn when the score changes has to include
  // it.
  score->gameObject()->AddComponent<Outline>()->effectDistance = {3, -3};
  // A masked strip: what the mask cuts stays cut when a rectangle is redrawn.
  GameObject* strip =
      uitest::MakeImage("Strip", canvas, {100, 300}, {880, 160}, {0, 0, 0, 0.4f})->gameObject();
  strip->AddComponent<Mask>();
  Picture("Glow", strip, {-60, -40}, {400, 240}, "glow");
  Frames(3, "the first frames");
  // Taken after the first frames, since a first frame is always drawn whole and would hide what a
  // still screen costs.
  const int64_t before = Renderer::stats().pixels;
  Frames(10, "a still screen");
  EXPECT_EQ(Renderer::stats().pixels, before) << "a still screen redraws nothing";

  // A card flies over the others, turning.
  GameObject* flying = cards[0]->gameObject();
  Tweens::Move(flying, flying->transform().position() + Vector3{700, 400, 0}, 0.5f);
  Tweens::RotateAroundZ(flying, 90, 0.5f);
  Frames(40, "a card flying over the board");
  const int64_t flight = Renderer::stats().pixels - before;
  // 540 * 960 * 40 / 3 is 6912000 pixels, a third of what 40 whole frames would draw.
  EXPECT_LT(flight, int64_t{40} * kW * kH / 3) << "only the card's path is redrawn";

  score->SetText("125");
  Frames(2, "the score grows a digit");
  // Card 7 is in the middle row and column. Nothing new is drawn in its place, so the background
  // under it has to be restored.
  cards[7]->gameObject()->SetActive(false);
  Frames(2, "a card taken off");

  // A popup over the board: a dimmed screen and a panel that grows in, then goes.
  GameObject* popup = uitest::MakeRect("Popup", canvas, {0, 0}, {1080, 1920});
  auto* group = popup->AddComponent<CanvasGroup>();
  // The popup starts invisible and its panel at half size, so both tweens change large overlapping
  // areas on the same frames.
  group->alpha = 0;
  uitest::MakeImage("Dim", popup, {0, 0}, {1080, 1920}, {0, 0, 0, 0.6f});
  Image* panel = uitest::MakeImage("Panel", popup, {140, 660}, {800, 600});
  panel->SetSprite(Sprite::LoadSliced("dialog", {40, 40, 40, 40}));
  panel->type = Image::Type::Sliced;
  Label(panel->gameObject(), {0, 300}, {800, 200}, "Level complete!", 72);
  panel->gameObject()->transform().SetLocalScale({0.5f, 0.5f, 1});
  Tweens::Scale(panel->gameObject(), {1, 1, 1}, 0.3f);
  Tweens::Alpha(group, 1, 0.3f);
  Frames(25, "a popup over the board");
  Destroy(popup);
  Frames(3, "the popup closed");
}

TEST_F(TwoPictures, TheFullRedrawSwitchDrawsEveryFrameWhole) {
  GameObject* canvas = uitest::MakeCanvas();
  Picture("Background", canvas, {0, 0}, {1080, 1920}, "Kyoto");
  Frames(2, "the first frames");
  Renderer::fullRedraw = true;
  const Renderer::Stats before = Renderer::stats();
  Frames(3, "drawn in full");
  // Drawn by RenderTo, as before pictures were kept: nothing goes through the comparison.
  EXPECT_EQ(Renderer::stats().frames, before.frames);
  // The switch is static and would carry over into later tests. It is reached even when a frame
  // above differs, because a failed check in Frames returns only from there.
  Renderer::fullRedraw = false;
  Frames(3, "back to what changed");
  // The kept picture missed the frames drawn in full, so the first frame after the switch is
  // whole; the two after it must not be.
  EXPECT_EQ(Renderer::stats().full, before.full + 1) << "the picture drawn meanwhile is redrawn whole once";
}
