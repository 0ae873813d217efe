/*
 * Checks the deck builder over many seeds, then its override path, its repair pass, the extra
 * cards given on a continue and the shuffle beneath them. Seeded generators make a failure
 * repeatable by its seed, and a scripted one fixes the exact swaps. The builder hands its deck
 * over through a success callback, which therefore has to be set before a deck is requested.
 */
#include "board/cards/DeckBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "app/extensions/ListExtensions.h"

namespace game {
namespace {

std::vector<Card> Build(DeckBuilder& builder, int size, bool exclude, int doubles = 0, int triples = 0) {
  std::vector<Card> result;
  // The callback writes into a local, so it has to run before InitializeDeck returns. Each call
  // installs a new callback, which lets one builder be used for several builds.
  builder.SetSuccessCallback([&](std::vector<Card> deck) { result = std::move(deck); });
  builder.InitializeDeck(size, exclude, doubles, triples);
  return result;
}

std::map<std::string, int> Counts(const std::vector<Card>& deck) {
  std::map<std::string, int> counts;
  for (const Card& card : deck) ++counts[card.CardLetters()];
  return counts;
}

// The repaired order: no equal neighbours, no four vowels, no five consonants.
void ExpectRepaired(const DeckBuilder& b, const std::vector<Card>& deck) {
  int vowels = 0;
  int consonants = 0;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    const std::string& l = deck[i].CardLetters();
    if (i > 0) {
      EXPECT_NE(l, deck[i - 1].CardLetters()) << "equal neighbours at " << i;
    }
    vowels = b.IsVowel(l) ? vowels + 1 : 0;
    consonants = b.IsConsonant(l) ? consonants + 1 : 0;
    EXPECT_LT(vowels, 4) << "four vowels ending at " << i;
    EXPECT_LT(consonants, 5) << "five consonants ending at " << i;
    // Two-letter cards such as QU must also fall in one of the two classes, otherwise they would
    // silently break a run.
    EXPECT_TRUE(b.IsVowel(l) || b.IsConsonant(l)) << l;
    EXPECT_NE(l, "Q");
  }
}

TEST(DeckBuilder, SizesAndShapeHoldOverManySeeds) {
  // The cases sit on both sides of two limits: a request for 10 is raised to 30 cards, and the
  // large-deck rules begin at 45 but not at 44.
  struct Case {
    int asked;
    bool exclude;
    int dealt;
    bool large;
  };
  const Case cases[] = {{44, false, 44, false}, {45, false, 45, true}, {10, false, 30, false},
                        {30, true, 30, false},  {44, true, 44, false}, {45, true, 45, true},
                        {60, false, 60, true},  {80, true, 80, true}};
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
      SeededRandom random(seed);
      DeckBuilder builder(random);
      const std::vector<Card> deck = Build(builder, c.asked, c.exclude, 3, 2);
      SCOPED_TRACE(testing::Message() << "size " << c.asked << " seed " << seed);
      ASSERT_EQ(static_cast<int>(deck.size()), c.dealt);
      ExpectRepaired(builder, deck);
      std::map<std::string, int> counts = Counts(deck);
      if (c.exclude) {
        // Uses count() because operator[] would insert the missing key while looking it up.
        for (const char* two : {"ER", "TH", "ED", "SH"}) EXPECT_EQ(counts.count(two), 0u) << two;
      }
      if (c.large) {
        EXPECT_EQ(counts["QU"], 1);
        for (const char* once : {"J", "X", "Z"}) EXPECT_EQ(counts[once], 1) << once;
        // A large deck holds each letter of the alphabet at least once except Q, which comes only
        // as the QU card.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
          if (letter != 'Q') {
            EXPECT_GE(counts[std::string(1, letter)], 1) << letter;
          }
        }
      } else {
        for (const std::string& once : builder.noDupes) EXPECT_LE(counts[once], 1) << once;
      }
      const auto qu =
          std::find_if(deck.begin(), deck.end(), [](const Card& k) { return k.CardLetters() == "QU"; });
      if (qu != deck.end()) {
        // The division rounds down: with 45 cards the limit is 22, so QU may sit at index 0 to 21.
        EXPECT_LT(qu - deck.begin(), c.dealt / 2) << "QU outside the first half";
      }
      int doubles = 0;
      int triples = 0;
      for (const Card& card : deck) {
        // Adds the comparison's result as 0 or 1. A card has one letter multiplier, so the 3
        // doubles and 2 triples asked for must land on five different cards.
        doubles += card.LetterMultiplier() == 2;
        triples += card.LetterMultiplier() == 3;
        EXPECT_EQ(card.WordMultiplier(), 1);
      }
      EXPECT_EQ(doubles, 3);
      EXPECT_EQ(triples, 2);
    }
  }
}

TEST(DeckBuilder, SameSeedDealsTheSameDeck) {
  // Two generators with one seed are needed, because a shared one would already have advanced when
  // the second deck is built.
  SeededRandom a(7);
  SeededRandom b(7);
  DeckBuilder first(a);
  DeckBuilder second(b);
  EXPECT_EQ(Build(first, 52, false, 2, 1), Build(second, 52, false, 2, 1));
}

TEST(DeckBuilder, MoreMultipliersThanCardsAreClampedNotHung) {
  SeededRandom random(3);
  DeckBuilder builder(random);
  // Asks for 50 multipliers on 30 cards. Doubles are served first and get all 25, which leaves 30
  // - 25 = 5 cards for the triples.
  const std::vector<Card> deck = Build(builder, 30, false, 25, 25);
  ASSERT_EQ(deck.size(), 30u);
  int doubles = 0;
  int triples = 0;
  for (const Card& card : deck) {
    doubles += card.LetterMultiplier() == 2;
    triples += card.LetterMultiplier() == 3;
  }
  EXPECT_EQ(doubles, 25);
  EXPECT_EQ(triples, 5);
  // A negative count must not upset the build either, and for two maximum ints even their sum
  // would not fit an int.
  EXPECT_EQ(Build(builder, 30, false, -4, 100).size(), 30u);
  const int most = std::numeric_limits<int>::max();
  EXPECT_EQ(Build(builder, 30, false, most, most).size(), 30u);
}

TEST(DeckBuilder, OverrideDealsExactlyItsCards) {
  DeckBuilder builder;
  // Starts with a card that is not in the override, so a callback that does not run shows up as a
  // wrong size.
  std::vector<Card> result{Card("X", 1, 1)};
  builder.SetSuccessCallback([&](std::vector<Card> deck) { result = std::move(deck); });
  // Override strings are taken as they are: a bare Q, lower case, unknown signs and a second C all
  // stay, in the given order and without multipliers.
  builder.ConvertOverrideStringListToCards({"C", "A", "T", "Q", "qu", "?!", "C"});
  ASSERT_EQ(result.size(), 7u);
  const char* expected[] = {"C", "A", "T", "Q", "qu", "?!", "C"};
  for (std::size_t i = 0; i < result.size(); ++i) EXPECT_EQ(result[i], Card(expected[i], 1, 1));
  // The seven cards from before are still in result, so finding it empty proves the callback also
  // runs for an empty list.
  builder.ConvertOverrideStringListToCards({});
  EXPECT_TRUE(result.empty());
}

TEST(DeckBuilder, RepairPassBumpsAndReportsInvalid) {
  // ValidityPass repairs the list in place and returns false when it met a violation, even if its
  // swap cured it. A true result therefore means that the pass found the order already valid.
  DeckBuilder builder;
  // Equal neighbours at the last position swap with the first card.
  std::vector<std::string> tail{"B", "A", "E", "E"};
  EXPECT_FALSE(builder.ValidityPass(tail));
  EXPECT_EQ(tail, (std::vector<std::string>{"E", "A", "E", "B"}));
  std::vector<std::string> fourVowels{"B", "A", "E", "I", "O", "T"};
  // O at index 4 is the fourth vowel in a row, so it changes places with the T after it.
  EXPECT_FALSE(builder.ValidityPass(fourVowels));
  EXPECT_EQ(fourVowels, (std::vector<std::string>{"B", "A", "E", "I", "T", "O"}));
  // Stays just inside the limits with four consonants in a row (T, S, T, R) and then three vowels
  // (E, A, I).
  std::vector<std::string> fine{"C", "A", "T", "S", "T", "R", "E", "A", "I", "N"};
  EXPECT_TRUE(builder.ValidityPass(fine));
}

TEST(DeckBuilder, ExtraCardsFollowTheirPools) {
  // The 22 letters that extra cards may show; J, Q, X and Z are not among them.
  const std::string pool = "ABCDEFGHIKLMNOPRSTUVWY";
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SeededRandom random(seed);
    const std::vector<Card> five = DeckBuilder::GenerateExtraCards(5, random);
    ASSERT_EQ(five.size(), 5u);
    std::set<std::string> letters;
    int doubles = 0;
    for (const Card& card : five) {
      letters.insert(card.CardLetters());
      doubles += card.LetterMultiplier() == 2;
      EXPECT_NE(pool.find(card.CardLetters()), std::string::npos);
    }
    EXPECT_EQ(letters.size(), 5u);
    EXPECT_EQ(doubles, 1);
    // Counts how many of the distinct letters belong to the given group. Five cards must cover
    // each of the three groups below at least once.
    auto countOf = [&](const std::string& from) {
      return std::count_if(letters.begin(), letters.end(),
                           [&](const std::string& l) { return from.find(l) != std::string::npos; });
    };
    EXPECT_GE(countOf("STN"), 1);
    EXPECT_GE(countOf("AEOI"), 1);
    EXPECT_GE(countOf("LDR"), 1);

    // 22 is the size of the pool, so this is the largest request that can be met without repeating
    // a letter.
    const std::vector<Card> all = DeckBuilder::GenerateExtraCards(22, random);
    std::set<std::string> allLetters;
    for (const Card& card : all) allLetters.insert(card.CardLetters());
    EXPECT_EQ(allLetters.size(), 22u);

    EXPECT_EQ(DeckBuilder::GenerateExtraCards(40, random).size(), 40u);
  }
}

// Zero and negative counts give an empty list, and anything above 40 is cut to 40.
TEST(DeckBuilder, ExtraCardCountsOutsideTheGeneratorsRangeNeverCrash) {
  SeededRandom random(11);
  EXPECT_TRUE(DeckBuilder::GenerateExtraCards(0, random).empty());
  EXPECT_TRUE(DeckBuilder::GenerateExtraCards(-7, random).empty());
  EXPECT_EQ(DeckBuilder::GenerateExtraCards(1, random).size(), 1u);
  EXPECT_EQ(DeckBuilder::GenerateExtraCards(2, random).size(), 2u);
  EXPECT_EQ(DeckBuilder::GenerateExtraCards(41, random).size(), 40u);
  EXPECT_EQ(DeckBuilder::GenerateExtraCards(1000, random).size(), 40u);
}

// Scripted draws pin the shuffle's own form.
class ScriptedRandom final : public IRandom {
 public:
  explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
  // Ignores the upper bound, so a script must hold draws that fit the list. Once the script runs
  // out it returns min.
  int Range(int min, int) override { return next_ < draws_.size() ? draws_[next_++] : min; }

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
};

TEST(ShuffleAll, SwapsWithTheSecondLastWhenTheDrawIsTheLast) {
  std::vector<int> list{0, 1, 2, 3};
  ScriptedRandom random({3, 0, 1});  // m=4: r=3 -> swap 3,2; m=3: r=0 -> swap 2,0; m=2: r=1 -> swap 1,0
  ListExtensions::ShuffleAll(list, random);
  // The list goes 0,1,2,3 to 0,1,3,2 to 3,1,0,2 to 1,3,0,2. A draw equal to the last index of the
  // current range moves that item one place down instead of leaving it.
  EXPECT_EQ(list, (std::vector<int>{1, 3, 0, 2}));
  std::vector<int> one{5};
  ListExtensions::ShuffleAll(one, random);
  EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
}  // namespace game
