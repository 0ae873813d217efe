#include "board/words/Dictionary.h"

#include <gtest/gtest.h>

#include "tests/board/BoardFixtures.h"

namespace game {
namespace {

using testing_support::FixtureDictionary;

TEST(Dictionary, ExistenceIsTheExactQuotedMemberName) {
  const Dictionary& d = FixtureDictionary();
  const std::pair<const char*, bool> cases[] = {
      {"CAT", true},         {"CATS", true}, {"CARTS", true},
      {"QUIT", true},        {"AT", true},   {"COW", false},  // only inside a definition's text
      {"COG", false},         // inside a definition, with an escaped quote before the colon
      {"CA", false},          // a prefix of a member name
      {"cat", false},         // lower case has no list
      {"Cat", false},         // case-sensitive
      {"", false},            // an empty word exists nowhere
      {"CAT ", false},        // blanks are part of the word
      {"PospValue", false},   // a field name, but in the P list, which holds none
      {"Definition", false},  // the D list is empty
      {"PospUnits", false},
  };
  for (const auto& [word, exists] : cases) EXPECT_EQ(d.CheckIfWordExist(word), exists) << word;
  // A field name in its own letter's list is found by the raw-text test too.
  Dictionary withFieldNames;
  withFieldNames.SetList('P', R"({"PIT":{"PospUnits":[{"PospValue":"noun","Definition":"a hole"}]}})");
  EXPECT_TRUE(withFieldNames.CheckIfWordExist("PospValue"));
  EXPECT_TRUE(withFieldNames.CheckIfWordExist("PIT"));
  EXPECT_FALSE(withFieldNames.CheckIfWordExist("PITS"));
}

TEST(Dictionary, IndexAgreesWithTheRawScanOnEverySegment) {
  const char* tricky = R"({"AB":{},"A\"B":1,"":2,"A:B":"x","AC":"y": ,"AD" :3,"AE":"end"})";
  WordListIndex index{std::string(tricky)};
  for (const char* word :
       {"AB", "A\\", "A\\\"B", "", "A:B", "AC", "y", "AD", "AE", "end", "x", "A", "B\"", "1,"}) {
    EXPECT_EQ(index.Contains(word), index.ContainsByScan(word)) << word;
  }
}

TEST(Dictionary, AMissingListCountsAsNotFound) {
  Dictionary d;
  d.LoadAll([](const std::string& stem) -> std::optional<std::string> {
    if (stem == "CList") return std::nullopt;
    return std::string(R"({")") + stem[0] + "AT\":{}}";
  });
  EXPECT_FALSE(d.AllLoaded());
  EXPECT_FALSE(d.CheckIfWordExist("CAT"));
  EXPECT_FALSE(d.GetWordDefinitionSingle("CAT").has_value());
  EXPECT_TRUE(d.CheckIfWordExist("BAT"));
}

TEST(Dictionary, DefinitionsOfOwnSensesAndOfReferences) {
  const Dictionary& d = FixtureDictionary();
  EXPECT_EQ(d.GetWordDefinitionSingle("CAT").value(),
            "\n1. (<i>noun</i>) a small domesticated feline; not to be confused with a COW"
            "\n2. (<i>noun</i>) a spiteful woman"
            "\n3. (<i>verb</i>) to hoist an anchor, see \"COG\": a wheel");
  // A sense without its own part of speech keeps the one before.
  EXPECT_EQ(d.GetWordDefinitionSingle("CAST").value(), "\n1. (<i>verb</i>) throw forcefully");
  EXPECT_EQ(d.GetWordDefinitionSingle("CATS").value(),
            "plural of CAT\n\n1. (<i>noun</i>) a small domesticated feline; not to be confused with a COW"
            "\n2. (<i>noun</i>) a spiteful woman\n3. (<i>verb</i>) to hoist an anchor, see \"COG\": a wheel");
  // A register label shows the referenced word twice and the label in italics.
  EXPECT_EQ(d.GetWordDefinitionSingle("BATS").value(),
            "plural of BAT BAT <i>sport</i>\n\n1. (<i>noun</i>) a club used for hitting a ball\n2. "
            "(<i>noun</i>) a flying mammal");
  // References are followed one level only: the referenced entry's own reference is named, not read.
  EXPECT_EQ(d.GetWordDefinitionSingle("BATTY").value(), "see BATS\n\nplural of BAT\n");
  // A reference to a word with no list leaves the introduction alone.
  EXPECT_EQ(d.GetWordDefinitionSingle("SAT").value(), "past of ");
  EXPECT_EQ(d.GetWordDefinitionSingle("CARTS").value(), "");
  EXPECT_FALSE(d.GetWordDefinitionSingle("kip").has_value());
  EXPECT_TRUE(d.GetWordDefinitionSingle("cat") ==
              std::nullopt);  // the K-list rule: only the first letter is raised
  EXPECT_FALSE(d.GetWordDefinitionSingle("").has_value());
  EXPECT_FALSE(d.GetWordDefinitionSingle("COW").has_value());
}

TEST(Dictionary, PopupTexts) {
  const Dictionary& d = FixtureDictionary();
  PopupTexts own = ComposePopupTexts(d.GetWordDefinitionSingle("CAT"), "CAT", 25, true, false);
  EXPECT_EQ(own.word, "CAT");
  EXPECT_EQ(own.topLine, "");
  EXPECT_EQ(own.senses.substr(0, 3), "1. ");
  EXPECT_EQ(std::count(own.senses.begin(), own.senses.end(), '\n'), 2);

  PopupTexts ref = ComposePopupTexts(d.GetWordDefinitionSingle("BATS"), "BATS", 25, true, false);
  EXPECT_EQ(ref.topLine, "plural of BAT BAT <i>sport</i>");
  EXPECT_EQ(ref.senses, "1. (<i>noun</i>) a club used for hitting a ball\n2. (<i>noun</i>) a flying mammal");

  EXPECT_EQ(ComposePopupTexts(std::nullopt, "", 25, false, false).senses, "No definition found!");
  EXPECT_EQ(ComposePopupTexts(d.GetWordDefinitionSingle("kip"), "kip", 19, false, false).senses,
            "1. (<i>verb</i>) sleep\n2. (<i>noun</i>) sleep or slumber");
  EXPECT_EQ(ComposePopupTexts(std::nullopt, "kip", 19, true, false).senses, "No definition found!");
  PopupTexts banned = ComposePopupTexts(d.GetWordDefinitionSingle("CAT"), "CAT", 25, true, true);
  EXPECT_EQ(banned.topLine, "");
  EXPECT_EQ(banned.senses, "No definition found!");
}

TEST(Dictionary, ShippedListsHoldCapitalWordsInTheirOwnLetter) {
  Dictionary d;
  d.LoadAll(&Dictionary::ReadShippedList);
  ASSERT_TRUE(d.AllLoaded());
  for (const char* word : {"CAT", "QUIT", "ZOO", "SET", "WORD"})
    EXPECT_TRUE(d.CheckIfWordExist(word)) << word;
  EXPECT_FALSE(d.CheckIfWordExist("ZZZQX"));
  EXPECT_FALSE(d.CheckIfWordExist("cat"));
  EXPECT_TRUE(d.GetWordDefinitionSingle("CAT").has_value());
}

}  // namespace
}  // namespace game
