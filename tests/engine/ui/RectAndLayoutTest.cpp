/*
 * Checks where rects end up, first by anchor and pivot arithmetic alone, then under a scaled
 * canvas, then when layout groups place them. The tests build a small canvas tree in a new
 * TestApp, set its inputs, and let a frame or a forced update settle the layout before reading
 * positions. The table-driven tests do this afresh for each row, so rows share no state. Group
 * results are read through LeftTop, which measures down from the parent's top left corner, while
 * the RectMath tests compare world corners with y pointing up. The last test is one running story,
 * in which each expected height depends on the steps before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::MakeRect;

namespace {
// Left edge and distance of the top edge below the parent's top, in the parent's space.
Vector2 LeftTop(Transform& child) {
  // Both rects are relative to their own pivots, and localPosition places the child's pivot in the
  // parent's space, so adding the child's edge to it gives that edge in the parent's space. The y
  // difference is turned round because y points up there. The child needs a parent, and its scale
  // and rotation are not taken into account.
  Rect pr = child.parent()->rect();
  Rect r = child.rect();
  Vector3 p = child.localPosition();
  return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax())};
}
}  // namespace

TEST(RectMath, AnchorsPivotsScaleAndRotationGiveWorldCornersAndBack) {
  // The expected corners assume a 1080 x 1920 canvas. Size is sizeDelta plus the anchors' span of
  // the parent, and the pivot sits at the anchor point plus pos. "stretched" is 1080 - 100 = 980
  // wide and centred on 540, so it runs from 50 to 1030. For "quarter turn" corner 0 lies at (-50,
  // -25) from the pivot, turns to (25, -50) and lands on (565, 910). Corners keep their numbers
  // when turned, so bottomLeft need not be the lower left one on screen.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    float scale, rotation;
    Vector2 bottomLeft, topRight;  // world corners 0 and 2
    float turnY = 0;               // about the upright axis
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, 0, {490, 935}, {590, 985}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, 0, {10, 20}, {110, 70}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 1, 0, {970, 1850}, {1070, 1900}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, 1, 0, {50, 100}, {1030, 1820}},
      {"top-left anchor, top pivot",
       {0, 1},
       {0, 1},
       {0.5f, 1},
       {100, -50},
       {200, 100},
       1,
       0,
       {0, 1770},
       {200, 1870}},
      {"scaled about its pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, 2, 0, {100, 100}, {200, 200}},
      {"quarter turn",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       1,
       90,
       {565, 910},
       {515, 1010}},
      // Seen from the front a half turn about the upright axis mirrors the rect, and its turn
      // about z then runs the other way round.
      {"half turn upright",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 50},
       1,
       0,
       {540, 960},
       {440, 1010},
       180},
      {"half turn upright, quarter turn",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 50},
       1,
       90,
       {540, 960},
       {590, 1060},
       180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TestApp app;
    auto* canvas = MakeCanvas();
    // The frame runs before the rect exists and none follows, so the corners below come straight
    // from the values set, with no layout pass in between.
    app.RunFrames(1);
    auto* go = CreateObject("R", &canvas->transform());
    Transform& t = go->transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetAnchoredPosition(c.pos);
    t.SetSizeDelta(c.size);
    t.SetLocalScale({c.scale, c.scale, 1});
    t.SetLocalEulerZ(c.rotation);
    // The expected corners need the z turn applied before the upright one, whatever the order of
    // these calls. In the last row corner 2 goes from (100, 50) to (-50, 100) by the z turn, then
    // to (50, 100) by the mirror, giving (590, 1060).
    t.SetLocalEulerY(c.turnY);
    Vector3 w[4];
    t.GetWorldCorners(w);
    EXPECT_NEAR(w[0].x, c.bottomLeft.x, 1e-3);
    EXPECT_NEAR(w[0].y, c.bottomLeft.y, 1e-3);
    EXPECT_NEAR(w[2].x, c.topRight.x, 1e-3);
    EXPECT_NEAR(w[2].y, c.topRight.y, 1e-3);
    // Taking corner 2 back must give the rect's own upper right corner, which checks that the
    // inverse undoes scale, both turns and pivot together.
    Vector3 back = t.InverseTransformPoint(w[2]);
    EXPECT_NEAR(back.x, t.rect().xMax(), 1e-3);
    EXPECT_NEAR(back.y, t.rect().yMax(), 1e-3);
    // The centre serves as a screen point, so hit testing is also checked on the turned and
    // mirrored rects.
    Vector2 mid = RectTransformUtility::WorldCenter(t).xy();
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(t, mid));
  }
}

TEST(RectMath, CanvasScalesToFitTheWindowAndTapsStillLand) {
  vtest::TestApp app;
  Screen::width = 540;
  Screen::height = 1200;  // taller than 9:16: the canvas grows in height
  auto* canvas = MakeCanvas();
  auto* img = MakeImage("B", canvas, {10, 20}, {100, 50});
  int clicks = 0;
  img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  app.RunFrames(1);
  auto* c = canvas->GetComponent<Canvas>();
  // The width ratio 540 / 1080 = 0.5 is used, not the larger height ratio 1200 / 1920 = 0.625,
  // which would leave the canvas only 864 wide. At 0.5 the height becomes 1200 / 0.5 = 2400.
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->transform().rect().width, 1080);
  EXPECT_FLOAT_EQ(canvas->transform().rect().height, 2400);
  Vector3 w[4];
  img->transform().GetWorldCorners(w);
  EXPECT_NEAR(w[0].x, 5, 1e-4);
  EXPECT_NEAR(w[0].y, 10, 1e-4);
  // Taps are in window pixels. At half scale the image covers x 5 to 55 and y 10 to 35, so this
  // point is inside it.
  app.TapAt({30, 20});
  EXPECT_EQ(clicks, 1);
}

TEST(Layout, HorizontalAndVerticalGroupsPlaceChildren) {
  // Padding reads left, right, top, bottom. "middle center" holds 3 * 100 + 2 * 10 = 320 of the
  // 980 left by the padding, so it starts at 20 + 660 / 2 = 350. Expanded children get (1000 - 40
  // - 20) / 3 = 313.33 each. In the flexible row three times 150 leaves 490 of 940, and the middle
  // child takes it all: 150 + 490 = 640.
  struct Case {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor align;
    bool control, expand;
    float preferred[3];  // a LayoutElement's preferred main size, <0 none
    float flexible[3];
    Vector2 expectLeftTop[3];
    float expectMainSize[3];
  } cases[] = {
      {"upper left, sizes kept",
       false,
       {20, 0, 5, 0},
       10,
       TextAnchor::UpperLeft,
       false,
       false,
       {-1, -1, -1},
       {-1, -1, -1},
       {{20, 5}, {130, 5}, {240, 5}},
       {100, 100, 100}},
      {"middle center",
       false,
       {20, 0, 5, 0},
       10,
       TextAnchor::MiddleCenter,
       false,
       false,
       {-1, -1, -1},
       {-1, -1, -1},
       {{350, 77.5f}, {460, 77.5f}, {570, 77.5f}},
       {100, 100, 100}},
      {"controlled and expanded share the width",
       false,
       {20, 20, 0, 0},
       10,
       TextAnchor::UpperLeft,
       true,
       true,
       {-1, -1, -1},
       {-1, -1, -1},
       {{20, 0}, {343.3333f, 0}, {666.6667f, 0}},
       {313.3333f, 313.3333f, 313.3333f}},
      {"preferred sizes, the flexible one takes the rest",
       false,
       {20, 20, 0, 0},
       10,
       TextAnchor::UpperLeft,
       true,
       false,
       {150, 150, 150},
       {-1, 1, -1},
       {{20, 0}, {180, 0}, {830, 0}},
       {150, 640, 150}},
      {"vertical, upper center",
       true,
       {0, 0, 30, 0},
       10,
       TextAnchor::UpperCenter,
       false,
       false,
       {-1, -1, -1},
       {-1, -1, -1},
       {{50, 30}, {50, 90}, {50, 150}},
       {50, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TestApp app;
    auto* canvas = MakeCanvas();
    auto* parent = c.vertical ? MakeRect("Group", canvas, {0, 0}, {200, 1000})
                              : MakeRect("Group", canvas, {0, 0}, {1000, 200});
    HorizontalOrVerticalLayoutGroup* g =
        c.vertical
            ? static_cast<HorizontalOrVerticalLayoutGroup*>(parent->AddComponent<VerticalLayoutGroup>())
            : parent->AddComponent<HorizontalLayoutGroup>();
    g->padding = c.padding;
    g->spacing = c.spacing;
    g->childAlignment = c.align;
    g->childControlWidth = g->childControlHeight = c.control;
    g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
    // Only the main axis is controlled, so the children keep their height of 50. This fits because
    // both controlled rows are horizontal; in a vertical row height is the main axis.
    if (c.control) g->childControlHeight = g->childForceExpandHeight = false;
    Transform* kids[3];
    for (int i = 0; i < 3; ++i) {
      auto* k = MakeImage("C" + std::to_string(i), parent, {0, 0}, {100, 50});
      kids[i] = &k->transform();
      // Children without either value get no LayoutElement at all, so those rows test the group on
      // plain images. Where only one value is given, the other is passed on as -1, meaning none.
      if (c.preferred[i] >= 0 || c.flexible[i] >= 0) {
        auto* e = k->gameObject()->AddComponent<LayoutElement>();
        (c.vertical ? e->preferredHeight : e->preferredWidth) = c.preferred[i];
        (c.vertical ? e->flexibleHeight : e->flexibleWidth) = c.flexible[i];
      }
    }
    app.RunFrames(1);
    for (int i = 0; i < 3; ++i) {
      Vector2 lt = LeftTop(*kids[i]);
      EXPECT_NEAR(lt.x, c.expectLeftTop[i].x, 1e-3) << i;
      EXPECT_NEAR(lt.y, c.expectLeftTop[i].y, 1e-3) << i;
      EXPECT_NEAR(c.vertical ? kids[i]->rect().height : kids[i]->rect().width, c.expectMainSize[i], 1e-3)
          << i;
    }
  }
}

TEST(Layout, GridPlacesCellsByCornerConstraintAndAlignment) {
  // The parent is 340 wide: three cells and two gaps take 320, a fourth column would need 430, so
  // Flexible gives three columns. From UpperRight the first cell goes to the right-hand column of
  // a 210-wide block that itself stays at the left, hence x = 110 and then 0. The centred block is
  // 320 x 210 and starts at (10, 145); its fourth child stays in the first column, as the block is
  // centred and not each row.
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor align;
    int children;
    std::vector<Vector2> expect;
  } cases[] = {
      {"flexible columns",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Constraint::Flexible,
       0,
       TextAnchor::UpperLeft,
       5,
       {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
      {"two columns from the right",
       GridLayoutGroup::Corner::UpperRight,
       GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       TextAnchor::UpperLeft,
       5,
       {{110, 0}, {0, 0}, {110, 110}, {0, 110}, {110, 220}}},
      {"centred block",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Constraint::Flexible,
       0,
       TextAnchor::MiddleCenter,
       4,
       {{10, 145}, {120, 145}, {230, 145}, {10, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TestApp app;
    auto* canvas = MakeCanvas();
    auto* parent = MakeRect("Grid", canvas, {0, 0}, {340, 500});
    auto* g = parent->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->startCorner = c.corner;
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->childAlignment = c.align;
    std::vector<Transform*> kids;
    for (int i = 0; i < c.children; ++i)
      kids.push_back(&MakeRect("K" + std::to_string(i), parent, {0, 0}, {7, 7})->transform());
    app.RunFrames(1);
    for (int i = 0; i < c.children; ++i) {
      Vector2 lt = LeftTop(*kids[static_cast<size_t>(i)]);
      EXPECT_NEAR(lt.x, c.expect[static_cast<size_t>(i)].x, 1e-3) << i;
      EXPECT_NEAR(lt.y, c.expect[static_cast<size_t>(i)].y, 1e-3) << i;
      // The children were made 7 x 7, so a width of 100 can only come from the grid's cell size.
      EXPECT_NEAR(kids[static_cast<size_t>(i)]->rect().width, 100, 1e-3);
    }
  }
}

TEST(Layout, GroupsRelayOnlyWhenTheirInputsChangeAndFittersFollowContent) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  // The starting height of 10 is far from the 125 expected, so a fitter that did nothing would
  // fail at once.
  auto* column = MakeRect("Column", canvas, {0, 0}, {300, 10});
  auto* g = column->AddComponent<VerticalLayoutGroup>();
  g->spacing = 5;
  g->padding = {0, 0, 10, 10};
  // With control off, the group takes the children's own heights as its input, which is why
  // resizing one later counts as a change.
  g->childControlHeight = false;
  g->childForceExpandHeight = false;
  auto* fit = column->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* a = MakeRect("A", column, {0, 0}, {100, 40});
  auto* b = MakeRect("B", column, {0, 0}, {100, 60});
  app.RunFrames(1);
  EXPECT_NEAR(column->transform().rect().height, 10 + 40 + 5 + 60 + 10, 1e-3);
  EXPECT_NEAR(LeftTop(b->transform()).y, 55, 1e-3);

  // A child moved by an animation stays where it was put while the group's inputs hold.
  Vector2 moved = b->transform().anchoredPosition() + Vector2{0, 30};
  // The group would put b back at 55 if it laid out in every frame; two frames pass to show that
  // it does not.
  b->transform().SetAnchoredPosition(moved);
  app.RunFrames(2);
  EXPECT_EQ(b->transform().anchoredPosition(), moved);

  // A new child, a hidden one and a resized one each re-lay the group.
  auto* c = MakeRect("C", column, {0, 0}, {100, 20});
  app.RunFrames(1);
  // The new child makes the group lay out again, which also undoes the move of b. The new child
  // follows at 10 + 40 + 5 + 60 + 5 = 120.
  EXPECT_NEAR(LeftTop(b->transform()).y, 55, 1e-3);
  EXPECT_NEAR(LeftTop(c->transform()).y, 120, 1e-3);
  // An inactive child gives up its height and its gap too: b moves up to the top padding, and one
  // gap is left rather than two.
  a->SetActive(false);
  app.RunFrames(1);
  EXPECT_NEAR(LeftTop(b->transform()).y, 10, 1e-3);
  EXPECT_NEAR(column->transform().rect().height, 10 + 60 + 5 + 20 + 10, 1e-3);
  c->transform().SetSizeDelta({100, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->transform());  // at once, without a frame
  EXPECT_NEAR(column->transform().rect().height, 10 + 60 + 5 + 50 + 10, 1e-3);
  a->SetActive(true);
  Canvas::ForceUpdateCanvases();  // all pending layout, without a frame
  EXPECT_NEAR(column->transform().rect().height, 10 + 40 + 5 + 60 + 5 + 50 + 10, 1e-3);
  a->SetActive(false);
  Canvas::ForceUpdateCanvases();
  // Asks the group itself rather than the fitted column: 10 + 60 + 5 + 50 + 10 = 135, with a
  // hidden and c still at its new height of 50.
  EXPECT_NEAR(g->preferredHeight(), 135, 1e-3);
}
