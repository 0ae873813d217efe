// The popup service as a player meets it: alerts, the notice, the input popup and the spinner
// over a scene, closed by real taps on their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/startup/ResumeSpinner.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

using Answer = PopupService::AlertAnswer;

// A scene with a full-screen button behind every popup, so a tap that gets through shows.
class PopupScreen {
 public:
  // Registers both scenes and enters "Lobby", so a test starts with its scene loaded. The scene
  // callback keeps a pointer to this object to count taps, so the object has to outlive every load
  // of "Lobby".
  explicit PopupScreen(bool withCamera = false) {
    engine::SceneManager::RegisterScene("Lobby", [this, withCamera](engine::Scene&) {
      if (withCamera) {
        engine::GameObject* camera = engine::CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
      }
      engine::GameObject* canvas = engine::CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      // The button is centred at (540, 960) and measures 1080 by 1920, so it reaches under the
      // corner points that the tests tap as well as under the popups.
      engine::Button* behind =
          UiKit::MakeButton("Behind", canvas, {540, 960}, {1080, 1920}, UiKit::ButtonKind::Secondary, "");
      behind->onClick.AddListener([this] { ++behindTaps; });
    });
    // This scene has a canvas and nothing else, so a popup found after moving here cannot come
    // from the scene's own setup.
    engine::SceneManager::RegisterScene(
        "Elsewhere", [](engine::Scene&) { engine::CreateObject("Canvas")->AddComponent<engine::Canvas>(); });
    EXPECT_TRUE(app.LoadScene("Lobby"));
  }

  // The popups on screen, oldest first.
  std::vector<PopupCode*> Popups() const {
    // The search goes down from every root of the active scene, so it finds popups at the root and
    // popups parented to the camera. Objects that are no longer alive but still hang in the tree
    // are left out.
    std::vector<PopupCode*> out;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      for (PopupCode* popup : root->GetComponentsInChildren<PopupCode>())
        if (popup->gameObject()->IsAlive()) out.push_back(popup);
    return out;
  }
  // The newest popup is the last one found. The result is null when none is up, which the tests
  // check before they read its fields.
  PopupCode* Top() const {
    const std::vector<PopupCode*> popups = Popups();
    return popups.empty() ? nullptr : popups.back();
  }
  static std::string Shown(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.get();
    return t && t->gameObject()->activeInHierarchy() ? t->text() : std::string("<none>");
  }
  // The captions of the buttons the player sees, left to right.
  static std::vector<std::string> Captions(const PopupCode* popup) {
    // Each caption is paired with its button's x position, so that sorting the pairs puts the
    // captions in screen order whatever the order in the hierarchy.
    std::vector<std::pair<float, std::string>> found;
    for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
      if (!button->gameObject()->IsAlive()) continue;
      // This lookup relies on each popup button having a child named "Text" that carries the
      // caption.
      const auto* caption = button->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
      found.emplace_back(engine::RectTransformUtility::WorldCenter(button->transform()).x, caption->text());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& [x, caption] : found) out.push_back(caption);
    return out;
  }
  // Lets the popup settle, as a player's eye would, then taps its button with that caption.
  void TapButton(PopupCode* popup, const std::string& caption) {
    app.RunFor(0.3f);
    for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
      const auto* text = button->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
      if (text->text() == caption) {
        app.Tap(button->gameObject());
        // The tap can run a handler that closes the popup, so the loop ends here and does not
        // touch the remaining button pointers.
        return;
      }
    }
    // This failure does not stop the test: the caller goes on and its later checks fail too, but
    // the missing caption is named here first.
    ADD_FAILURE() << "no button " << caption;
  }

  // As a member, the app exists before the constructor body runs, which needs it to load the first
  // scene.
  vtest::TestApp app;
  int behindTaps = 0;
};

TEST(PopupService, AnAlertOfTitleAndMessageHasOneOkButtonThatClosesIt) {
  PopupScreen screen;
  EXPECT_EQ(PopupService::ShowPopup("Bon voyage", "Your bags are packed."), Answer::Showing);
  EXPECT_TRUE(PopupService::popupShowing());
  // One frame passes before the popup is looked up, while popupShowing() above already answers
  // true within the frame of the call.
  screen.app.Step();
  PopupCode* popup = screen.Top();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(PopupScreen::Shown(popup->titleText), "Bon voyage");
  EXPECT_EQ(PopupScreen::Shown(popup->messageText), "Your bags are packed.");
  EXPECT_EQ(PopupScreen::Captions(popup), std::vector<std::string>{"OK"});
  // An alert has no input field; the popup from GetInput uses the same PopupCode type with this
  // field filled.
  EXPECT_EQ(popup->inputField, nullptr);
  // The dialog is modal: a tap beside it never reaches the scene.
  screen.app.RunFor(0.3f);
  screen.app.TapAt({60, 1860});
  EXPECT_EQ(screen.behindTaps, 0);
  screen.TapButton(popup, "OK");
  screen.app.Step();
  EXPECT_TRUE(screen.Popups().empty());
  EXPECT_FALSE(PopupService::popupShowing());
  // The same point as before now reaches the button behind, which proves that the earlier tap was
  // stopped by the dialog and did not simply miss.
  screen.app.TapAt({60, 1860});
  EXPECT_EQ(screen.behindTaps, 1);
}

// The reported index is the label's position in the call, not the button's place on screen. With
// "Keep", "" and "Drop", the tap on "Drop" hits the second visible button and reports 2.
TEST(PopupService, EachShownButtonReportsItsOwnIndexAndEmptyLabelsLoseTheirButton) {
  struct Case {
    std::vector<std::string> labels;
    std::vector<std::string> shown;
    std::string tapped;
    int index;
  };
  const std::vector<Case> cases = {
      {{"OK", "", ""}, {"OK"}, "OK", 0},
      {{"Play", "Later", ""}, {"Play", "Later"}, "Later", 1},
      {{"Coins", "Video", "Quit"}, {"Coins", "Video", "Quit"}, "Quit", 2},
      {{"Coins", "Video", "Quit"}, {"Coins", "Video", "Quit"}, "Coins", 0},
      // A gap in the labels keeps the indexes of the buttons that stay.
      {{"Keep", "", "Drop"}, {"Keep", "Drop"}, "Drop", 2},
  };
  for (const Case& c : cases) {
    // A new screen for each case keeps the popup and the taps of one case out of the next.
    PopupScreen screen;
    std::vector<int> clicks;
    PopupService::ShowPopup("Pick one", "Which way?", c.labels[0], c.labels[1], c.labels[2],
                            [&](int index) { clicks.push_back(index); });
    screen.app.Step();
    PopupCode* popup = screen.Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupScreen::Captions(popup), c.shown) << c.tapped;
    screen.TapButton(popup, c.tapped);
    // Comparing the whole list also catches a handler that runs twice or not at all.
    EXPECT_EQ(clicks, std::vector<int>{c.index}) << c.tapped;
    screen.app.Step();
    EXPECT_TRUE(screen.Popups().empty()) << c.tapped;
  }
}

TEST(PopupService, AnAlertWithoutLabelsHasNoButtonAndClosesOnlyByKillPopup) {
  PopupScreen screen;
  bool called = false;
  PopupService::ShowPopup("Stand by", "Working on it", "", "", "", [&](int) { called = true; });
  // A full second passes with the alert still up, which shows that it does not time out as a
  // notice does.
  screen.app.RunFor(1.f);
  ASSERT_NE(screen.Top(), nullptr);
  EXPECT_TRUE(PopupScreen::Captions(screen.Top()).empty());
  PopupService::KillPopup(false);
  screen.app.Step();
  EXPECT_TRUE(screen.Popups().empty());
  EXPECT_FALSE(PopupService::popupShowing());
  // Closing through KillPopup is not an answer, so the handler stays uncalled.
  EXPECT_FALSE(called);
}

// Two alerts asked for in one frame: each keeps its own handler and closes by its own button.
TEST(PopupService, TwoAlertsInOneFrameShowInTurnAndNeverCrossTheirHandlers) {
  PopupScreen screen;
  std::vector<std::string> calls;
  EXPECT_EQ(PopupService::ShowPopup("First", "one", "A",
                                    [&](int i) { calls.push_back("first " + std::to_string(i)); }),
            Answer::Showing);
  EXPECT_EQ(PopupService::ShowPopup("Second", "two", "B", "C",
                                    [&](int i) { calls.push_back("second " + std::to_string(i)); }),
            Answer::Queued);
  // A queued alert gets no object in the scene until its turn, hence the single popup after this
  // frame.
  screen.app.Step();
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "First");
  screen.TapButton(screen.Top(), "A");
  EXPECT_EQ(calls, std::vector<std::string>{"first 0"});
  // The second alert appears by the next frame after the first one's tap, without another call to
  // the service.
  screen.app.Step();
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "Second");
  EXPECT_EQ(PopupScreen::Captions(screen.Top()), (std::vector<std::string>{"B", "C"}));
  screen.TapButton(screen.Top(), "C");
  EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "second 1"}));
  screen.app.Step();
  EXPECT_TRUE(screen.Popups().empty());
}

TEST(PopupService, AHandlerThatOpensTheNextAlertSeesItShown) {
  PopupScreen screen;
  // Starts as Refused, so a handler that never runs cannot pass for one whose alert was shown.
  Answer second = Answer::Refused;
  PopupService::ShowPopup("Sure?", "Spend 100 coins?", "Yes", "No", [&](int index) {
    if (index == 0) second = PopupService::ShowPopup("Done", "Enjoy the trip.");
  });
  screen.app.Step();
  screen.TapButton(screen.Top(), "Yes");
  // The answer is Showing, not Queued: by the time an alert's handler runs, that alert no longer
  // holds the place. The input popup behaves differently and is still up during its handler.
  EXPECT_EQ(second, Answer::Showing);
  screen.app.Step();
  ASSERT_NE(screen.Top(), nullptr);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "Done");
}

// One alert is on screen and kMaxQueuedAlerts wait behind it, so the loop makes kMaxQueuedAlerts +
// 1 calls that are accepted. The next call is turned away at once and its handler is dropped with
// it.
TEST(PopupService, PastTheWaitingLimitAnAlertIsRefusedWithALogLineAndTheRestShowInOrder) {
  PopupScreen screen;
  std::vector<int> shownInOrder;
  for (int i = 0; i <= PopupService::kMaxQueuedAlerts; ++i) {
    const Answer answer =
        PopupService::ShowPopup("Alert " + std::to_string(i), "", [&, i](int) { shownInOrder.push_back(i); });
    EXPECT_EQ(answer, i == 0 ? Answer::Showing : Answer::Queued) << i;
  }
  bool refusedCalled = false;
  EXPECT_EQ(PopupService::ShowPopup("One too many", "", [&](int) { refusedCalled = true; }), Answer::Refused);
  EXPECT_TRUE(screen.app.HasLog("Popups - refused the alert One too many"));
  // Each pass closes one alert and lets the following one appear, so the queue has to empty in the
  // order of asking.
  for (int i = 0; i <= PopupService::kMaxQueuedAlerts; ++i) {
    screen.app.Step();
    ASSERT_EQ(screen.Popups().size(), 1u) << i;
    EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "Alert " + std::to_string(i));
    screen.TapButton(screen.Top(), "OK");
  }
  screen.app.RunFrames(2);
  EXPECT_TRUE(screen.Popups().empty());
  // The count is checked apart from the order, because a list that lost some entries would still
  // be sorted.
  EXPECT_EQ(shownInOrder.size(), static_cast<std::size_t>(PopupService::kMaxQueuedAlerts + 1));
  EXPECT_TRUE(std::is_sorted(shownInOrder.begin(), shownInOrder.end()));
  EXPECT_FALSE(refusedCalled);
}

TEST(PopupService, TheNoticeClosesItselfAfterItsTimeAndAnAlertAskedMeanwhileFollows) {
  PopupScreen screen;
  // The Ref turns false once the object is gone, so it can be tested safely after the notice has
  // closed, where a plain pointer could not.
  engine::Ref<engine::GameObject> notice(PopupService::ShowPopupWithTimeout("Please wait a moment.", 13));
  ASSERT_TRUE(notice);
  screen.app.Step();
  PopupCode* popup = screen.Top();
  ASSERT_NE(popup, nullptr);
  // A notice puts its text in the title and leaves the message hidden.
  EXPECT_EQ(PopupScreen::Shown(popup->titleText), "Please wait a moment.");
  EXPECT_EQ(PopupScreen::Shown(popup->messageText), "<none>");
  EXPECT_TRUE(PopupScreen::Captions(popup).empty());
  EXPECT_EQ(PopupService::ShowPopup("Later", "after the notice"), Answer::Queued);
  // One frame and 12.8 seconds stay just short of the 13 asked for; the 0.3 seconds that follow go
  // past it. Together they pin the closing time from both sides.
  screen.app.RunFor(12.8f);
  EXPECT_TRUE(notice);
  EXPECT_EQ(screen.Popups().size(), 1u);
  screen.app.RunFor(0.3f);
  EXPECT_FALSE(notice);
  // The waiting alert needs no tap to come up: the notice's own end frees the place.
  screen.app.RunFrames(2);
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "Later");
}

TEST(PopupService, KillPopupClosesTheNoticeBeforeItsTime) {
  PopupScreen screen;
  engine::Ref<engine::GameObject> notice(PopupService::ShowPopupWithTimeout("Hold on", 13));
  screen.app.RunFor(2.f);
  PopupService::KillPopup(false);
  // Checked with no frame in between: KillPopup takes effect within the call, both for the object
  // and for popupShowing().
  EXPECT_FALSE(notice);
  EXPECT_FALSE(PopupService::popupShowing());
  screen.app.Step();
  EXPECT_TRUE(screen.Popups().empty());
}

// The handler records three things while it runs: the text, whether the popup still counts as
// showing, and the answer to an alert requested from inside. They are compared after the tap, when
// the handler has returned.
TEST(PopupService, TheInputPopupHandsTheTypedTextOverWhileItIsStillUp) {
  PopupScreen screen;
  std::string typed;
  bool upDuringHandler = false;
  Answer fromHandler = Answer::Refused;
  PopupCode* popup = PopupService::GetInput("Test level", "Which level id?", [&](const std::string& text) {
    typed = text;
    upDuringHandler = PopupService::popupShowing();
    fromHandler = PopupService::ShowPopup("Loading", "Level " + text);
  });
  ASSERT_NE(popup, nullptr);
  // The test screen takes whole numbers only.
  popup->inputField->contentType = engine::InputField::ContentType::IntegerNumber;
  screen.app.RunFor(0.3f);
  EXPECT_EQ(PopupScreen::Shown(popup->titleText), "Test level");
  EXPECT_EQ(PopupScreen::Shown(popup->messageText), "Which level id?");
  EXPECT_EQ(PopupScreen::Captions(popup), std::vector<std::string>{"OK"});
  // The field has to be tapped before text is queued, so that the typed characters go to it.
  screen.app.Tap(popup->inputField->gameObject());
  engine::Input::QueueText("12a7");
  screen.app.Step();
  // The integer content type filters while typing: the letter in "12a7" is dropped and the digits
  // around it join up as "127".
  EXPECT_EQ(popup->inputField->text(), "127");
  screen.TapButton(popup, "OK");
  EXPECT_EQ(typed, "127");
  EXPECT_TRUE(upDuringHandler);
  // Asked for while the input popup was up, the alert waits and follows it.
  EXPECT_EQ(fromHandler, Answer::Queued);
  screen.app.RunFrames(2);
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->messageText), "Level 127");
}

// The spinner takes the place of a popup: it counts as showing, blocks taps and makes alerts wait,
// and it stays until KillPopup is called.
TEST(PopupService, TheSpinnerCoversTheScreenAndTurnsUntilKillPopup) {
  PopupScreen screen;
  engine::Ref<engine::GameObject> spinner(PopupService::ShowLoadingSpinner());
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(PopupService::popupShowing());
  auto* overlay = spinner->GetComponent<ResumeSpinner>();
  ASSERT_NE(overlay, nullptr);
  // The background lets a little of the scene through at 0.875 alpha, while the spinner image is
  // fully opaque.
  EXPECT_FLOAT_EQ(overlay->bgImgage->color().a, 0.875f);
  EXPECT_FLOAT_EQ(overlay->spinnerImage->color().a, 1.f);
  screen.app.RunFor(0.25f);
  const float quarter = overlay->spinnerImage->transform().localEulerZ();
  // Only the fact of turning is checked, not its speed or direction.
  EXPECT_NE(quarter, 0.f);
  // This point lies away from the screen's centre, so the tap shows that the background blocks
  // input, not just the spinner image.
  screen.app.TapAt({540, 300});
  EXPECT_EQ(screen.behindTaps, 0);
  // An alert asked for meanwhile waits behind the spinner.
  EXPECT_EQ(PopupService::ShowPopup("Ad ready", "Watch it now?"), Answer::Queued);
  PopupService::KillPopup(false);
  EXPECT_FALSE(spinner);
  screen.app.RunFrames(2);
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "Ad ready");
}

TEST(PopupService, PopupsSitUnderTheMainCameraOrAtTheSceneRootWithoutOne) {
  for (const bool camera : {true, false}) {
    PopupScreen screen(camera);
    PopupService::ShowPopup("Where", "am I?");
    screen.app.Step();
    PopupCode* alert = screen.Top();
    ASSERT_NE(alert, nullptr) << camera;
    engine::GameObject* parent = alert->gameObject()->parent();
    EXPECT_EQ(parent ? parent->name : std::string("<root>"), camera ? "Main Camera" : "<root>");
    // Unlike alerts, the notice, the spinner and the input popup are not queued: each appears at
    // once over the alert that is already up. The parent must be the same for all of them.
    for (engine::GameObject* popup :
         {PopupService::ShowPopupWithTimeout("Notice", 5), PopupService::ShowLoadingSpinner(),
          PopupService::GetInput("Input", "", nullptr)->gameObject()}) {
      ASSERT_NE(popup, nullptr) << camera;
      EXPECT_EQ(popup->parent() ? popup->parent()->name : std::string("<root>"),
                camera ? "Main Camera" : "<root>");
    }
    // Half a second is well short of the notice's 5, so all four popups are still up and each
    // needs its own KillPopup call.
    screen.app.RunFor(0.5f);
    // The newest is closed first.
    for (int i = 0; i < 4; ++i) PopupService::KillPopup(false);
    EXPECT_FALSE(PopupService::popupShowing());
  }
}

// The queue belongs to the service and not to the scene. Loading "Elsewhere" removes the spinner
// along with its scene, which frees the place, and the alert asked for in "Lobby" comes up there.
TEST(PopupService, APopupGoesWithItsSceneAndAWaitingAlertShowsInTheNextOne) {
  PopupScreen screen;
  PopupService::ShowLoadingSpinner();
  EXPECT_EQ(PopupService::ShowPopup("There", "after the trip"), Answer::Queued);
  screen.app.Step();
  ASSERT_TRUE(screen.app.LoadScene("Elsewhere"));
  screen.app.RunFrames(2);
  ASSERT_EQ(screen.Popups().size(), 1u);
  EXPECT_EQ(PopupScreen::Shown(screen.Top()->titleText), "There");
  screen.TapButton(screen.Top(), "OK");
  screen.app.Step();
  EXPECT_FALSE(PopupService::popupShowing());
  // Showing, not Queued, proves that the lost spinner left nothing behind that would hold up later
  // alerts.
  EXPECT_EQ(PopupService::ShowPopup("Again", "a fresh one"), Answer::Showing);
}

}  // namespace
}  // namespace game
