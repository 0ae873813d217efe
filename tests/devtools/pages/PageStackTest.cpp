#include "devtools/pages/PageManager.h"

#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/pages/Page.h"
#include "devtools/pages/PageBlank.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Panel.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

// A long page: a header and forty panels of one row each, culled as it scrolls.
class PageRows final : public Page {
 public:
  Page* Build(engine::GameObject*) override {
    auto* layout = GetComponent<Page_VerticalScrolling>();
    WidgetManager* kit = WidgetManager::i.get();
    kit->AddHeader(layout, "Rows", "forty of them", nullptr, GetNextAccessibilityPriorityLevel());
    for (int n = 0; n < 40; ++n) {
      Widget_Panel* panel = kit->AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
      panel->SetHeight(200);
      Widget_TextBlock* row = kit->AddTextBlock(panel->gameObject(), "Row " + std::to_string(n),
                                                engine::TextAnchor::MiddleLeft, kit->CurrentTheme->TextLegal);
      panel->SetCullableObjects({row->gameObject()});
    }
    layout->EnablePanelCulling();
    return this;
  }
};

struct PageStack : ::testing::Test {
  vtest::DevToolsFixture f;
  DebugManager* dm = nullptr;
  void SetUp() override {
    dm = DebugManager::Create();
    PageType::Register(PageType::Of<PageRows>("PageRows"));
  }
  PageManager* Stack() const { return WidgetManager::i ? WidgetManager::i->PageManager.get() : nullptr; }
  bool Open(const std::string& name) {
    dm->OpenPage(PageType::Find(name));
    return f.app.RunUntil([&] {
      return Stack() && Stack()->WhatPageAmIOn() &&
             Stack()->WhatPageAmIOn()->GetComponent<Page_VerticalScrolling>();
    });
  }
};

TEST_F(PageStack, PagesOpenOverTheSceneStackScrollWithCullingAndCloseBackToIt) {
  ASSERT_TRUE(Open("PageBlank"));
  EXPECT_NE(engine::SceneManager::GetSceneByName(DebugManager::kPageScene), nullptr);
  EXPECT_TRUE(f.Shows("New Testing"));
  // The page covers the scene below: a tap lands on the page, not on the button under it.
  f.app.TapAt({540, 960});
  EXPECT_EQ(f.underTaps, 0);

  // A second page goes on the same stack in the same scene, and hides the first.
  dm->OpenPage(PageType::Find("PageRows"));
  f.app.RunFrames(2);
  ASSERT_EQ(Stack()->PageStack.size(), 2u);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_FALSE(f.Shows("New Testing"));
  EXPECT_TRUE(f.Shows("Rows"));
  EXPECT_TRUE(f.Shows("forty of them"));
  EXPECT_TRUE(f.Shows("Row 0"));

  // Dragging up far scrolls the first rows out: the first pass culls what is far away.
  f.app.Drag({540, 400}, {540, 1500}, 6);
  f.app.Drag({540, 400}, {540, 1500}, 6);
  f.app.RunFrames(1);
  EXPECT_FALSE(f.Shows("Row 0"));
  EXPECT_FALSE(f.Shows("Row 39"));
  int shown = 0;
  for (int n = 0; n < 40; ++n) shown += f.Shows("Row " + std::to_string(n) + "") ? 1 : 0;
  EXPECT_GT(shown, 3);
  EXPECT_LT(shown, 25);

  // Back from the second page shows the first again.
  f.TapNamed("Btn_Back");
  f.app.RunFrames(2);
  ASSERT_EQ(Stack()->PageStack.size(), 1u);
  EXPECT_TRUE(f.Shows("New Testing"));
  EXPECT_FALSE(f.Shows("Rows"));

  // Back from the last page unloads the page scene; the scene under takes taps again.
  f.TapNamed("Btn_Back");
  ASSERT_TRUE(f.app.RunUntil([] { return !engine::SceneManager::GetSceneByName(DebugManager::kPageScene); }));
  EXPECT_FALSE(f.Shows("New Testing"));
  f.app.TapAt({540, 960});
  EXPECT_EQ(f.underTaps, 1);

  // Opening again loads the scene again, with a stack of its own.
  ASSERT_TRUE(Open("PageBlank"));
  EXPECT_EQ(Stack()->PageStack.size(), 1u);
}

TEST_F(PageStack, AnOpenedPageHandsOutPrioritiesAndLogsUnderItsName) {
  ASSERT_TRUE(Open("PageBlank"));
  Page* page = Stack()->WhatPageAmIOn();
  // The blank page's build took 9000 and 8999.
  EXPECT_EQ(page->GetNextAccessibilityPriorityLevel(), 8998);
  page->DebugPrint("quiet");
  EXPECT_FALSE(f.app.HasLog("quiet"));
  page->DebugThis = true;
  page->DebugPrint("loud");
  EXPECT_TRUE(f.app.HasLog("Page[notInUse][default]: loud"));
}

TEST_F(PageStack, CullingRecalculatesAfterThreeHundredUnitsAndShowsPanelsTouchingTheBand) {
  ASSERT_TRUE(Open("PageRows"));
  f.app.RunFrames(2);
  auto* layout = Stack()->WhatPageAmIOn()->GetComponent<Page_VerticalScrolling>();
  engine::ScrollRect* scroll = layout->scrollRect.get();
  ASSERT_NE(scroll, nullptr);
  engine::Transform& content = layout->Content->transform();
  auto move = [&](float y) {
    engine::Vector3 p = content.localPosition();
    content.SetLocalPosition({p.x, y, p.z});
    scroll->onValueChanged.Invoke({0, 0});
  };
  auto panelOf = [&](int n) { return content.GetChild(n)->gameObject()->GetComponent<Widget_Panel>(); };
  float start = content.localPosition().y;
  // The first notification always recalculates: nothing moved, the far rows go.
  move(start);
  EXPECT_EQ(layout->lastPos, start);
  EXPECT_TRUE(panelOf(0)->cullableObjects[0]->activeSelf());
  EXPECT_FALSE(panelOf(39)->cullableObjects[0]->activeSelf());
  // 299 units: no pass; 300: a pass.
  move(start + 299);
  EXPECT_EQ(layout->lastPos, start);
  move(start + 300);
  EXPECT_EQ(layout->lastPos, start + 300);

  // Put a panel's bottom exactly on the widened band's top: it is shown; a unit higher it is not.
  engine::Rect view = scroll->transform().rect();
  float viewTop = view.y + view.height + layout->DistanceMarginForLoad;
  engine::Transform& child = content.GetChild(10)->gameObject()->transform();
  auto bottomOf10 = [&] {
    engine::Vector3 w = content.TransformPoint(child.localPosition());
    return scroll->transform().InverseTransformPoint(w).y + child.rect().y;
  };
  // Each pass needs 300 units of movement: go away and come back.
  float atEdge = content.localPosition().y + (viewTop - bottomOf10());
  move(atEdge - 1000);
  move(atEdge);
  EXPECT_FLOAT_EQ(bottomOf10(), viewTop);
  EXPECT_TRUE(panelOf(10)->cullableObjects[0]->activeSelf());
  move(atEdge - 1000);
  move(atEdge + 1);
  EXPECT_FALSE(panelOf(10)->cullableObjects[0]->activeSelf());
}

TEST_F(PageStack, TheSnapWaitsForTheEndOfTheFrameAndTheBleedKeepsItsMinimum) {
  ASSERT_TRUE(Open("PageRows"));
  auto* layout = Stack()->WhatPageAmIOn()->GetComponent<Page_VerticalScrolling>();
  engine::Transform& content = layout->Content->transform();
  engine::Vector3 before = content.localPosition();
  engine::GameObject* target = content.GetChild(20)->gameObject();
  layout->StartCoroutine(layout->GetSnapToPositionToBringChildIntoView(target));
  EXPECT_EQ(content.localPosition().y, before.y);
  f.app.Step();
  EXPECT_NE(content.localPosition().y, before.y);

  auto* top = layout->ColorBleedTop->GetComponent<engine::LayoutElement>();
  top->minHeight = 12;
  float H = layout->transform().parent()->sizeDelta().y;
  layout->SetThreeWayBleed(400, 0);
  EXPECT_FLOAT_EQ(top->preferredHeight, (H - 400) * 0.5f);
  EXPECT_EQ(top->minHeight, 12);
  EXPECT_TRUE(layout->ColorBleedMiddle->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(layout->ColorBleedBottom->GetComponent<engine::LayoutElement>()->preferredHeight, 400);
  layout->SetThreeWayBleed(400, 900);
  EXPECT_EQ(top->minHeight, 900);
}

}  // namespace
