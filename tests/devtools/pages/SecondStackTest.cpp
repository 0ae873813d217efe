/*
 * Tests a line-drawing graphic, the second page stack and the defaults of its own theme type. The
 * graphic test feeds shared point lists in and reads the rebuilt mesh back vertex by vertex. The
 * stack test needs its order: the log reports the count before a pop, and destroyed objects can be
 * looked up as gone only after a frame has run.
 */
#include "devtools/pages/PageManager_UISystem.h"

#include <gtest/gtest.h>

#include "devtools/controls/LineGraphicRenderer.h"
#include "devtools/pages/Page.h"
#include "devtools/theme/UiSystem.h"
#include "engine/core/GameObject.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

using Points = std::vector<engine::Vector2>;

// Strips colour and uv from the vertices so that whole quads can be compared in one expectation.
std::vector<engine::Vector3> Positions(const engine::VertexHelper& vh) {
  std::vector<engine::Vector3> out;
  for (const auto& v : vh.vertices) out.push_back(v.position);
  return out;
}

TEST(LineGraphic, QuadsJoinConsecutivePointsFromThePivot) {
  vtest::DevToolsFixture f;
  engine::GameObject* go = engine::CreateObject("Line", &f.Find("UnderCanvas")->transform());
  go->transform().SetSizeDelta({200, 100});
  auto* line = go->AddComponent<LineGraphicRenderer>();
  line->SetColor({1, 0, 0, 1});
  EXPECT_TRUE(line->Mesh().vertices.empty());

  // Points are fractions of the rect, measured from its centre here: in a 200 by 100 rect, (0, 0)
  // becomes (-100, -50) and (1, 1) becomes (100, 50). These are corners 1 and 2 of the segment's
  // quad. Corners 0 and 3 stay at zero because no segment comes before it.
  line->SetPoints(std::make_shared<Points>(Points{{0, 0}, {1, 1}}));
  const engine::VertexHelper& two = line->Mesh();
  EXPECT_EQ(Positions(two),
            (std::vector<engine::Vector3>{{0, 0, 0}, {-100, -50, 0}, {100, 50, 0}, {0, 0, 0}}));
  EXPECT_EQ(two.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(two.vertices[1].uv, (engine::Vector2{1, 1}));
  EXPECT_EQ(two.vertices[2].color, (engine::Color{1, 0, 0, 1}));

  // Three points give two segments, so 2 * 4 = 8 vertices. The second quad takes its corners 0 and
  // 3 from corners 1 and 2 of the first, (-100, -50) and (0, 50), which joins the segments without
  // a gap.
  auto three = std::make_shared<Points>(Points{{0, 0}, {0.5f, 1}, {1, 0}});
  line->SetPoints(three);
  std::vector<engine::Vector3> v = Positions(line->Mesh());
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ((std::vector<engine::Vector3>(v.begin() + 4, v.end())),
            (std::vector<engine::Vector3>{{-100, -50, 0}, {0, 50, 0}, {100, -50, 0}, {0, 50, 0}}));
  // The same list again is no change.
  (void)line->Mesh();
  line->SetPoints(three);
  // The Mesh call above rebuilt the mesh and cleared the dirty flag, so a true here could come
  // only from the second SetPoints with the same shared list.
  EXPECT_FALSE(line->verticesDirty());
  // A single point forms no segment, so the old mesh must be emptied rather than kept.
  line->SetPoints(std::make_shared<Points>(Points{{0.5f, 0.5f}}));
  EXPECT_TRUE(line->Mesh().vertices.empty());
}

TEST(SecondPageStack, PushesPopsAndKeepsOneCopy) {
  vtest::DevToolsFixture f;
  auto* stack = engine::CreateObject("PageManager_UISystem", nullptr)->AddComponent<PageManager_UISystem>();
  // Popping an empty stack is allowed: it logs a count of 0 and returns.
  stack->PopPageFromNavigationStack();
  EXPECT_TRUE(f.app.HasLog("Popping: Page Stack Count 0"));
  auto* first = engine::CreateObject("First", nullptr)->AddComponent<Page>();
  auto* second = engine::CreateObject("Second", nullptr)->AddComponent<Page>();
  stack->PushPageToNavigationStack(first);
  stack->PushPageToNavigationStack(second);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  stack->PopPageFromNavigationStack();
  // The count is logged before the page is taken off, hence 2 and not 1.
  EXPECT_TRUE(f.app.HasLog("Popping: Page Stack Count 2"));
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // Removal of the popped page shows up after a frame, so Step must come before the lookup.
  f.app.Step();
  EXPECT_EQ(f.Find("Second"), nullptr);
  engine::CreateObject("Again", nullptr)->AddComponent<PageManager_UISystem>();
  f.app.Step();
  EXPECT_EQ(PageManager_UISystem::i.get(), stack);
  EXPECT_EQ(f.Find("Again"), nullptr);

  auto* theme = engine::CreateObject("Theme", nullptr)->AddComponent<UiSystem::CustomTheme>();
  theme->Build();
  EXPECT_EQ(theme->Button.PreferedHeight, 58);
  EXPECT_EQ(theme->TextHeaderLarge.Size, 29);
  // This theme type leaves the keypad button's height at 0, while its plain button gets 58.
  EXPECT_EQ(theme->KeypadButton.PreferedHeight, 0);
}

}  // namespace
