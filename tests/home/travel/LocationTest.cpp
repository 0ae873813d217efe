// The location's background and the postcard that announces a new location, and the travelogue
// of the journey's chapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "home/travel/TravelogueCards.h"
#include "level/game/LevelHandler.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

const std::string kBanner = "TravelArea/TravelHolder/TravelBar/Banner/PlaneText";

// The picture the home's background shows.
std::string Backdrop() {
  engine::GameObject* background = HomeFixture::At("Background");
  const engine::Image* image = background ? background->GetComponent<engine::Image>() : nullptr;
  return image && image->sprite() ? image->sprite()->name : "<none>";
}

HomeFixture::Player Shown(int level, const std::string& shown, bool won = false, bool migrated = true) {
  return {level, 500, 5, [shown, won, migrated] {
            if (!shown.empty()) platform::Prefs::SetString("displayedChanged", shown);
            if (migrated) platform::Prefs::SetInt("113Update", 1);
            platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", won ? 1 : 0);
          }};
}

TEST(Location, TheBackgroundFollowsTheLocationShownLast) {
  const struct {
    int level;
    const char* stored;
    bool migrated;
    const char* shows;
    const char* storedAfter;
  } cases[] = {
      {12, "Kyoto", true, "Paris", "Paris"},               // up to level 15 the level's own location
      {30, "Kyoto", true, "Kyoto", "Kyoto"},               // later, the one announced last
      {30, "DailyBg", true, "MachuPicchu", "DailyBg"},     // nothing loaded: the scene's own stays
      {30, "Kyoto", false, "MachuPicchu", "MachuPicchu"},  // once, for a save from before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.stored);
    HomeFixture home(Shown(c.level, c.stored, false, c.migrated));
    ASSERT_TRUE(home.ok);
    home.app().RunFrames(2);
    EXPECT_EQ(Backdrop(), c.shows);
    EXPECT_EQ(platform::Prefs::GetString("displayedChanged", ""), c.storedAfter);
    EXPECT_FALSE(HomeFixture::Visible("NewLocationPopup"));
  }
}

TEST(Location, ANewLocationIsAnnouncedOnceWithItsPostcard) {
  HomeFixture home(Shown(26, "Kyoto", true));
  ASSERT_TRUE(home.ok);
  vtest::TestApp& app = home.app();
  // Between Kyoto's last level and the announcement the home still shows Kyoto.
  app.RunFrames(1);
  EXPECT_EQ(Backdrop(), "Kyoto");
  EXPECT_EQ(HomeFixture::TextOf("LocationPlate/LocationName"), "Kyoto");
  // The chapter's reward comes first; its claim flies on to the postcard.
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::Visible("SuitcasePopup/TapOverlay"); }, 20.f));
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::Visible("NewLocationPopup"); }, 2.f));
  home.Tap("SuitcasePopup/TapOverlay");
  ASSERT_TRUE(app.RunUntil(
      [] { return !HomeFixture::Visible("SuitcasePopup") && !HomeFixture::Visible("AirplaneOverlay"); },
      8.f));
  EXPECT_EQ(Backdrop(), "MachuPicchu");
  EXPECT_EQ(HomeFixture::TextOf("LocationPlate/LocationName"), "Machu Picchu");
  EXPECT_EQ(platform::Prefs::GetString("displayedChanged", ""), "MachuPicchu");
  EXPECT_EQ(HomeFixture::TextOf("NewLocationPopup/Fact/Title"), "Machu Picchu");
  EXPECT_EQ(HomeFixture::TextOf("NewLocationPopup/Fact/SubTitle"), "Peru");
  EXPECT_EQ(home.home().OpenPopupCount(), 1);
  // The fact panel fades in; then the player goes on.
  engine::CanvasGroup* fact = HomeFixture::At("NewLocationPopup/Fact")->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(app.RunUntil([&] { return fact->alpha >= 1.f && fact->interactable; }, 2.f));
  home.Tap("NewLocationPopup/Fact/ContinueButton");
  ASSERT_TRUE(app.RunUntil([] { return !HomeFixture::Visible("NewLocationPopup"); }, 3.f));
  ASSERT_TRUE(app.RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 20.f));
  // The bar now shows the new chapter from its start.
  EXPECT_EQ(HomeFixture::TextOf(kBanner), "NEXT REWARD IN 5 Levels");

  // Back home later: the new location is simply there.
  ASSERT_TRUE(app.LoadScene("Home"));
  app.RunFor(2.f);
  EXPECT_EQ(Backdrop(), "MachuPicchu");
  EXPECT_FALSE(HomeFixture::Visible("NewLocationPopup"));
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
}

TEST(Travelogue, CardsFollowTheLocationsWithTheAheadOnesLocked) {
  const std::vector<TravelogueCards::Card> cards = TravelogueCards::For(LevelHandler::Locations(), 30);
  // Hawaii (the lowest) and the closing placeholder get no card: Paris is chapter 1.
  ASSERT_EQ(cards.size(), 9u);
  EXPECT_EQ(cards[0].chapter, 1);
  EXPECT_EQ(cards[0].name, "Paris");
  EXPECT_EQ(cards[0].levels, "Levels 4 - 15");
  EXPECT_EQ(cards[0].thumbnail, "qx_thumb_paris");
  EXPECT_FALSE(cards[0].current);
  EXPECT_TRUE(cards[2].current);  // Machu Picchu, 26 to 40
  EXPECT_FALSE(cards[2].locked);
  EXPECT_TRUE(cards[3].locked);
  EXPECT_EQ(cards[3].name, "Unlocks\nLevel\n41");
  EXPECT_EQ(cards.back().name, "Unlocks\nLevel\n131");
  // On a chapter's first level it is reached, not locked.
  EXPECT_TRUE(TravelogueCards::For(LevelHandler::Locations(), 41)[3].current);
  // A list without its closing placeholder: the last chapter is open-ended.
  std::vector<BackgroundImageData> open = {{1, "A"}, {4, "B"}, {10, "C"}};
  const std::vector<TravelogueCards::Card> last = TravelogueCards::For(open, 12);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].levels, "Levels 10+");
  EXPECT_TRUE(last[1].current);
}

TEST(Travelogue, OpensOnTheJourneyWithTheLockedChaptersGreyed) {
  HomeFixture home(Shown(30, "MachuPicchu"));
  ASSERT_TRUE(home.ok);
  EXPECT_FALSE(HomeFixture::Visible("TraveloguePopup"));
  home.Tap("TravelogueButton");
  ASSERT_TRUE(HomeFixture::Visible("TraveloguePopup"));
  const std::string content = "TraveloguePopup/Body/Scroll/Content/";
  engine::GameObject* list = HomeFixture::At(content.substr(0, content.size() - 1));
  ASSERT_EQ(list->transform().childCount(), 10);  // nine chapters and the coming-soon card
  engine::GameObject* machu = list->transform().GetChild(2)->gameObject();
  engine::GameObject* cape = list->transform().GetChild(3)->gameObject();
  auto text = [](engine::GameObject* card, const char* path) {
    engine::Transform* t = card->transform().Find(path);
    engine::Text* label = t ? t->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label && t->gameObject()->activeInHierarchy() ? label->text() : std::string("<hidden>");
  };
  EXPECT_EQ(text(machu, "Parts/ChapterBadge"), "Chapter 3");
  EXPECT_EQ(text(machu, "Parts/Name"), "Machu Picchu");
  EXPECT_EQ(text(machu, "Parts/Levels"), "Levels 26 - 40");
  EXPECT_EQ(text(machu, "Parts/Pin/Current"), "YOU ARE HERE");
  // Chapters behind the player are checked off; the one under way is not.
  EXPECT_TRUE(list->transform().GetChild(1)->Find("Parts/Reached")->gameObject()->activeInHierarchy());
  EXPECT_FALSE(machu->transform().Find("Parts/Reached")->gameObject()->activeInHierarchy());
  EXPECT_EQ(text(cape, "Parts/Name"), "Unlocks\nLevel\n41");
  EXPECT_EQ(text(cape, "Parts/Levels"), "<hidden>");
  EXPECT_EQ(text(cape, "Parts/SubTitle"), "<hidden>");
  EXPECT_EQ(text(cape, "Parts/Pin/Current"), "<hidden>");
  EXPECT_TRUE(cape->transform().Find("Parts/Lock")->gameObject()->activeInHierarchy());
  const engine::Image* locked =
      cape->transform().Find("Parts/Picture")->gameObject()->GetComponent<engine::Image>();
  const engine::Image* open =
      machu->transform().Find("Parts/Picture")->gameObject()->GetComponent<engine::Image>();
  EXPECT_LT(locked->color().r, 0.6f);
  EXPECT_EQ(open->color().r, 1.f);
  // Faded in a moment after it opens; the back button closes it, and it opens again.
  auto* group = HomeFixture::At("TraveloguePopup")->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(home.app().RunUntil([&] { return group->alpha == 1.f; }, 1.f));
  home.Tap("TraveloguePopup/Body/BackButton");
  EXPECT_FALSE(HomeFixture::Visible("TraveloguePopup"));
  home.Tap("TravelogueButton");
  EXPECT_TRUE(HomeFixture::Visible("TraveloguePopup"));
  EXPECT_TRUE(home.app().RunUntil([&] { return group->alpha == 1.f; }, 1.f));
}

// The list opens on the player's chapter without pulling its first card away from the top.
TEST(Travelogue, OpensWithTheListAgainstTheTopOfItsWindow) {
  for (const int level : {10, 30, 140}) {
    SCOPED_TRACE(level);
    HomeFixture home(Shown(level, ""));
    ASSERT_TRUE(home.ok);
    home.Tap("TravelogueButton");
    engine::GameObject* view = HomeFixture::At("TraveloguePopup/Body/Scroll");
    engine::GameObject* list = HomeFixture::At("TraveloguePopup/Body/Scroll/Content");
    ASSERT_TRUE(home.app().RunUntil(
        [&] { return HomeFixture::At("TraveloguePopup")->GetComponent<engine::CanvasGroup>()->alpha == 1.f; },
        1.f));
    const engine::Rect window = view->transform().worldRect(), cards = list->transform().worldRect();
    EXPECT_GE(cards.yMax(), window.yMax() - 0.5f) << "blank space above the first card";
    EXPECT_LE(cards.yMin(), window.yMin() + 0.5f) << "blank space below the last card";
    // The current chapter is in the window.
    for (int i = 0; i < list->transform().childCount(); ++i) {
      engine::Transform* mark = list->transform().GetChild(i)->Find("Parts/Pin/Current");
      if (!mark || !mark->gameObject()->activeInHierarchy()) continue;
      const engine::Rect card = list->transform().GetChild(i)->worldRect();
      EXPECT_GE(card.yMin(), window.yMin() - 0.5f);
      EXPECT_LE(card.yMax(), window.yMax() + 0.5f);
    }
  }
}

}  // namespace
}  // namespace game
