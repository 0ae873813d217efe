/*
 * Checks the loading of sprites, sounds, templates and the level count by text address. A request
 * returns at once and its callback runs on a later frame, so each test starts its loads, steps the
 * app a few frames and then looks at what the callbacks collected. A failed load still calls back,
 * with an empty asset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/economy/Items.h"
#include "app/services/ResourceHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "tests/support/TestApp.h"

using game::ResourceHelper;

TEST(ResourceHelper, LoadsCompleteOnALaterFrameOncePerCallEvenForTheSameAddress) {
  vtest::TestApp app;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  ResourceHelper::LoadSpriteData("undo", [&](std::shared_ptr<engine::Sprite> s) { sprites.push_back(s); });
  ResourceHelper::LoadSpriteData("undo", [&](std::shared_ptr<engine::Sprite> s) { sprites.push_back(s); });
  ResourceHelper::LoadSpriteData("heart");  // no callback: completes without effect
  EXPECT_TRUE(sprites.empty()) << "loads never call back within the call";
  app.RunFrames(3);
  ASSERT_EQ(sprites.size(), 2u);
  ASSERT_TRUE(sprites[0]);
  // Two requests for one address give two callbacks but one shared sprite, not two copies.
  EXPECT_EQ(sprites[0], sprites[1]);
  EXPECT_GT(sprites[0]->width, 0);

  // The "undo" sound shares its address with the "undo" picture: each load takes its own kind.
  std::shared_ptr<engine::AudioClip> clip;
  int calls = 0;
  ResourceHelper::GetAudioClip("undo", [&](std::shared_ptr<engine::AudioClip> c) {
    clip = c;
    ++calls;
  });
  app.RunFrames(3);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length, 0.f);
  EXPECT_EQ(clip->name, "undo");
}

TEST(ResourceHelper, EveryCatalogueItemHasASprite) {
  vtest::TestApp app;
  // A callback adds one only when its sprite is not null, so an item without a picture leaves the
  // sum short of the catalogue's size.
  int found = 0;
  for (const auto& item : game::Items::AllItems)
    ResourceHelper::LoadSpriteData(item.ImageName,
                                   [&](std::shared_ptr<engine::Sprite> s) { found += s ? 1 : 0; });
  app.RunFrames(2);
  EXPECT_EQ(found, static_cast<int>(game::Items::AllItems.size()));
}

TEST(ResourceHelper, FailedLoadsCallBackWithAnEmptyAssetAndALogLine) {
  vtest::TestApp app;
  int calls = 0;
  // Once a callback brings a real asset this stays true, so a single check at the end covers all
  // four failing loads.
  bool anyAsset = false;
  ResourceHelper::LoadSpriteData("noSuchSprite", [&](std::shared_ptr<engine::Sprite> s) {
    ++calls;
    anyAsset |= static_cast<bool>(s);
  });
  ResourceHelper::LoadSpriteData("buttonClick", [&](std::shared_ptr<engine::Sprite> s) {
    ++calls;  // a sound, not a picture
    anyAsset |= static_cast<bool>(s);
  });
  ResourceHelper::GetAudioClip("AppValues", [&](std::shared_ptr<engine::AudioClip> c) {
    ++calls;
    anyAsset |= static_cast<bool>(c);
  });
  ResourceHelper::GetTutorialStage("Tut999", [&](game::GameObjectTemplate t) {
    ++calls;
    anyAsset |= static_cast<bool>(t);
    // An empty template may still be instantiated; the result is null.
    EXPECT_EQ(t.Instantiate(), nullptr);
  });
  // Starts at -1 so that an answer of 0 can be told from a callback that never ran.
  int count = -1;
  ResourceHelper::GetLevelCount([&](int n) { count = n; });
  app.RunFrames(2);
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(anyAsset);
  EXPECT_EQ(count, 0) << "nothing ships under the label";
  EXPECT_TRUE(app.HasLog("no sprite at address \"noSuchSprite\""));
  EXPECT_TRUE(app.HasLog("no object template at address \"Tut999\""));
}

TEST(ResourceHelper, ATemplateLoadsByAddressAndBuildsUnderItsParent) {
  vtest::TestApp app;
  engine::Templates::Register("DCInstructions", [](engine::Transform* parent) {
    return engine::CreateObject("Instructions", parent);
  });
  auto* parent = engine::CreateObject("Canvas");
  engine::GameObject* built = nullptr;
  ResourceHelper::GetGameobject("DCInstructions", [&](game::GameObjectTemplate t) {
    // An assertion inside a lambda leaves only the lambda. After a failed load the test goes on
    // with a null pointer, which the check after the frames then catches.
    ASSERT_TRUE(t);
    built = t.Instantiate(&parent->transform());
  });
  app.RunFrames(2);
  ASSERT_NE(built, nullptr);
  // The parent given to Instantiate has to reach the registered factory, which creates the object
  // under it.
  EXPECT_EQ(built->parent(), parent);
}
