/*
 * Checks the layout helpers on real interface objects: edges and pivots of rectangles, grid
 * counts, scrolling to a child and handling of direct children. The tests build a small tree under
 * a canvas, mostly with rectangles placed by their bottom-left corner so that expected positions
 * can be added up by hand. Where a layout group places the children, a frame has to run before
 * anything is measured.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/extensions/GridLayoutGroupExtensions.h"
#include "app/extensions/RectTransformExtensions.h"
#include "app/extensions/ScrollRectExtensions.h"
#include "app/extensions/TransformExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/TestApp.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using game::RectTransformExtensions;

namespace {

// Root of each tree; rectangles take it as parent, directly or through another rectangle.
GameObject* MakeCanvas() {
  auto* go = engine::CreateObject("Canvas");
  go->AddComponent<engine::Canvas>();
  return go;
}

// Anchored at the parent's bottom-left, pivot there too: pos is the rect's bottom-left.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  auto* go = engine::CreateObject(name, &parent->transform());
  auto& t = go->transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
  return go;
}

// Compares x and y in world space with a tolerance of 0.01, which absorbs float error from scaling
// and rotation. The reference to an array makes the compiler insist on exactly four corners.
void ExpectCorners(const Transform& t, const Vector3 (&expected)[4], const char* what) {
  Vector3 now[4];
  t.GetWorldCorners(now);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(now[i].x, expected[i].x, 1e-2) << what << " corner " << i;
    EXPECT_NEAR(now[i].y, expected[i].y, 1e-2) << what << " corner " << i;
  }
}

}  // namespace

TEST(RectTransformExtensions, EdgesAndCornerOffsets) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas, {100, 200}, {300, 400});
  auto& t = panel->transform();
  t.SetPivot({0.5f, 0.5f});
  // The plain pivot setter does not move the anchored position along, so it is set again for the
  // centre: 100 + 300 / 2 and 200 + 400 / 2.
  t.SetAnchoredPosition({250, 400});  // bottom-left stays at (100, 200)
  EXPECT_FLOAT_EQ(RectTransformExtensions::Width(t), 300);
  EXPECT_FLOAT_EQ(RectTransformExtensions::Height(t), 400);
  EXPECT_FLOAT_EQ(RectTransformExtensions::Left(t), 100);
  EXPECT_FLOAT_EQ(RectTransformExtensions::Bottom(t), 200);
  EXPECT_FLOAT_EQ(RectTransformExtensions::Right(t), 400);
  EXPECT_FLOAT_EQ(RectTransformExtensions::Top(t), 600);

  // SetX and SetY place the pivot, not an edge, in world space and leave the other axis alone.
  RectTransformExtensions::SetX(t, 700);
  EXPECT_EQ(t.position(), (Vector3{700, 400, 0}));
  RectTransformExtensions::SetY(t, 900);
  EXPECT_EQ(t.position(), (Vector3{700, 900, 0}));

  // A stretched element: its corners sit at offsets from the parent's edges.
  auto* fill = MakeRect("Fill", panel, {0, 0}, {0, 0});
  // With the anchors at the parent's opposite corners, the size follows from the insets: 300 - 10
  // - 30 = 260 wide and 400 - 20 - 40 = 340 high.
  fill->transform().SetAnchors({0, 0}, {1, 1});
  fill->transform().SetPivot({0.5f, 0.5f});
  RectTransformExtensions::SetLeft(fill->transform(), 10);
  RectTransformExtensions::SetBottom(fill->transform(), 20);
  RectTransformExtensions::SetRight(fill->transform(), 30);
  RectTransformExtensions::SetTop(fill->transform(), 40);
  EXPECT_EQ(fill->transform().offsetMin(), (Vector2{10, 20}));
  // Right and top insets are given as positive distances inwards but stored negated, as offsetMax
  // is measured from the upper right anchor.
  EXPECT_EQ(fill->transform().offsetMax(), (Vector2{-30, -40}));
  EXPECT_NEAR(fill->transform().rect().width, 260, 1e-3);
  EXPECT_NEAR(fill->transform().rect().height, 340, 1e-3);
}

// A changed pivot alone would shift the rectangle, so the helpers must move the position by the
// same amount. The parent's scale of 1.5 makes local and world lengths differ: the 200 units the
// plain pivot moves along x are 300 in the world.
TEST(RectTransformExtensions, PivotMovesKeepTheElementInPlace) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* parent = MakeRect("Parent", canvas, {200, 300}, {600, 600});
  parent->transform().SetLocalScale({1.5f, 1.5f, 1});

  auto* plain = MakeRect("Plain", parent, {50, 60}, {200, 100});
  Vector3 before[4];
  plain->transform().GetWorldCorners(before);
  RectTransformExtensions::SetPivot(&plain->transform(), {1, 0.5f});
  EXPECT_EQ(plain->transform().pivot(), (Vector2{1, 0.5f}));
  ExpectCorners(plain->transform(), before, "SetPivot, plain");

  auto* turned = MakeRect("Turned", parent, {100, 100}, {200, 100});
  // The pivot moves by (100, 100) in the element's own units. Scaled by 2 and 0.5 that is (200,
  // 50), and turned by 30 degrees about (148, 143) in the parent, so ignoring either scale or
  // rotation would displace the corners.
  turned->transform().SetLocalEulerZ(30);
  turned->transform().SetLocalScale({2, 0.5f, 1});
  turned->transform().GetWorldCorners(before);
  RectTransformExtensions::SetPivot2(&turned->transform(), {0.5f, 1});
  EXPECT_EQ(turned->transform().pivot(), (Vector2{0.5f, 1}));
  ExpectCorners(turned->transform(), before, "SetPivot2, rotated and scaled");
  EXPECT_EQ(turned->transform().position().z, 0);

  // A null element is accepted and does nothing; reaching the end of the test is the check.
  RectTransformExtensions::SetPivot(nullptr, {0, 0});
  RectTransformExtensions::SetPivot2(nullptr, {0, 0});
}

// Columns are those actually filled, not the constraint: one cell in a grid of three columns
// counts as 1 by 1. Seven cells fill rows of 3, 3 and 1, so 3 by 3.
TEST(GridLayoutGroupExtensions, CountsColumnsAndRowsOfALaidOutGrid) {
  struct Case {
    int children, fixedColumns, col, row;
  } cases[] = {{7, 3, 3, 3}, {3, 3, 3, 1}, {1, 3, 1, 1}, {0, 3, 0, 0}, {8, 2, 2, 4}};
  for (const Case& c : cases) {
    vtest::TestApp app;
    auto* canvas = MakeCanvas();
    auto* gridObject = MakeRect("Grid", canvas, {0, 0}, {800, 800});
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = c.fixedColumns;
    for (int i = 0; i < c.children; ++i) MakeRect("Cell" + std::to_string(i), gridObject, {0, 0}, {10, 10});
    app.RunFrames(1);
    // Starting from -1 shows that an empty grid writes zeros instead of leaving the arguments
    // untouched.
    int col = -1, row = -1;
    game::GridLayoutGroupExtensions::GetColumnAndRowCounts(*grid, col, row);
    EXPECT_EQ(col, c.col) << c.children;
    EXPECT_EQ(row, c.row) << c.children;
  }
}

TEST(ScrollRectExtensions, SnapToBringsAChildToTheContentsAnchorOnTheScrollingAxis) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* view = MakeRect("Scroll View", canvas, {100, 100}, {400, 800});
  auto* content = MakeRect("Content", view, {0, 0}, {400, 2000});
  // Content hangs from the view's top-left corner and is taller than the view, 2000 against 800,
  // so there is room to scroll.
  content->transform().SetAnchors({0, 1}, {0, 1});
  content->transform().SetPivot({0, 1});
  content->transform().SetAnchoredPosition({0, 0});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  // Together with the next setting this keeps each item at its own height of 200 rather than
  // letting the column resize or spread them.
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  for (int i = 0; i < 10; ++i) MakeRect("Item" + std::to_string(i), content, {0, 0}, {400, 200});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  app.RunFrames(1);

  Transform* sixth = content->transform().GetChild(5);
  float xBefore = sixth->position().x;
  // The content is moved, not the child itself, and only along y because horizontal scrolling is
  // off.
  game::ScrollRectExtensions::SnapTo(*scroll, *sixth);
  // The child's pivot comes to the content's anchor: the view's top edge.
  EXPECT_NEAR(sixth->position().y, RectTransformExtensions::Top(view->transform()), 1e-2);
  EXPECT_NEAR(sixth->position().x, xBefore, 1e-2);

  engine::ScrollRect* empty = MakeRect("Empty", canvas, {0, 0}, {10, 10})->AddComponent<engine::ScrollRect>();
  // This scroll view has no content assigned; the call logs a line and returns.
  game::ScrollRectExtensions::SnapTo(*empty, *sixth);
  EXPECT_TRUE(app.HasLog("SnapTo"));
}

TEST(TransformExtensions, DirectChildrenInOrderAndDestroyingThem) {
  vtest::TestApp app;
  auto* parent = engine::CreateObject("List");
  for (const char* n : {"A", "B", "C"}) engine::CreateObject(n, &parent->transform());
  // Placed under B, so a search that went deeper than one level would return four entries.
  engine::CreateObject("Grandchild", parent->transform().GetChild(1));
  auto children = game::TransformExtensions::GetDirectChildren(parent->transform());
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->gameObject()->name, "A");
  EXPECT_EQ(children[2]->gameObject()->name, "C");

  // A plain pointer could not tell that its object is gone, so a Ref is held: it turns false as
  // soon as the children are destroyed. The child count is checked a frame later, and the parent
  // itself must survive.
  engine::Ref<GameObject> b = children[1]->gameObject();
  game::TransformExtensions::DestroyAllChildren(parent->transform());
  EXPECT_FALSE(b);
  app.RunFrames(1);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_TRUE(parent->IsAlive());
}
