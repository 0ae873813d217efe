/*
 * Drives the kit's popups from spawning to closing: slide shows, a modal, a pointer and a toast.
 * The fixture registers replacement templates by name and points the kit at them, so each test
 * knows exactly what a spawn will build. Popups destroy themselves when closed, so the tests hold
 * them in engine::Ref where they must outlive a close, and read the Ref as false once the object
 * is gone. Results are also read from the screen text, the log and the stored preferences.
 */
#include "devtools/popups/Popup_SlideShow.h"

#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/popups/ItemObtained.h"
#include "devtools/popups/PopupModal_Button.h"
#include "devtools/popups/Slides.h"
#include "devtools/popups/Widget_PopupModal.h"
#include "devtools/popups/Widget_PopupPointer.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "platform/settings/SettingsStore.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

// The fixture f is declared first because SetUp needs its scene for both the kit and the canvas.
// The two raw pointers refer to objects in that scene and are not owned here.
struct KitPopups : ::testing::Test {
  vtest::DevToolsFixture f;
  WidgetManager* kit = nullptr;
  engine::GameObject* canvas = nullptr;
  void SetUp() override {
    kit = WidgetManager::Create();
    canvas = f.Find("UnderCanvas");
    // Slide sets of three slides, of one, and of three without a seen key.
    engine::Templates::Register("TestSlideShow", [](engine::Transform* parent) {
      // Starts from the stock popup so its buttons and wiring are the real ones, and replaces only
      // the slide sets.
      engine::GameObject* root = engine::Instantiate("Widget_PopupSlideShow", parent);
      auto* show = root->GetComponent<Popup_SlideShow>();
      // Without this the template's own sets would come first and the numbers 0, 1 and 2 used by
      // the tests would pick other slides.
      show->Slides.clear();
      auto add = [&](const std::string& key, std::vector<std::string> texts) {
        auto* set = engine::CreateObject("Set", &root->transform())->AddComponent<Slides>();
        set->Seen_PlayerPrefKey = key;
        set->TextDescriptions = std::move(texts);
        show->Slides.push_back(set);
      };
      // The text holds a backslash followed by the letter n, not a line break. The popup must turn
      // the pair into a real line break, which the first test looks for on screen.
      add("seen_three", {"Drop a card\\ninto a box", "Make a word", "Score"});
      add("seen_one", {"Only this"});
      add("", {"a", "b", "c"});
      return root;
    });
    // The kit finds the template by this name at spawn time, so the name must be set before a test
    // spawns a slide show.
    kit->templates.Widget_PopupSlideShow = "TestSlideShow";
  }
  std::string NextLabel(Popup_SlideShow* show) {
    // The true makes the search include inactive children, so the label is found even while it is
    // hidden.
    return show->btnNext->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
  }
  // Uses activeInHierarchy, so a button hidden through one of its parents also counts as hidden.
  bool BackShown(Popup_SlideShow* show) { return show->btnBack->gameObject()->activeInHierarchy(); }
};

// Walks a three-slide set forwards, back, and past its end. Next moves on until the last slide,
// where the same button reads Close and closes the popup.
TEST_F(KitPopups, ASlideShowStepsToItsLastSlideAndClosesAsSeen) {
  std::vector<std::string> closed;
  Popup_SlideShow* show =
      kit->Spawn_PopupSlideShow(canvas, 0, [&](const std::string& why) { closed.push_back(why); });
  ASSERT_NE(show, nullptr);
  f.app.Step();
  EXPECT_TRUE(f.Shows("Drop a card\ninto a box"));
  EXPECT_EQ(NextLabel(show), "Next");
  EXPECT_FALSE(BackShown(show));
  f.app.Tap(show->btnNext->gameObject());
  EXPECT_TRUE(f.Shows("Make a word"));
  EXPECT_EQ(NextLabel(show), "Next");
  EXPECT_TRUE(BackShown(show));
  f.app.Tap(show->btnBack->gameObject());
  EXPECT_TRUE(f.Shows("Drop a card"));
  // Back on the first slide is hidden, and asking for it anyway changes nothing.
  show->PrevSlide();
  // The index must stay at 0 and not drop to -1, which would point outside the slide list.
  EXPECT_EQ(show->currentSlide, 0);
  // Two steps take the index from 0 to 2, the last of the three slides.
  show->NextSlide();
  show->NextSlide();
  f.app.Step();
  EXPECT_TRUE(f.Shows("Score"));
  EXPECT_EQ(NextLabel(show), "Close");
  // The next tap destroys the popup and leaves show dangling. The Ref can still be asked
  // afterwards.
  engine::Ref<Popup_SlideShow> alive = show;
  f.app.Tap(show->btnNext->gameObject());
  f.app.Step();
  EXPECT_FALSE(alive);
  // Comparing the whole list checks both the text handed to the callback and that it was called
  // exactly once.
  EXPECT_EQ(closed, std::vector<std::string>{"0"});
  EXPECT_EQ(platform::Prefs::GetInt("seen_three", 0), 1);
  EXPECT_FALSE(f.Shows("Score"));
}

TEST_F(KitPopups, ShortAndUnmarkedSlideSetsAndNumbersOutsideTheList) {
  Popup_SlideShow* one = kit->Spawn_PopupSlideShow(canvas, 1);
  // With one slide the first is also the last, so the button reads Close from the start.
  EXPECT_EQ(NextLabel(one), "Close");
  // Advancing past the last slide closes the show, and that is the moment its key is stored as 1.
  one->NextSlide();
  EXPECT_EQ(platform::Prefs::GetInt("seen_one", 0), 1);

  Popup_SlideShow* unmarked = kit->Spawn_PopupSlideShow(canvas, 2, 500);
  EXPECT_EQ(unmarked->GetComponent<engine::Canvas>()->sortingOrder, 500);
  // The first two calls step from slide 0 to slide 2 and the third closes the show, so the closing
  // path runs for a set without a key too.
  for (int n = 0; n < 3; ++n) unmarked->NextSlide();
  EXPECT_FALSE(platform::Prefs::HasKey(""));

  // Three sets are registered, so valid numbers run from 0 to 2, and -1 and 3 are the nearest ones
  // outside.
  for (int bad : {-1, 3}) {
    // The spawn still returns an object for a bad number. It is gone after one frame, so it is
    // held in a Ref.
    engine::Ref<Popup_SlideShow> show = kit->Spawn_PopupSlideShow(canvas, bad);
    EXPECT_TRUE(f.app.HasLog("Error Finding Slideshow: " + std::to_string(bad)));
    f.app.Step();
    EXPECT_FALSE(show) << bad;
  }
  f.app.Step();
  // A popup's object may carry the registered name or the stock template's name, so both are
  // counted. Zero means that no show opened in this test is left behind.
  EXPECT_EQ(f.CountActive("TestSlideShow") + f.CountActive("Widget_PopupSlideShow"), 0);
}

TEST_F(KitPopups, AModalShowsItsTextsInTheThemeAndItsChoices) {
  Widget_PopupModal* modal = kit->Spawn_PopupModal(canvas, "Reset the month?", "");
  EXPECT_TRUE(f.Shows("Reset the month?"));
  EXPECT_FALSE(modal->Tx_SubHeader->gameObject()->activeSelf());
  // The expected colours are read from the current theme rather than written out, so a change of
  // theme values does not break the test.
  const CustomTheme& theme = *kit->CurrentTheme;
  EXPECT_EQ(modal->Tx_Header->color(), theme.ModalTextColor);
  EXPECT_EQ(modal->Content->GetComponent<engine::Image>()->color(), theme.ModalContentColor);
  EXPECT_EQ(modal->Btn_X->GetComponent<engine::Image>()->color(), theme.ModalXColor);
  int taps = 0;
  engine::Button* keep = modal->AddButton("Keep", "", nullptr);
  // The listener is added to the button that AddButton returns, so a caller can attach its action
  // after the choice has been made.
  keep->onClick.AddListener([&] { ++taps; });
  modal->AddButton("Reset", "Every day of the month goes", nullptr);
  f.app.Step();
  EXPECT_TRUE(f.Shows("Every day of the month goes"));
  auto* choice = keep->GetComponent<PopupModal_Button>();
  EXPECT_FALSE(choice->Tx_Desc->gameObject()->activeSelf());
  EXPECT_FALSE(choice->Icon->gameObject()->activeSelf());
  EXPECT_EQ(keep->GetComponent<engine::Image>()->color(), theme.ButtonRevampColor);
  f.app.Tap(keep->gameObject());
  EXPECT_EQ(taps, 1);
}

TEST_F(KitPopups, APointerStaysOnScreenAndClosesAsAsked) {
  // Fixes the pointer's size at 300 by 160, so the expected positions do not depend on the stock
  // template's size.
  engine::Templates::Register("NarrowPointer", [](engine::Transform* parent) {
    engine::GameObject* root = engine::Instantiate("Widget_PopupPointer", parent);
    root->transform().SetSizeDelta({300, 160});
    return root;
  });
  kit->templates.Widget_PopupPointer = "NarrowPointer";
  engine::GameObject* target = engine::CreateObject("Target", &canvas->transform());
  // Each pair is the target's x and the x the pointer must end at. At 1000 the pointer would run
  // too far right and is moved in to 780, while at 500 it fits and stays centred on the target.
  for (auto [x, placed] : std::vector<std::pair<float, float>>{{1000, 780}, {500, 500}}) {
    target->transform().SetPosition({x, 600, 0});
    Widget_PopupPointer* pointer = kit->SpawnPopupPointer(canvas, target, nullptr, "Tap here", false);
    // Read straight after the spawn with no frame between, so the position must already be
    // corrected when the call returns.
    EXPECT_FLOAT_EQ(pointer->transform().position().x, placed) << x;
    EXPECT_FALSE(pointer->Icon->gameObject()->activeSelf());
    engine::Destroy(pointer->gameObject());
  }
  f.app.Step();
  // Not closed by a press elsewhere; its close button closes it.
  target->transform().SetPosition({100, 600, 0});
  // The last argument decides whether a press elsewhere closes the pointer. The same press at
  // (900, 1700) leaves this one open and closes the later one, which is spawned with true.
  engine::Ref<Widget_PopupPointer> stays = kit->SpawnPopupPointer(canvas, target, nullptr, "Stays", false);
  f.app.TapAt({900, 1700});
  EXPECT_TRUE(stays);
  f.app.Tap(stays->Btn_Close->gameObject());
  EXPECT_FALSE(stays);
  engine::Ref<Widget_PopupPointer> goes = kit->SpawnPopupPointer(canvas, target, nullptr, "Goes", true, 300);
  EXPECT_EQ(goes->GetComponent<engine::Canvas>()->sortingOrder, 300);
  f.app.TapAt({900, 1700});
  EXPECT_FALSE(goes);
}

TEST_F(KitPopups, AToastGoesAtTheFirstPressOrWhenItsAnimationEnds) {
  // Held in a Ref because the toast destroys itself, here at a press and below when its time is
  // up.
  engine::Ref<ItemObtained> first =
      engine::Instantiate("ItemObtained", &canvas->transform())->GetComponent<ItemObtained>();
  first->Setup(nullptr, "+3");
  f.app.Step();
  EXPECT_TRUE(f.Shows("+3"));
  f.app.TapAt({100, 100});
  EXPECT_FALSE(first);
  engine::Ref<ItemObtained> second =
      engine::Instantiate("ItemObtained", &canvas->transform())->GetComponent<ItemObtained>();
  second->Setup(nullptr, "+50");
  // One second in, the toast must still be there. After 2.5 more, 3.5 in total, it must be gone,
  // so its animation may last anywhere between the two.
  f.app.RunFor(1);
  EXPECT_TRUE(second);
  f.app.RunFor(2.5f);
  EXPECT_FALSE(second);
}

}  // namespace
