/*
 * Builds a small asset folder on disk, points the asset service at it, and checks lookup by
 * address, counting by label, and loading both at once and asynchronously. The service's root is
 * shared static state, so the test sets it to VORNA_ASSETS_DIR before deleting its own tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;

TEST(Assets, AddressesLabelsAndLoadsFromTheFolderLayout) {
  vtest::TestApp app;
  fs::path root = fs::path(app.dataDir()) / "assets";  // removed with the app
  fs::create_directories(root / "levels" / "extra");
  std::ofstream(root / "levels" / "level1.json") << "{\"a\":1}";
  std::ofstream(root / "levels" / "extra" / "level2.json") << "{}";
  std::ofstream(root / "readme.txt") << "hi";
  fs::create_directories(root / "sprites");
  fs::create_directories(root / "audio");
  std::ofstream(root / "sprites" / "undo.png") << "png";
  std::ofstream(root / "audio" / "undo.wav") << "wav";
  platform::Assets::Init(root.string());

  EXPECT_TRUE(platform::Assets::Exists("level1"));
  EXPECT_TRUE(platform::Assets::Exists("levels/level1"));
  // Labels come from folder names at each depth: level2.json lies in levels/extra and counts for
  // both, which gives 2 for "levels" and 1 for "extra".
  EXPECT_EQ(platform::Assets::CountWithLabel("levels"), 2);
  EXPECT_EQ(platform::Assets::CountWithLabel("extra"), 1);
  EXPECT_EQ(platform::Assets::LoadText("level1"), "{\"a\":1}");
  // One address may name a file of each kind.
  auto icon = platform::Assets::PathOf("undo", platform::AssetKind::Sprite);
  auto clip = platform::Assets::PathOf("undo", platform::AssetKind::Audio);
  ASSERT_TRUE(icon && clip);
  EXPECT_NE(*icon, *clip);
  // "undo" names a png and a wav but no text file, so a text load finds nothing although the
  // address is in use.
  EXPECT_FALSE(platform::Assets::LoadText("undo"));

  int calls = 0;
  bool ok = true;
  std::string text;
  auto load = platform::Assets::LoadTextAsync("level1", [&](const platform::TextAssetLoad& l) {
    ++calls;
    text = l.text;
  });
  auto missing = platform::Assets::LoadTextAsync("nothing-here", [&](const platform::TextAssetLoad& l) {
    ++calls;
    ok = l.succeeded;
  });
  EXPECT_FALSE(load->isDone());  // completes on a later frame
  app.RunFrames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(text, "{\"a\":1}");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->succeeded);
  platform::Assets::Init(VORNA_ASSETS_DIR);
  fs::remove_all(root);
}
