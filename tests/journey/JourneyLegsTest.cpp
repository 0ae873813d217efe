// More of the player's journey, each leg from its own boot by taps: the store from a level's coin
// counter and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/economy/MissionManager.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "engine/core/Clock.h"
#include "tests/journey/JourneyFixture.h"

namespace game {
namespace {

using testing_support::Journey;

// Objects of the store screen, under its own canvas.
engine::GameObject* InStore(const std::string& path) { return Journey::At(path, "Store", "StoreCanvas"); }
std::string StoreText(const std::string& path) {
  engine::GameObject* object = InStore(path);
  engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}
bool StoreShows(const std::string& path) {
  engine::GameObject* object = InStore(path);
  return object && object->activeInHierarchy();
}
void TapInStore(Journey& j, const std::string& path) {
  ASSERT_TRUE(StoreShows(path)) << path;
  j.app().Tap(InStore(path));
  j.app().RunFrames(2);
}

TEST(Journey, TheLevelsCoinCounterOpensTheStoreAndTheLevelGoesOnWithTheCoinsBought) {
  Journey j(Journey::Returning(12, 500));
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  j.app().RunFor(2.f);
  j.PlayFromHome(12);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(j.Shows("Level 12"));
  EXPECT_EQ(Journey::TextOf("PowerupBar/CoinCount/Value"), "500");
  const std::string faceUp = GameManager::instance->GetActiveCard()->CardLetters();

  // The counter in play leads to the store, laid over the level.
  j.Tap("PowerupBar/CoinCount");
  ASSERT_TRUE(j.app().RunUntil([] { return StoreShows("StoreDialog/Body/CloseButton"); }, 4.f));
  EXPECT_TRUE(j.app().HasLog("Store EntryPoint: gameBoard_coinCounter"));
  EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_EQ(StoreText("StoreDialog/Body/CoinBar/Pill/Value"), "500");
  EXPECT_EQ(StoreText("StoreDialog/Body/bundle6/Coins"), "1,100 COINS");

  // 1,100 coins bought: the price, the confirmation, the result and its OK.
  TapInStore(j, "StoreDialog/Body/bundle6/Buy");
  TapInStore(j, "ConfirmPurchase/Body/ConfirmButton");
  ASSERT_TRUE(StoreShows("PurchaseStatus"));
  EXPECT_EQ(StoreText("PurchaseStatus/Body/Message"), "Your coins have been added!");
  j.Heard();
  TapInStore(j, "PurchaseStatus/Body/OkButton");
  ASSERT_TRUE(
      j.app().RunUntil([] { return StoreText("StoreDialog/Body/CoinBar/Pill/Value") == "1,600"; }, 15.f));
  const std::vector<std::string> heard = j.Heard();
  EXPECT_TRUE(Journey::Has(heard, "CoinDrop"));
  j.app().RunFor(1.f);

  // Closed: the same level waits with the same card, and its counter shows the new balance.
  TapInStore(j, "StoreDialog/Body/CloseButton");
  ASSERT_TRUE(j.app().RunUntil([] { return engine::SceneManager::GetSceneByName("Store") == nullptr; }, 4.f));
  EXPECT_EQ(j.Scene(), "Game");
  EXPECT_TRUE(j.Shows("Level 12"));
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::BoardReady(); }, 4.f));
  EXPECT_EQ(GameManager::instance->GetActiveCard()->CardLetters(), faceUp);
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::TextOf("PowerupBar/CoinCount/Value") == "1,600"; }, 4.f))
      << Journey::TextOf("PowerupBar/CoinCount/Value");
  EXPECT_EQ(Journey::Coins(), 1600);
  j.Heard();
  j.PlayOneCard();
  EXPECT_TRUE(Journey::Has(j.Heard(), "placeCard")) << "the level takes cards again";
}

}  // namespace
}  // namespace game
