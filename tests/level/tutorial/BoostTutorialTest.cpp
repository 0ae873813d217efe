// The play dialog's boost slots: locked below their levels, and a one-time overlay at the level
// that introduces each boost, whose button gives that boost once and selects it.
#include <gtest/gtest.h>

#include "app/economy/PlayerManager.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "level/game/LevelEconomy.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/BoostTutorialOverlays.h"
#include "level/tutorial/UpgradeTutHelper.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

using Kit = UiKit;

// A play dialog with the three boost buttons, their locked pictures and the bonus button.
struct PlayDialog {
  vtest::TestApp app;
  engine::GameObject* dialog = nullptr;
  UpgradeTutHelper* helper = nullptr;
  // Clicks counted per button name. Looking up a name that was never clicked gives 0, so a missing
  // press fails a comparison with 1.
  std::map<std::string, int> pressed;
  engine::Button *score = nullptr, *shield = nullptr, *tip = nullptr, *info = nullptr;

  // The overlays are registered and the empty scene is loaded before any object is created. The
  // level is set here, so a test picks it once, while saved flags can still be written between
  // construction and Show().
  explicit PlayDialog(int level, const std::string& sceneName = "Game") {
    BoostTutorialOverlays::Register();
    engine::SceneManager::RegisterScene(sceneName, [](engine::Scene&) {});
    app.LoadScene(sceneName);
    LevelEconomy::Connect();
    LevelServices::SetCurrentLevel(level);
    engine::GameObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    dialog = Kit::Rect("PlayDialog", canvas, {540, 1000}, {900, 900});
    score = Button("ScoreBoost", 300);
    tip = Button("HelpingHand", 540);
    shield = Button("Shield", 780);
    info = Button("RevavedInfo", 540, 700);
    engine::GameObject* slots = Kit::Rect("Slots", dialog, {540, 1000}, {900, 200});
    // The helper is added and wired while its object is inactive, so its first activation comes in
    // Show(), when every field and any flag the test saved is already in place.
    slots->SetActive(false);  // the dialog is closed until shown
    helper = slots->AddComponent<UpgradeTutHelper>();
    // Stays true even when the scene is named "Calendar", so the calendar test differs from the
    // others by the scene name alone.
    helper->isGameScene = true;
    helper->scoreBoost = score;
    helper->helpingHand = tip;
    helper->zodezazShield = shield;
    helper->revavedInfoButton = info;
    helper->lockedScore = Locked("LockedScore", 300);
    helper->lockedHelpingHand = Locked("LockedHelpingHand", 540);
    helper->lockedZodezazShield = Locked("LockedShield", 780);
  }
  // The listener captures this, so a PlayDialog must stay where it was built: a copy or a move
  // would leave the buttons counting into the old object.
  engine::Button* Button(const std::string& name, float x, float y = 1000) {
    engine::Button* b = Kit::MakeButton(name, dialog, {x, y}, {200, 200}, Kit::ButtonKind::Secondary, name);
    b->onClick.AddListener([this, name] { ++pressed[name]; });
    return b;
  }
  // Starts hidden, so a picture that Locks() finds active was switched on after construction.
  engine::GameObject* Locked(const std::string& name, float x) {
    engine::GameObject* picture = Kit::Picture(name, dialog, {x, 1000}, {200, 200}, "lock")->gameObject();
    picture->SetActive(false);
    return picture;
  }
  // The dialog opens (again): the slots decide, and the overlays they asked for arrive.
  void Show() {
    // Switching off first makes every call a real activation, even when the slots are already
    // showing. On the first call it changes nothing.
    helper->gameObject()->SetActive(false);
    helper->gameObject()->SetActive(true);
    app.RunFrames(3);
  }
  // An overlay is found by its address as a path under the dialog. A destroyed object that the
  // lookup still returns counts as absent.
  engine::GameObject* Overlay(const std::string& address) const {
    engine::Transform* t = dialog->transform().Find(address);
    return t && t->gameObject()->IsAlive() ? t->gameObject() : nullptr;
  }
  // The result follows the order of this list, not the order of appearance, so an expected list
  // with several overlays must use the same order.
  std::vector<std::string> Overlays() const {
    std::vector<std::string> shown;
    for (const char* a : {"scoreBoostTut", "shieldBoostTut", "tipBoostTut", "revavedBonusTut"})
      if (Overlay(a)) shown.emplace_back(a);
    return shown;
  }
  // Which slots show their locked picture: score, tip, shield.
  std::string Locks() const {
    // A letter needs both halves of the swap: picture on and button off. A slot that changed only
    // one of them reads "-", the same as an open slot.
    std::string out;
    out += helper->lockedScore->activeSelf() && !score->gameObject()->activeSelf() ? "S" : "-";
    out += helper->lockedHelpingHand->activeSelf() && !tip->gameObject()->activeSelf() ? "T" : "-";
    out += helper->lockedZodezazShield->activeSelf() && !shield->gameObject()->activeSelf() ? "Z" : "-";
    return out;
  }
  // The assertion leaves only this function when the overlay is missing. The calling test carries
  // on, and its later checks then fail too.
  void Answer(const std::string& address) {
    engine::GameObject* overlay = Overlay(address);
    ASSERT_NE(overlay, nullptr) << address;
    app.Tap(overlay->transform().Find("Button")->gameObject());
    app.RunFrames(2);
  }
  int Owned(ItemIDs id) const { return PlayerManager::instance->GetItemCount(id); }
};

struct SlotCase {
  int level;
  // Saved under the key of the same name before the dialog is shown. At level 8, a 1 opens the
  // shield slot, turning "STZ" into "ST-".
  int zodezazUnlocked18;
  std::string locks;
  std::vector<std::string> overlays;
};

TEST(BoostTutorials, EachLevelLocksItsSlotsAndShowsItsOverlaysOnTheFirstShowing) {
  // The rows sit on both sides of each unlock: 8 and 9 for score, 17 and 18 for tip, 22 and 23 for
  // shield. Levels 17 and 22 expect no overlay, as an introduction belongs to its exact level.
  const std::vector<SlotCase> cases = {
      {8, 0, "STZ", {}},
      {8, 1, "ST-", {}},
      {9, 0, "-TZ", {"scoreBoostTut"}},
      {17, 0, "-TZ", {}},
      {18, 0, "--Z", {"tipBoostTut"}},
      {22, 0, "--Z", {}},
      {23, 0, "---", {"shieldBoostTut"}},
      {33, 0, "---", {"revavedBonusTut"}},
  };
  for (const SlotCase& c : cases) {
    PlayDialog d(c.level);
    platform::Prefs::SetInt("ZodezazUnlocked18", c.zodezazUnlocked18);
    d.Show();
    EXPECT_EQ(d.Locks(), c.locks) << "level " << c.level;
    EXPECT_EQ(d.Overlays(), c.overlays) << "level " << c.level;
  }
}

TEST(BoostTutorials, TheCalendarLocksEverySlotAndNeverShowsAnOverlay) {
  // Levels 9 and 23 would bring an overlay in the game scene, so their empty lists show that the
  // calendar holds it back.
  for (int level : {5, 9, 23, 40}) {
    PlayDialog d(level, "Calendar");
    d.Show();
    EXPECT_EQ(d.Locks(), level <= 8 ? "STZ" : level <= 17 ? "-TZ" : level <= 22 ? "--Z" : "---") << level;
    EXPECT_TRUE(d.Overlays().empty()) << level;
  }
}

TEST(BoostTutorials, AnOverlayGrantsAndSelectsItsBoostOnceAndIsNotShownAgain) {
  const struct {
    int level;
    std::string overlay, button, flag;
    ItemIDs item;
    std::string locksAfter;  // the introduced slot stays open; the later ones stay locked
  } cases[] = {{9, "scoreBoostTut", "ScoreBoost", "scoreBoostViewed", ItemIDs::FirstClass, "-TZ"},
               {18, "tipBoostTut", "HelpingHand", "tipBoostViewed", ItemIDs::Revaved, "--Z"},
               {23, "shieldBoostTut", "Shield", "shieldBoostViewed", ItemIDs::ZodezazShield, "---"}};
  for (const auto& c : cases) {
    PlayDialog d(c.level);
    d.Show();
    // Read after the overlay has appeared, so the difference of one comes from the tap and not
    // from showing the dialog.
    const int owned = d.Owned(c.item);
    d.Answer(c.overlay);
    EXPECT_EQ(d.Owned(c.item), owned + 1) << c.overlay;
    EXPECT_EQ(d.pressed[c.button], 1) << c.overlay;
    EXPECT_FALSE(d.Overlay(c.overlay)) << c.overlay;
    EXPECT_EQ(platform::Prefs::GetInt(c.flag.c_str(), 0), 1) << c.overlay;
    // Reopening checks that the saved flag keeps the overlay away and that the item count does not
    // rise a second time.
    d.Show();
    EXPECT_TRUE(d.Overlays().empty()) << c.overlay;
    EXPECT_EQ(d.Locks(), c.locksAfter) << c.overlay;
    EXPECT_EQ(d.Owned(c.item), owned + 1) << c.overlay;
  }
}

TEST(BoostTutorials, TheChosenBoostCannotBePressedAgain) {
  PlayDialog d(9);
  d.Show();
  d.Answer("scoreBoostTut");
  EXPECT_FALSE(d.score->interactable());
  // Answering the overlay already counted one press. A tap on the disabled button must leave it at
  // 1.
  d.app.Tap(d.score->gameObject());
  EXPECT_EQ(d.pressed["ScoreBoost"], 1);
}

TEST(BoostTutorials, ASeenShieldOverlayAtLevel23SelectsTheShieldWithoutAGrant) {
  PlayDialog d(23);
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  d.Show();
  // The overlay appears although its viewed flag is already 1. The flag decides the grant instead:
  // the count stays as it was, yet the shield is still pressed once.
  ASSERT_EQ(d.Overlays(), std::vector<std::string>{"shieldBoostTut"});
  const int owned = d.Owned(ItemIDs::ZodezazShield);
  d.Answer("shieldBoostTut");
  EXPECT_EQ(d.Owned(ItemIDs::ZodezazShield), owned);
  EXPECT_EQ(d.pressed["Shield"], 1);
  d.Show();
  EXPECT_TRUE(d.Overlays().empty());
}

TEST(BoostTutorials, AnEarlyUnlockedShieldIsGrantedOnceMoreAtLevel23AndSkipsTheBonusOverlay) {
  PlayDialog d(23);
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  platform::Prefs::SetInt("ZodezazUnlocked18", 1);
  d.Show();
  EXPECT_EQ(d.Overlays(), std::vector<std::string>{"shieldBoostTut"});
  // The default of 1 makes a missing key fail, so only a stored 0 passes. It is checked before the
  // answer, so showing the dialog is what clears the flag.
  EXPECT_EQ(platform::Prefs::GetInt("ZodezazUnlocked18", 1), 0);
  const int owned = d.Owned(ItemIDs::ZodezazShield);
  d.Answer("shieldBoostTut");
  EXPECT_EQ(d.Owned(ItemIDs::ZodezazShield), owned + 1);
}

TEST(BoostTutorials, TheBonusOverlayBobsItsHandAndPressesTheInfoButtonOnce) {
  PlayDialog d(33);
  d.Show();
  engine::GameObject* overlay = d.Overlay("revavedBonusTut");
  ASSERT_NE(overlay, nullptr);
  // The hand is found by its position among the overlay's children, so inserting a child ahead of
  // it makes this test watch another object.
  engine::Transform* hand = overlay->transform().GetChild(3);
  const float rest = hand->localPosition().y;
  d.app.RunFor(0.5f);
  const float moving = hand->localPosition().y;
  EXPECT_GT(moving, rest);
  EXPECT_LT(moving, 25.8f);
  d.Answer("revavedBonusTut");
  EXPECT_EQ(d.pressed["RevavedInfo"], 1);
  // Unlike a chosen boost, the info button stays usable after the overlay has pressed it.
  EXPECT_TRUE(d.info->interactable());
  EXPECT_EQ(platform::Prefs::GetInt("revavedBonusViewed", 0), 1);
  d.Show();
  EXPECT_TRUE(d.Overlays().empty());
}

TEST(BoostTutorials, TheGameScenesPlayDialogIntroducesTheBoostOfItsLevel) {
  testing_support::GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(9));
  // Starting level 9 does not bring the introduction by itself; it needs the play dialog to open.
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body/scoreBoostTut"));
  // The dialog opens as it does for the next level after a win.
  scene.gm().DisplayPlayDialog();
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("PlayLevelDialog/Body/scoreBoostTut"); }, 1.f));
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/scoreBoostTut/Card/Title"), "VOZER ODIZU");
  const int owned = PlayerManager::instance->GetItemCount(ItemIDs::FirstClass);
  scene.TapButton("PlayLevelDialog/Body/scoreBoostTut/Button");
  scene.app.RunFrames(2);
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body/scoreBoostTut"));
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::FirstClass), owned + 1);
  EXPECT_EQ(platform::Prefs::GetInt("scoreBoostViewed", 0), 1);
}

}  // namespace
}  // namespace game
