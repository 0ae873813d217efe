// The small screen behaviours as a player meets them: a button pressed and released, the hearts
// counter, a hidden panel opened by quick taps, item icons, dialog titles, fading and spinning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/services/AudioManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"
#include "tests/tween/TweenFixture.h"
#include "tween/flyby/TweenServices.h"
#include "tween/grant/SpriteHolder.h"
#include "tween/ui/BtnWiggle.h"
#include "tween/ui/ButtonAnimation.h"
#include "tween/ui/DelayImageActivation.h"
#include "tween/ui/HeartUpdater.h"
#include "tween/ui/ImageFade.h"
#include "tween/ui/MultiTap.h"
#include "tween/ui/PopupDialog.h"
#include "tween/ui/RandomizePositionsInCircle.h"
#include "tween/ui/Rotate.h"
#include "tween/ui/SetTextWithKeywords.h"
#include "tween/ui/Spinner.h"

using namespace game;
using engine::Vector3;
using tweentest::Element;

namespace {

// A canvas filling the headless screen, with a button at its centre.
struct ButtonScreen {
  // Members are built in the order written, so the app exists before the canvas and the canvas
  // before the button that takes it as parent.
  vtest::TestApp app;
  engine::GameObject* canvas = engine::CreateObject("Canvas");
  Element button{"Button", canvas};
  ButtonScreen() {
    canvas->AddComponent<engine::Canvas>();
    button.t().SetSizeDelta({300, 120});
    button.obj->AddComponent<engine::Image>();
  }
  // Worked out anew for each event, since a pressed button has moved by the time it is released.
  engine::Vector2 Centre() { return engine::RectTransformUtility::WorldCenter(button.t()).xy(); }
  // The event is only queued, and the step that follows delivers it. A press or a release
  // therefore also uses up one frame.
  void Press() {
    engine::EventSystem::current()->QueuePointer(engine::PointerAction::Down, Centre());
    app.Step();
  }
  void Release() {
    engine::EventSystem::current()->QueuePointer(engine::PointerAction::Up, Centre());
    app.Step();
  }
};

}  // namespace

TEST(ButtonAnimation, ThePressedButtonSinksWithAClickAndRisesOnRelease) {
  ButtonScreen s;
  auto* sounds = engine::CreateObject("Audio")->AddComponent<AudioManager>();
  sounds->audioSoundNames = {"buttonClick"};
  sounds->poolCount = 1;
  s.button.t().SetLocalPosition({0, 10, 0});
  // Switched on before Wake, so the button records its resting place at y = 10. The next test
  // shows what happens when it is switched on later.
  auto* press = s.button.Add<ButtonAnimation>([](ButtonAnimation& b) { b.animateOn = true; });
  s.button.Wake();
  s.app.RunFrames(2);
  // Sounds are compared with this count, so anything played before the press does not matter.
  const int firstSound = sounds->audioCount;
  s.Press();  // resting at 10: down to 5 over 0.1 s
  EXPECT_EQ(sounds->audioCount, firstSound + 1);
  EXPECT_EQ(sounds->playingAudio.size(), 1u);
  // Six frames are the 0.1 s the press takes from a height of 10.
  s.app.RunFrames(6);
  EXPECT_NEAR(s.button.t().localPosition().y, 5, 1e-3);
  s.Release();  // at 5: back up over 0.05 s
  s.app.RunFrames(3);
  EXPECT_NEAR(s.button.t().localPosition().y, 10, 1e-3);
  // No tween may be left running once the button is back at rest.
  EXPECT_EQ(engine::Tweens::Count(), 0);

  // Without the animation it only clicks; without the sound it only moves.
  press->ToggleAnimation(false);
  s.Press();
  s.Release();
  EXPECT_FLOAT_EQ(s.button.t().localPosition().y, 10);
  // Press and release together add one sound, so the click belongs to the press alone.
  EXPECT_EQ(sounds->audioCount, firstSound + 2);
  press->ToggleAnimation(true);
  press->ToggleSound(false);
  s.Press();
  EXPECT_EQ(sounds->audioCount, firstSound + 2);
}

// Away from the limits, a press takes y / 100 seconds and a release (10 - y) / 100. At 40 the
// press takes 0.4 s, while the release would come to -0.3 s and gets kMinMoveSeconds instead.
TEST(ButtonAnimation, PressAndReleaseTimesNeverRunOut) {
  // The formulas give no time at a height of 0 or below (press) and from 10 up (release).
  const struct {
    float y, press, release;
  } cases[] = {{10, 0.1f, ButtonAnimation::kMinMoveSeconds},
               {5, 0.05f, 0.05f},
               {0, ButtonAnimation::kMinMoveSeconds, 0.1f},
               {-30, ButtonAnimation::kMinMoveSeconds, 0.4f},
               {40, 0.4f, ButtonAnimation::kMinMoveSeconds}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ButtonAnimation::PressSeconds(c.y), c.press) << c.y;
    EXPECT_FLOAT_EQ(ButtonAnimation::ReleaseSeconds(c.y), c.release) << c.y;
  }
  // Switched on after creation it never recorded a rest position, so it sinks about the origin.
  ButtonScreen s;
  s.button.t().SetLocalPosition({40, 0, 0});
  auto* press = s.button.Add<ButtonAnimation>([](ButtonAnimation& b) { b.soundOn = false; });
  s.button.Wake();
  press->ToggleAnimation(true);
  s.Press();
  s.app.RunFrames(6);
  // The x of 40 is lost as well: the whole position is set from the unrecorded rest at the origin,
  // 5 units down.
  tweentest::ExpectVec(s.button.t().localPosition(), {0, -5, 0});
}

TEST(HeartUpdater, ShowsTheHeartsAndTheRefillTimeUntilFull) {
  vtest::TestApp app;
  platform::Prefs::SetInt("NumHearts", 4);
  // The countdown runs 1800 s from the stored time. After one frame slightly less than 30 minutes
  // is left, and whole seconds are shown, hence 29:59.
  platform::Prefs::SetInt("NextHeartDuration", 1800);
  PlayerPrefsExtension::SetDateTime("NextHeartTime", engine::Clock::UtcNow());
  Element counter("Hearts");
  Element timer("Timer", counter.obj);
  // Hidden to begin with, so the check after Wake proves that the counter itself turns the holder
  // on.
  timer.obj->SetActive(false);
  auto* count = counter.obj->AddComponent<engine::Text>();
  auto* left = timer.obj->AddComponent<engine::Text>();
  counter.Add<HeartUpdater>([&](HeartUpdater& h) {
    h.targettedText = count;
    h.lifeTimerText = left;
    h.heartTimerHolder = timer.obj;
  });
  counter.Wake();
  EXPECT_EQ(count->text(), "4");
  EXPECT_TRUE(timer.obj->activeSelf());
  app.RunFrames(1);
  EXPECT_EQ(left->text(), "29:59");
  app.RunFor(65);
  // A little over 65 s have passed, which leaves just under 1735 s: 1734 whole seconds, or 28:54.
  EXPECT_EQ(left->text(), "28:54");

  // Refilled: the economy (here the stored values) tells the counter.
  auto* hearts = dynamic_cast<StoredHearts*>(&TweenServices::Hearts());
  // Stops the test here if another hearts service is installed, since the pointer is used right
  // below.
  ASSERT_NE(hearts, nullptr);
  platform::Prefs::SetInt("NumHearts", 5);
  // Writing the stored value does not update the counter; this call tells the listeners.
  hearts->Changed();
  EXPECT_EQ(count->text(), "5");
  EXPECT_EQ(left->text(), "FULL");
  // Two more seconds show that the running countdown does not write over FULL.
  app.RunFor(2);
  EXPECT_EQ(left->text(), "FULL");
  EXPECT_TRUE(timer.obj->activeSelf());  // the holder is never hidden here

  // Off screen it no longer listens.
  counter.obj->SetActive(false);
  platform::Prefs::SetInt("NumHearts", 2);
  hearts->Changed();
  // The old 5 stays while the counter is inactive. Being enabled again makes it read the stored
  // value afresh, so the 2 appears without another call to Changed.
  EXPECT_EQ(count->text(), "5");
  counter.obj->SetActive(true);
  EXPECT_EQ(count->text(), "2");
}

TEST(MultiTap, QuickTapsOpenTheHiddenPanelAndASlowOneStartsAgain) {
  ButtonScreen s;
  Element panel("DeveloperPanel");
  auto* taps = s.button.Add<MultiTap>([](MultiTap& m) { m.tapCount = 3; });
  taps->tapEvent.AddListener([&] { panel.obj->SetActive(true); });
  s.button.Wake();
  // Takes the two frames of the tap off the wait, so that successive taps lie the given time
  // apart.
  auto tapAfter = [&](float seconds) {
    s.app.RunFor(seconds - 2 * vtest::TestApp::kFrame);  // a tap takes two frames
    s.app.Tap(s.button.obj);
  };
  tapAfter(0.3f);
  tapAfter(0.3f);
  EXPECT_EQ(taps->currentTapCount, 2);
  tapAfter(0.6f);  // too slow: counting again from 1
  EXPECT_EQ(taps->currentTapCount, 1);
  // Three taps have been made by now, but the slow one broke the run, so the panel stays closed.
  EXPECT_FALSE(panel.obj->activeSelf());
  tapAfter(0.3f);
  tapAfter(0.3f);
  // Counting from the slow tap these are the second and third, which fires the event and sets the
  // count back to 0.
  EXPECT_TRUE(panel.obj->activeSelf());
  EXPECT_EQ(taps->currentTapCount, 0);
}

TEST(SpriteHolder, EachItemShowsItsIconAndTheRestTheCoin) {
  vtest::TestApp app;
  Element e("Icons");
  auto* icons = e.Add<SpriteHolder>();
  // Each icon is an object of its own, so comparing pointers tells exactly which one was returned.
  auto make = [] { return std::make_shared<engine::Sprite>(); };
  icons->xraySprite = make();
  icons->spaceSprite = make();
  icons->helpingHandSprite = make();
  icons->shieldSprite = make();
  icons->undoSprite = make();
  icons->changeLetterSprite = make();
  icons->tripleWordSprite = make();
  icons->smashSprite = make();
  icons->coinSprite = make();
  // The last three items have no icon of their own and fall back to the coin.
  const std::pair<ItemIDs, std::shared_ptr<engine::Sprite>> cases[] = {
      {ItemIDs::LookAhead, icons->xraySprite},
      {ItemIDs::FirstClass, icons->spaceSprite},
      {ItemIDs::Revaved, icons->helpingHandSprite},
      {ItemIDs::ZodezazShield, icons->shieldSprite},
      {ItemIDs::Undo, icons->undoSprite},
      {ItemIDs::WildCard, icons->changeLetterSprite},
      {ItemIDs::TripleWord, icons->tripleWordSprite},
      {ItemIDs::Fan, icons->smashSprite},
      {ItemIDs::Hammer, icons->coinSprite},
      {ItemIDs::Coins, icons->coinSprite},
      {ItemIDs::Hearts, icons->coinSprite},
  };
  auto* shown = e.obj->AddComponent<engine::Image>();
  for (const auto& [id, sprite] : cases) {
    shown->SetSprite(icons->GetSprite(id));
    EXPECT_EQ(shown->sprite(), sprite) << static_cast<int>(id);
  }
}

TEST(PopupDialog, TheTitleIsAlwaysInCapitals) {
  vtest::TestApp app;
  Element dialog("Dialog");
  Element title("Title", dialog.obj);
  auto* text = title.obj->AddComponent<engine::Text>();
  auto* header = title.Add<PopupHeader>([&](PopupHeader& h) { h.Text = text; });
  auto* popup = dialog.Add<PopupDialog>([&](PopupDialog& d) { d.header = header; });
  title.Wake();
  dialog.Wake();
  // Only ASCII letters are raised: the é keeps its form, and digits, signs and an empty title pass
  // through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"Out of Hearts!", "OUT OF HEARTS!"}, {"WANT MORE?", "WANT MORE?"}, {"café 2x", "CAFé 2X"}, {"", ""}};
  for (const auto& [given, shown] : cases) {
    popup->SetHeader(given);
    EXPECT_EQ(text->text(), shown);
  }
}

TEST(SetTextWithKeywords, FillsTheLevelsKeywordsEachTimeItShows) {
  vtest::TestApp app;
  Element goal("Goal");
  auto* text = goal.obj->AddComponent<engine::Text>();
  goal.Add<SetTextWithKeywords>([&](SetTextWithKeywords& k) {
    k.Text = "Score {score} points";
    k.TextField = text;
  });
  // With no replacer installed the template is shown as it is, keyword included.
  goal.Wake();
  EXPECT_EQ(text->text(), "Score {score} points");  // nothing to fill it from yet
  TweenServices::SetTextKeywordReplacer([](const std::string& t) {
    std::string out = t;
    // The 7 is the length of "{score}". The replacer relies on the keyword being present, as
    // replace throws when find returns npos.
    out.replace(out.find("{score}"), 7, "1500");
    return out;
  });
  // The text is filled in when the object is enabled, so it has to go off and on for the new
  // replacer to be used.
  goal.obj->SetActive(false);
  goal.obj->SetActive(true);
  EXPECT_EQ(text->text(), "Score 1500 points");
  // The replacer is held by TweenServices and not by this scene, so it is cleared to keep it out
  // of later tests.
  TweenServices::SetTextKeywordReplacer(nullptr);
}

TEST(ImageFade, FadesOutOverASecondThenHides) {
  vtest::TestApp app;
  Element banner("Banner");
  auto* image = banner.obj->AddComponent<engine::Image>();
  banner.Add<ImageFade>([&](ImageFade& f) { f.target = banner.obj; });
  Element stays("Stays");
  stays.obj->AddComponent<engine::Image>();
  auto* off = stays.Add<ImageFade>([&](ImageFade& f) {
    f.target = stays.obj;
    // With this set the image does not fade by itself; it stays until InstantOff is called.
    f.instantOff = true;
  });
  banner.Wake();
  stays.Wake();
  // One frame to get going and 30 frames of a fade lasting 60, so the image is half transparent.
  app.RunFrames(31);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-3);
  app.RunFrames(30);
  EXPECT_FALSE(banner.obj->activeSelf());
  EXPECT_TRUE(stays.obj->activeSelf());
  off->InstantOff();
  EXPECT_FALSE(stays.obj->activeSelf());
}

TEST(DelayImageActivation, TheImageAppearsAtTheEndOfTheFirstFrame) {
  vtest::TestApp app;
  Element e("Badge");
  auto* image = e.obj->AddComponent<engine::Image>();
  // Disabled beforehand, so that Wake leaving it off and the first frame turning it on can be told
  // apart.
  image->SetEnabled(false);
  e.Add<DelayImageActivation>([&](DelayImageActivation& d) { d.targetImage = image; });
  e.Wake();
  EXPECT_FALSE(image->enabled());
  app.RunFrames(1);
  EXPECT_TRUE(image->enabled());
}

TEST(BtnWiggle, SwingsTenTimesSettlesAndGoesAgainEveryFiveSeconds) {
  vtest::TestApp app;
  Element e("Button");
  e.Add<BtnWiggle>();
  e.Wake();
  EXPECT_FLOAT_EQ(e.angle(), -10);
  // A turn of -10 degrees about z has a quaternion z of sin(-5 degrees), about -0.087, so the far
  // end of the swing is about 9.913 and not 10.
  const float high = 10 + std::sin(-5 * engine::Mathf::Deg2Rad);  // 10 + the quaternion's z
  // Twelve frames are one swing of 0.2 s: the first goes to the high side, the next returns to
  // -10.
  app.RunFrames(12);
  EXPECT_NEAR(e.angle(), high, 1e-3);
  app.RunFrames(12);
  EXPECT_NEAR(e.angle(), -10, 1e-3);
  app.RunFrames(96 + 6);  // ten swings of 0.2 s, then 0.1 s back upright
  EXPECT_NEAR(e.angle(), 0, 1e-3);
  // 126 frames have run so far, and this makes 300, or 5 s from the start, when the next round
  // begins at -10.
  app.RunFrames(300 - 126);
  EXPECT_FLOAT_EQ(e.angle(), -10);
  // Shown again mid-swing: one swing runs, not two.
  app.RunFrames(5);
  e.obj->SetActive(false);
  e.obj->SetActive(true);
  // Hiding must end the old swing, or enabling would leave two tweens turning the same button.
  EXPECT_EQ(engine::Tweens::Count(), 1);
}

TEST(Spinner, TurnsAtItsSpeedAndRotateTurnsTheFaceAboutTheVertical) {
  vtest::TestApp app;
  Element spinner("Spinner");
  spinner.Add<Spinner>();
  Element coin("Coin");
  coin.t().SetLocalScale({2, 2, 1});
  coin.Add<Rotate>();
  spinner.Wake();
  coin.Wake();
  app.RunFrames(30);
  // Half a second at 200 degrees a second, in the negative direction.
  EXPECT_NEAR(spinner.angle(), -100, 1e-2);
  // The coin turns 100 degrees a second, so it stands at 50 degrees after half a second, and its
  // width shrinks with the cosine. Starting from a scale of 2 shows that its own scale is kept: 2
  // * cos(50 degrees) is about 1.29.
  EXPECT_NEAR(coin.sx(), 2 * std::cos(50 * engine::Mathf::Deg2Rad), 1e-3);
  // 54 frames in all are 0.9 s, which brings the coin to a quarter turn.
  app.RunFrames(24);  // 90 degrees: edge on
  EXPECT_NEAR(coin.sx(), 0, 1e-3);
}

TEST(RandomizePositionsInCircle, ScattersTheGroupAroundTheCentre) {
  vtest::TestApp app;
  Element holder("Coins");
  std::vector<engine::Transform*> coins;
  for (int i = 0; i < 40; ++i) coins.push_back(&engine::CreateObject("Coin", &holder.t())->transform());
  auto* scatter = holder.Add<RandomizePositionsInCircle>();
  holder.Wake();
  const struct {
    float radius;
    bool uniform;
    float within;
  } cases[] = {{5, false, 5}, {4, true, 2}, {0, false, 0}};
  // The uniform case reaches only half its radius: 4 gives at most 2. A radius of 0 puts the whole
  // group on the centre.
  for (const auto& c : cases) {
    scatter->Setup({10, 20, 0}, c.radius, c.uniform);
    // A fixed seed gives the same scatter on every run, so the limits below cannot fail by chance.
    engine::RandomStream random(7);
    scatter->Randomize(coins, random);
    float furthest = 0;
    for (auto* t : coins) furthest = std::max(furthest, Vector3::Distance(t->localPosition(), {10, 20, 0}));
    EXPECT_LE(furthest, c.within + 1e-4f) << c.radius;
    // Left out for radius 0, where the furthest distance is 0 and cannot be greater than half of
    // it.
    if (c.within > 0) {
      EXPECT_GT(furthest, c.within * 0.5f) << "spread, not heaped";
    }
  }
  // The same seed scatters the same way.
  engine::RandomStream a(3), b(3);
  scatter->Randomize(coins, a);
  const Vector3 first = coins[0]->localPosition();
  scatter->Randomize(coins, b);
  tweentest::ExpectVec(coins[0]->localPosition(), first, 0);
}
