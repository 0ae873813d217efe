/*
 * Checks a tile that shows a letter and a running count, wired by hand to two text components. The
 * count may fall below zero, and its text follows each adjustment.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/cards/RemainingLetter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

TEST(RemainingLetter, ShowsItsLetterAndTheCountAsItChanges) {
  vtest::TestApp app;
  engine::GameObject* object = engine::CreateObject("RemainingLetter", nullptr);
  auto* tile = object->AddComponent<RemainingLetter>();
  tile->letterText = engine::CreateObject("Letter", &object->transform())->AddComponent<engine::Text>();
  tile->countText = engine::CreateObject("Count", &object->transform())->AddComponent<engine::Text>();
  EXPECT_EQ(tile->GetLetter(), "");
  tile->SetupRemaining("QU");
  EXPECT_EQ(tile->GetLetter(), "QU");
  EXPECT_EQ(tile->countText->text(), "0");
  struct Step {
    int32_t by;
    const char* shown;
  };
  // The steps build on each other: 0 - 1 = -1, then -1 + 3 = 2. Adding the largest int to 2 would
  // overflow, so the count stays at that maximum, and one more changes nothing.
  for (const Step s : {Step{-1, "-1"}, Step{3, "2"}, Step{std::numeric_limits<int32_t>::max(), "2147483647"},
                       Step{1, "2147483647"}}) {
    tile->AdjustLetterCount(s.by);
    EXPECT_EQ(tile->countText->text(), s.shown) << s.by;
  }
}

}  // namespace
}  // namespace game
