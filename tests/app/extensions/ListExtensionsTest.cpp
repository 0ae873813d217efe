#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/extensions/ListExtensions.h"
#include "app/extensions/ThreadSafeRandom.h"
#include "engine/core/Random.h"
#include "tests/support/TestApp.h"

using game::ListExtensions;

TEST(ListExtensions, ShuffleIsFairAndShuffleAllMovesEveryItem) {
  vtest::TestApp app;
  constexpr int kRuns = 4000;
  int shuffleSwaps = 0, shuffleAllSwaps = 0;
  int lastItemAt[3] = {};
  int stayed = 0;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> two{0, 1};
    ListExtensions::Shuffle(two);
    shuffleSwaps += two[0] == 1;
    std::vector<int> pair{0, 1};
    ListExtensions::ShuffleAll(pair);
    shuffleAllSwaps += pair[0] == 1;

    std::vector<int> three{0, 1, 2};
    ListExtensions::ShuffleAll(three);
    lastItemAt[std::find(three.begin(), three.end(), 2) - three.begin()]++;

    std::vector<int> five{0, 1, 2, 3, 4};
    ListExtensions::ShuffleAll(five);
    for (int k = 0; k < 5; ++k) stayed += five[static_cast<size_t>(k)] == k;
  }
  EXPECT_NEAR(shuffleSwaps, kRuns / 2, kRuns / 20);
  EXPECT_EQ(shuffleAllSwaps, kRuns);
  EXPECT_EQ(stayed, 0);
  // The item from the back never stays. The first step sends it just below the back for two
  // draws in three, and the last step swaps the front pair, so it ends in front two times in three.
  EXPECT_EQ(lastItemAt[2], 0);
  EXPECT_NEAR(lastItemAt[0], 2 * kRuns / 3, kRuns / 20);
  EXPECT_NEAR(lastItemAt[1], kRuns / 3, kRuns / 20);

  std::vector<std::string> none, one{"A"};
  ListExtensions::Shuffle(none);
  ListExtensions::ShuffleAll(one);
  EXPECT_EQ(one, std::vector<std::string>{"A"});
}

namespace {
std::vector<char> Deal() {
  std::vector<char> letters{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  ListExtensions::ShuffleAll(letters);
  ListExtensions::Shuffle(letters);
  return letters;
}
}  // namespace

TEST(ThreadSafeRandom, ShufflesForShowLeaveTheRulesStreamAsItWas) {
  vtest::TestApp app;
  engine::Random::SeedAll(99);
  const uint64_t expected = engine::Random::Rules().NextU64();
  engine::Random::SeedAll(99);
  for (int i = 0; i < 10; ++i) Deal();
  EXPECT_EQ(engine::Random::Rules().NextU64(), expected);
}

TEST(ThreadSafeRandom, EachThreadHasItsOwnGeneratorAndATestCanSeedIt) {
  vtest::TestApp app;
  game::ThreadSafeRandom::SeedThisThread(7);
  const auto first = Deal();
  const auto second = Deal();
  game::ThreadSafeRandom::SeedThisThread(7);
  EXPECT_EQ(Deal(), first);

  // A worker seeded alike deals alike, from a generator of its own: the main thread's goes on
  // where it was.
  std::vector<char> workerDeal;
  std::thread worker([&] {
    game::ThreadSafeRandom::SeedThisThread(7);
    workerDeal = Deal();
  });
  worker.join();
  EXPECT_EQ(workerDeal, first);
  EXPECT_EQ(Deal(), second);

  // Two threads that start at the same tick still differ: the thread's id is in the seed.
  uint64_t a = 0, b = 0;
  uint32_t idA = 0, idB = 0;
  std::thread ta([&] {
    a = game::ThreadSafeRandom::ThisThreadsRandom().NextU64();
    idA = game::ThreadSafeRandom::ThisThreadsId();
  });
  ta.join();
  std::thread tb([&] {
    b = game::ThreadSafeRandom::ThisThreadsRandom().NextU64();
    idB = game::ThreadSafeRandom::ThisThreadsId();
  });
  tb.join();
  EXPECT_NE(idA, idB);
  EXPECT_NE(a, b);
}

TEST(ListExtensions, SwapAndJoin) {
  vtest::TestApp app;
  std::vector<int> list{1, 2, 3};
  ListExtensions::SwapElements(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  ListExtensions::SwapElements(list, 1, 3);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(app.HasLog("SwapElements"));

  EXPECT_EQ(ListExtensions::AsSeparatedString(list, ','), "3,2,1");
  std::vector<std::string> words{"CAT", "DOG"};
  EXPECT_EQ(ListExtensions::AsSeparatedString(words, ';'), "CAT;DOG");
  EXPECT_EQ(ListExtensions::AsSeparatedString(std::vector<int>{}, ','), "");
  const std::vector<int>* missing = nullptr;
  EXPECT_EQ(ListExtensions::AsSeparatedString(missing, ','), "list is null");
}
