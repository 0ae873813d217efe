/*
 * Checks widget-kit controls, the page stack and the hold detector in the scene the fixture sets
 * up. The first test calls the widget manager directly on a canvas object and reads the created
 * components back, so most of its checks need no frame to pass. The second goes through
 * DebugManager, where the widget manager and its page stack appear only after some frames and must
 * be waited for. The third sends a simulated drag and reads the result from the log.
 */
#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/controls/UIHoldDetector.h"
#include "devtools/controls/Widget_Image.h"
#include "devtools/controls/Widget_Sticker.h"
#include "devtools/controls/Widget_TextBlock_RichText.h"
#include "devtools/controls/Widget_VerticalOffer.h"
#include "devtools/pages/Page.h"
#include "devtools/pages/PageManager.h"
#include "devtools/pages/Page_VerticalStatic.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_PanelBG.h"
#include "engine/ui/Layout.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

// A static page with a header whose back button closes it.
class PageStaticSample final : public Page {
 public:
  // Build takes the layout from its own object and uses it unchecked, so Page_VerticalStatic must
  // already be attached when Build is called.
  Page* Build(engine::GameObject*) override {
    auto* layout = GetComponent<Page_VerticalStatic>();
    WidgetManager::i->AddHeader(layout, "Static", nullptr, GetNextAccessibilityPriorityLevel(), true);
    layout->SetTopHalfBGColor({1, 0, 0, 1});
    return this;
  }
};

TEST(MoreWidgets, OffersImagesStickersAndRichTextsTakeWhatTheyAreGiven) {
  vtest::DevToolsFixture f;
  WidgetManager* kit = WidgetManager::Create();
  engine::GameObject* content = f.Find("UnderCanvas");

  // The two callbacks add different amounts, so a final 10 shows that the flagged offer's callback
  // ran once and that the plain offer's, which would add 1, did not run.
  int taps = 0;
  Widget_VerticalOffer* offer = kit->AddVerticalOffer(content, nullptr, nullptr, "", [&] { ++taps; });
  EXPECT_FALSE(offer->flag->activeSelf());
  EXPECT_EQ(offer->background->sprite(), nullptr);
  Widget_VerticalOffer* flagged =
      kit->AddVerticalOffer(content, nullptr, nullptr, "Best value", [&] { taps += 10; });
  EXPECT_TRUE(flagged->flag->activeSelf());
  f.app.Step();
  EXPECT_TRUE(f.Shows("Best value"));
  flagged->button->onClick.Invoke();
  EXPECT_EQ(taps, 10);

  Widget_Image* wide = kit->AddImage(content, nullptr, 300, 120);
  // The asked size of 300 by 120 ends up as preferred sizes on the image's LayoutElement, and the
  // container must not force its children wider or the 300 would be lost.
  auto* e = wide->Img->GetComponent<engine::LayoutElement>();
  EXPECT_EQ(e->preferredWidth, 300);
  EXPECT_EQ(e->preferredHeight, 120);
  EXPECT_FALSE(wide->Container->GetComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth);
  // From here the widget is placed by hand: its layout element is ignored by the parent's layout
  // group and its size fitter is turned off, since either of them could overwrite the 50 by 60 set
  // here.
  wide->SetPositionIgnoreLayout(10, 20, 50, 60, {0, 0}, {0, 0}, {0, 0});
  EXPECT_TRUE(wide->GetComponent<engine::LayoutElement>()->ignoreLayout);
  EXPECT_EQ(wide->transform().sizeDelta(), (engine::Vector2{50, 60}));
  EXPECT_FALSE(wide->GetComponent<engine::ContentSizeFitter>()->enabled());

  Widget_Sticker* sticker = kit->AddSticker(content, nullptr, {1, 0, 0, 1}, "NEW", {0, 0, 1, 1});
  sticker->RotateImg(-12);
  EXPECT_EQ(sticker->Img->transform().localEulerZ(), -12);
  EXPECT_EQ(sticker->Text->color(), (engine::Color{0, 0, 1, 1}));

  Widget_PanelBG* panel = kit->AddPanelBG(content, 1);
  panel->ToggleSubBackground(true);
  EXPECT_TRUE(panel->subBackgroundImage->gameObject()->activeSelf());

  Widget_TextBlock_RichText* rich = kit->AddTextBlock_RichText(
      content, "<b>Rules</b>", engine::TextAnchor::MiddleCenter, kit->CurrentTheme->TextLegal);
  // The block was asked for MiddleCenter but ends as UpperCenter: the horizontal part of the
  // anchor is kept and the vertical part becomes the top.
  EXPECT_EQ(rich->Tx->alignment, engine::TextAnchor::UpperCenter);
  EXPECT_EQ(rich->Tx->fontSize(), static_cast<float>(kit->CurrentTheme->FontLegalSize));
  engine::Button* link =
      rich->AddTextInlineButton("read more", engine::TextAnchor::UpperRight, kit->CurrentTheme->TextLegal);
  ASSERT_NE(link, nullptr);
  // The link is a sibling of the text, not its child, so both are arranged by the same parent.
  EXPECT_EQ(link->transform().parent(), rich->Tx->transform().parent());
}

TEST(MoreWidgets, AStaticPageStacksAndItsBackButtonClosesIt) {
  vtest::DevToolsFixture f;
  DebugManager::Create()->OpenPage(PageType::Find("PageBlank"));
  ASSERT_TRUE(f.app.RunUntil([] { return WidgetManager::i && WidgetManager::i->PageManager; }));
  WidgetManager* kit = WidgetManager::i.get();
  // A static page goes on the same stack, over the blank page.
  Page* page = kit->CreateVerticalStaticPage(PageType::Of<PageStaticSample>("PageStaticSample"),
                                             f.Find("PageCanvas"), false, true, "n", "m");
  ASSERT_NE(page, nullptr);
  // The new page is given two frames before the stack and the screen are read.
  f.app.RunFrames(2);
  EXPECT_EQ(kit->PageManager->WhatPageAmIOn(), page);
  EXPECT_TRUE(f.Shows("Static"));
  EXPECT_EQ(page->GetComponent<Page_VerticalStatic>()->TopHalfBG->color(), (engine::Color{1, 0, 0, 1}));
  f.TapNamed("Btn_Back");
  f.app.RunFrames(2);
  EXPECT_FALSE(f.Shows("Static"));
  EXPECT_TRUE(f.Shows("New Testing"));
}

TEST(MoreWidgets, AHoldDetectorReportsPressReleaseAndDragWhenVerbose) {
  vtest::DevToolsFixture f;
  engine::GameObject* button = f.Find("UnderButton");
  // Verbose is not set before the drag, yet the log lines are expected, so a new detector must
  // start out verbose. The drag starts over UnderButton, whose name appears in the press line.
  auto* hold = button->AddComponent<UIHoldDetector>();
  f.app.Drag({540, 960}, {560, 980}, 4);
  EXPECT_TRUE(f.app.HasLog("Hold Down: UnderButton"));
  EXPECT_TRUE(f.app.HasLog("Dragging"));
  EXPECT_TRUE(f.app.HasLog("Hold Up"));
  hold->SetVerbose(false);
  EXPECT_FALSE(hold->GetVerbose());
}

}  // namespace
