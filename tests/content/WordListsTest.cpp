// The shipped dictionary: 26 lists, the banned words and the fan's words.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentFiles.h"

namespace {

using content::json;

// The raw text is kept beside the parsed value because parsing sorts an object's members and folds
// repeated names into one. Tests about order, spelling or duplicates have to read the text.
struct WordList {
  char letter = 'A';
  std::string text;
  json parsed;
};

// The lists are loaded once for the whole suite and shared through lists_. The tests only read
// them, so they can run in any order.
class WordListsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    lists_ = new std::vector<WordList>();
    // Pushes one element per letter even when a file is missing or isn't JSON, which keeps index 0
    // for A up to 25 for Z. Entry relies on that.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      WordList list;
      list.letter = letter;
      list.text = content::ReadAsset(std::string("words/") + letter + "List.json");
      list.parsed = content::ParseJson(list.text);
      lists_->push_back(std::move(list));
    }
  }
  static void TearDownTestSuite() {
    delete lists_;
    lists_ = nullptr;
  }

  // Finds a word in the list of its first letter, or returns null. The pointer leads into lists_
  // and is good until TearDownTestSuite.
  static const json* Entry(const std::string& word) {
    // Also turns down the empty string, so word[0] is a letter from A to Z and the index stays
    // within the 26 lists: "CAT" gives 2.
    if (!content::IsCapitalWord(word)) return nullptr;
    const auto& list = (*lists_)[static_cast<size_t>(word[0] - 'A')].parsed;
    if (!list.is_object()) return nullptr;
    const auto it = list.find(word);
    return it == list.end() ? nullptr : &*it;
  }

  // Accepts null, so the result of Entry can be passed straight in.
  static bool HasOwnSenses(const json* entry) {
    return entry && entry->contains("PospUnits") && (*entry)["PospUnits"].is_array() &&
           !(*entry)["PospUnits"].empty();
  }

  static std::vector<WordList>* lists_;
};

std::vector<WordList>* WordListsTest::lists_ = nullptr;

// Walks a list's tokens and notes senses whose part of speech is missing or
// comes after the definition (the reader takes the part of speech it last met).
class SenseOrderCheck : public nlohmann::json_sax<json> {
 public:
  // Counts objects, not mistakes: one with several faults adds 1.
  int badSenses = 0;

  // Returning true from a handler tells the parser to carry on; plain values don't matter to this
  // check.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    // Every object gets a frame of its own, the outer list and the word entries included, so the
    // keys of one sense never mix with those of its neighbour or parent.
    frames_.push_back({});
    return true;
  }
  bool key(string_t& name) override {
    // A key is reported only inside an open object, so there is a frame to look at.
    auto& frame = frames_.back();
    if (name == "PospValue") {
      // A part of speech after the definition marks the object bad, even though both are present.
      if (frame.definition) frame.bad = true;
      frame.posp = true;
    } else if (name == "Definition") {
      if (!frame.posp) frame.bad = true;
      frame.definition = true;
    }
    return true;
  }
  bool end_object() override {
    // Judged when the object closes. An object with neither key stays good, which lets the list
    // and its entries pass.
    if (frames_.back().bad) ++badSenses;
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Stops the parse and makes sax_parse return false, which the test asserts on.
    return false;
  }

 private:
  struct Frame {
    bool posp = false;
    bool definition = false;
    bool bad = false;
  };
  std::vector<Frame> frames_;
};

// Every `"WORD":` in the raw text with WORD in capitals, as the existence test would see it.
std::map<std::string, int> RawMemberNames(const std::string& text) {
  std::map<std::string, int> found;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty text.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '"') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] >= 'A' && text[j] <= 'Z') ++j;
    // At least one capital, then a quote and a colon with no gap. In "CAT":{ with i at 0, j stops
    // at 4, text[5] is the colon and the name is the 3 characters from 1. A field like "RefWord"
    // stops at its first small letter and isn't counted.
    if (j > i + 1 && j + 1 < text.size() && text[j] == '"' && text[j + 1] == ':') {
      ++found[text.substr(i + 1, j - i - 1)];
    }
  }
  return found;
}

TEST_F(WordListsTest, EveryListParsesWithCapitalWordsOfItsLetter) {
  size_t total = 0;
  for (const auto& list : *lists_) {
    SCOPED_TRACE(std::string(1, list.letter) + "List.json");
    ASSERT_FALSE(list.text.empty()) << "missing or empty";
    ASSERT_TRUE(list.parsed.is_object()) << "not a JSON object";
    EXPECT_FALSE(list.parsed.empty());
    for (const auto& [word, entry] : list.parsed.items()) {
      EXPECT_TRUE(content::IsCapitalWord(word)) << word;
      EXPECT_EQ(word[0], list.letter) << word;
      EXPECT_TRUE(entry.is_object()) << word;
    }
    total += list.parsed.size();
  }
  // A floor for all 26 lists together, so a list cut short but still valid JSON can be noticed.
  EXPECT_GE(total, 60000u);
}

TEST_F(WordListsTest, EntriesCarrySensesOrAReferenceToABaseWithSenses) {
  static const std::set<std::string> kParts = {"noun", "verb", "adjective", "adverb"};
  static const std::set<std::string> kFields = {"SuperEntryId", "HwWord",   "PospUnits",       "RefWordIntro",
                                                "RefWord",      "XRhwText", "LbRegisterString"};
  for (const auto& list : *lists_) {
    SCOPED_TRACE(std::string(1, list.letter) + "List.json");
    ASSERT_TRUE(list.parsed.is_object());
    // Counted per list; once more than 5 have gathered, the rest of that list is skipped so that
    // the log stays readable.
    int failures = 0;
    for (const auto& [word, entry] : list.parsed.items()) {
      if (failures > 5) break;
      for (const auto& [field, value] : entry.items()) {
        if (!kFields.count(field) || (field != "PospUnits" && !value.is_string())) {
          ADD_FAILURE() << word << ": field " << field;
          ++failures;
        }
      }
      // An empty RefWord counts as no reference.
      const bool hasRef = entry.contains("RefWord") && !entry["RefWord"].get<std::string>().empty();
      if (HasOwnSenses(&entry)) {
        EXPECT_FALSE(hasRef) << word << " has both senses and a reference";
        for (const auto& sense : entry["PospUnits"]) {
          const bool ok =
              sense.is_object() && sense.contains("PospValue") && sense["PospValue"].is_string() &&
              kParts.count(sense["PospValue"].get<std::string>()) && sense.contains("Definition") &&
              sense["Definition"].is_string() && !sense["Definition"].get<std::string>().empty();
          if (!ok) {
            ADD_FAILURE() << word << ": sense " << sense.dump();
            ++failures;
            // The checks below need Definition to be a string, which a bad sense doesn't promise.
            continue;
          }
          // Shown as rich text: no tags, and no quotes that could pass for a member name.
          const auto definition = sense["Definition"].get<std::string>();
          if (definition.find_first_of("<>\"\\") != std::string::npos) {
            ADD_FAILURE() << word << ": definition " << definition;
            ++failures;
          }
        }
      }
      if (hasRef) {
        const auto base = entry["RefWord"].get<std::string>();
        // The popup looks the base up in the list of its first letter.
        if (!Entry(base)) {
          ADD_FAILURE() << word << " refers to " << base << ", which is not listed";
          ++failures;
        }
        if (!entry.contains("RefWordIntro") || entry["RefWordIntro"].get<std::string>().empty()) {
          ADD_FAILURE() << word << " refers to " << base << " without an introduction";
          ++failures;
        }
      }
    }
    EXPECT_EQ(failures, 0);
  }
}

TEST_F(WordListsTest, EverySensePutsItsPartOfSpeechBeforeItsDefinition) {
  for (const auto& list : *lists_) {
    SCOPED_TRACE(std::string(1, list.letter) + "List.json");
    // Runs over the raw text, since the parsed object has lost the order in which the keys were
    // written. A new check per list starts its count at 0.
    SenseOrderCheck check;
    ASSERT_TRUE(json::sax_parse(list.text, &check));
    EXPECT_EQ(check.badSenses, 0);
  }
}

TEST_F(WordListsTest, OnlyMemberNamesReadAsWordsToTheExistenceTest) {
  for (const auto& list : *lists_) {
    SCOPED_TRACE(std::string(1, list.letter) + "List.json");
    ASSERT_TRUE(list.parsed.is_object());
    const auto raw = RawMemberNames(list.text);
    size_t shown = 0;
    for (const auto& [word, count] : raw) {
      // Catches a capital name in front of a colon deeper in an entry or inside a string, which a
      // plain text search would take for a word.
      EXPECT_TRUE(list.parsed.contains(word)) << word << " reads as a word but is no member";
      // A word written twice leaves a single member after parsing; only the count from the raw
      // text gives it away.
      EXPECT_EQ(count, 1) << word;
      ++shown;
    }
    // Each member is written "WORD": with nothing between the quote and the colon.
    EXPECT_EQ(shown, list.parsed.size());
  }
}

TEST_F(WordListsTest, BannedWordsSplitExactlyAndAreListed) {
  const auto text = content::ReadAsset("words/BanList.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos) << "blanks or line breaks would hide a word";
  std::set<std::string> seen;
  // Split keeps empty parts, so a doubled or trailing comma yields "" and fails the capital word
  // check.
  for (const auto& word : content::Split(text, ',')) {
    EXPECT_TRUE(content::IsCapitalWord(word)) << "'" << word << "'";
    EXPECT_TRUE(Entry(word)) << word << " is banned but not in the lists";
    // insert reports false in second when the word was already there.
    EXPECT_TRUE(seen.insert(word).second) << word << " twice";
  }
}

TEST_F(WordListsTest, FanWordsAreDefinedThreeLetterWordsThatAreNotBanned) {
  const auto fans = content::ReadJsonAsset("words/SmashWords.json");
  ASSERT_TRUE(fans.is_array());
  // The fan redraws a word equal to the row's reading, so it needs a choice.
  ASSERT_GE(fans.size(), 2u);
  const auto banned = content::Split(content::ReadAsset("words/BanList.txt"), ',');
  const std::set<std::string> bannedSet(banned.begin(), banned.end());
  std::set<std::string> seen;
  for (const auto& item : fans) {
    ASSERT_TRUE(item.is_string()) << item.dump();
    const auto word = item.get<std::string>();
    EXPECT_EQ(word.size(), 3u) << word;
    EXPECT_TRUE(content::IsCapitalWord(word)) << word;
    // Stricter than being listed: a word that merely refers to a base has no senses of its own and
    // fails, as does one for which Entry returns null.
    EXPECT_TRUE(HasOwnSenses(Entry(word))) << word << " is not a defined word";
    EXPECT_FALSE(bannedSet.count(word)) << word << " is banned";
    EXPECT_TRUE(seen.insert(word).second) << word << " twice";
  }
}

}  // namespace
