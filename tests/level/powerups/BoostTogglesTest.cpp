// The header's boost toggles: the boosts the player took into the level lit, the others dim.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// What the header shows for one boost: "lit", "dim", or what is wrong with it.
std::string Shown(const GameSceneFixture& scene, const std::string& name) {
  const std::string at = "HeaderBar/" + name;
  if (!scene.Visible(at)) return "hidden";
  const auto* toggle = scene.Find(at)->GetComponent<engine::Toggle>();
  const auto* dim = scene.Find(at)->GetComponent<engine::Image>();
  const auto* lit = scene.Find(at + "/On")->GetComponent<engine::Image>();
  const bool dimShown = dim->enabled() && dim->color().a > 0;
  const bool litShown = lit->enabled() && lit->displayAlpha > 0 && toggle->isOn();
  if (litShown && !dimShown) return "lit";
  if (dimShown && !litShown) return "dim";
  return "both or neither";
}

TEST(BoostToggles, TheBoostsTakenIntoTheLevelLightUpInTheHeaderAndTheOthersStayDim) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  platform::Prefs::SetInt("NumCoins", 200);
  platform::Prefs::SetString("Items", "1=1;2=1;3=0");
  ASSERT_TRUE(scene.Play(24));
  for (const char* name : {"ScoreBonusToggle", "WordTipsToggle", "ShieldToggle"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Shown(scene, name), "dim") << "no boost was taken into the first try";
  }

  // Another try with the score bonus and the word tips chosen on the play dialog.
  scene.gm().DisplayPlayDialog();
  scene.app.RunFrames(3);
  scene.TapButton("PlayLevelDialog/Body/Boosts/ScoreBoost");
  scene.app.RunFrames(2);
  scene.TapButton("PlayLevelDialog/Body/Boosts/HelpingHandBoost");
  scene.app.RunFrames(2);
  const engine::ObjectId before = scene.gm().id();
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  ASSERT_TRUE(scene.app.RunUntil([&] { return !(scene.gm().id() == before) && scene.Ready(); }, 6.f));
  EXPECT_EQ(Shown(scene, "ScoreBonusToggle"), "lit");
  EXPECT_EQ(Shown(scene, "WordTipsToggle"), "lit");
  EXPECT_EQ(Shown(scene, "ShieldToggle"), "dim");
  // They only show: a tap changes nothing.
  scene.TapButton("HeaderBar/ShieldToggle");
  scene.app.RunFrames(2);
  EXPECT_EQ(Shown(scene, "ShieldToggle"), "dim");
  EXPECT_FALSE(scene.gm().zodezazShieldActive);
}

}  // namespace
}  // namespace game
