/*
 * Drives the widgets with simulated taps, drags and keys, and checks their value, their callbacks
 * and what they show. Each test wires a widget to its parts by hand and runs one frame before the
 * first input, so that the widget has been set up and laid out when the input arrives. Setters
 * named WithoutNotify must change the display but leave the callback's record as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::MakeRect;

TEST(Widgets, ToggleAndSliderAnswerTapsAndDrags) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* toggleBg = MakeImage("Toggle", canvas, {100, 1500}, {100, 100});
  auto* mark = MakeImage("Check", toggleBg->gameObject(), {10, 10}, {80, 80});
  auto* toggle = toggleBg->gameObject()->AddComponent<Toggle>();
  toggle->graphic = mark;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  auto* track = MakeImage("Slider", canvas, {100, 500}, {800, 40});
  auto* fill = MakeRect("Fill", track->gameObject(), {0, 0}, {0, 0});
  // With a zero size the fill's extent comes from its anchors alone: full height, and no width
  // until the slider moves anchorMax.x to the value's share of the range.
  fill->transform().SetAnchors({0, 0}, {0, 1});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  app.RunFrames(1);

  app.Tap(toggleBg->gameObject());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(mark->displayAlpha, 0);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(mark->displayAlpha, 1);
  EXPECT_EQ(changes, std::vector<bool>{false});

  // The track spans x from 100 to 900, so x = 500 is (500 - 100) / 800 = 0.5 of it, which on the
  // range 0 to 10 gives 5.
  app.Drag({100, 520}, {500, 520}, 4);  // from the left end to the middle
  EXPECT_EQ(slider->value(), 5);
  EXPECT_NEAR(fill->transform().anchorMax().x, 0.5f, 1e-5);
  ASSERT_FALSE(values.empty());
  // The drag moves only to the right, so a value that falls back on the way would be an error.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.back(), 5);
  slider->maxValue = 4;  // a value above a new maximum is pulled in
  app.RunFrames(1);
  EXPECT_EQ(slider->value(), 4);
}

TEST(Widgets, IntegerInputFieldTakesOnlyDigitsFromTheKeyboard) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* box = MakeImage("Field", canvas, {100, 900}, {600, 100});
  auto* label = MakeRect("Text", box->gameObject(), {0, 0}, {600, 100})->AddComponent<Text>();
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = label;
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  app.RunFrames(1);
  app.Tap(box->gameObject());
  EXPECT_TRUE(field->isFocused());
  Input::QueueText("-12a3x45");
  app.Step();
  EXPECT_EQ(field->text(), "-123");  // the minus leads, letters dropped, four characters at most
  Input::QueueKeyDown(KeyCode::Backspace);
  app.Step();
  EXPECT_EQ(field->text(), "-12");
  // Backspace is let go first, so that the next step has Return as its only key down.
  Input::QueueKeyUp(KeyCode::Backspace);
  Input::QueueKeyDown(KeyCode::Return);
  app.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "-12");
  // Text set from code passes the same filter as typed text, so the b is dropped.
  field->SetText("7b8");
  EXPECT_EQ(field->text(), "78");
}

TEST(Widgets, DropdownListOpensOnTapAndPicksTheTappedOption) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* box = MakeImage("Dropdown", canvas, {100, 1200}, {400, 100});
  auto* caption = MakeRect("Label", box->gameObject(), {0, 0}, {400, 100})->AddComponent<Text>();
  auto* dd = box->gameObject()->AddComponent<Dropdown>();
  dd->captionText = caption;
  dd->AddOptions({"Paris", "Kyoto", "Lima"});
  int picked = -1;
  dd->onValueChanged.AddListener([&](int v) { picked = v; });
  app.RunFrames(1);
  EXPECT_EQ(caption->text(), "Paris");
  app.Tap(box->gameObject());
  ASSERT_TRUE(dd->IsExpanded());
  // Gives the opened list a frame to be laid out before a tap is aimed at one of its rows.
  app.RunFrames(1);
  // The options hang below the dropdown, one row each.
  app.TapAt({300, 1200 - 150});
  // The tap was at y = 1050, 150 below the dropdown's bottom edge at 1200. That falls in the
  // second row, hence index 1 and Kyoto.
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(caption->text(), "Kyoto");
  dd->SetValueWithoutNotify(2);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(caption->text(), "Lima");
}

TEST(Widgets, ScrollRectDragsItsContentWithinBoundsAndADragIsNoClick) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* view = MakeImage("Scroll View", canvas, {100, 100}, {400, 800});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* content = MakeRect("Content", view->gameObject(), {0, 0}, {400, 2000});
  // Anchor and pivot are both at the top left, so anchoredPosition.y tells how far the content has
  // been pulled up: 0 shows its top, and 2000 - 800 = 1200 shows its end.
  content->transform().SetAnchors({0, 1}, {0, 1});
  content->transform().SetPivot({0, 1});
  content->transform().SetAnchoredPosition({0, 0});
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  // The items keep their own height of 200, so ten of them fill the content's 2000 exactly.
  v->childControlHeight = false;
  v->childForceExpandHeight = false;
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    auto* item = MakeImage("Item", content, {0, 0}, {400, 200});
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  }
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  app.RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
  app.Drag({300, 300}, {300, 700}, 5);
  EXPECT_NEAR(content->transform().anchoredPosition().y, 400, 1e-3);
  EXPECT_EQ(clicks, 0);
  // Unbounded, this drag would take the content from 400 to 400 + 1300 = 1700; it has to stop at
  // 1200.
  app.Drag({300, 200}, {300, 1500}, 5);  // past the end: held at the bottom
  EXPECT_NEAR(content->transform().anchoredPosition().y, 1200, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  // The position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 1200 range, 600.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->transform().anchoredPosition().y, 600, 1e-3);
  app.TapAt({300, 500});
  EXPECT_EQ(clicks, 1);
}
