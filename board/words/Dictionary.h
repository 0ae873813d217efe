#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/words/WordListData.h"
#include "board/words/WordListIndex.h"

namespace game {

// The 26 word lists, one per first letter: the existence test the rows ask on
// every card, and the definitions the dictionary popup shows.
class Dictionary {
 public:
  // Reads a list's text by its stem ("AList"); empty when it cannot.
  using TextLoader = std::function<std::optional<std::string>(const std::string& stem)>;

  // Loads the 26 lists; a list that cannot be read logs an error and holds no words.
  void LoadAll(const TextLoader& loader);
  void SetList(char letter, std::string text);
  bool IsLoaded(char letter) const;
  bool AllLoaded() const;
  const WordListIndex* List(char letter) const;
  std::size_t MemoryBytes() const;

  bool CheckIfWordExist(std::string_view wordToCheck) const;
  std::optional<std::string> GetWordDefinitionSingle(std::string_view wordToDefine) const;
  std::optional<std::string> GetExtendedDefintion(std::string_view extendedWord) const;

  // Reads a word's entry from a list's text the way the definition lookup does.
  // brokeAfterEntry: reading stopped on a value after the entry closed.
  static std::optional<WordListData> ReadEntry(std::string_view text, std::string_view word, bool logRefs,
                                               bool* brokeAfterEntry = nullptr);

  // The shipped lists' files under the assets folder.
  static std::optional<std::string> ReadShippedList(const std::string& stem);

 private:
  std::array<WordListIndex, 26> lists_{};
};

// What the dictionary popup shows for a definition (or none).
struct PopupTexts {
  std::string word;
  std::string topLine;
  std::string senses;
};

// The popup's three texts: a missing definition shows "No definition found!"
// (the level-19 sample before the level's first word), a banned word never
// shows its definition.
PopupTexts ComposePopupTexts(const std::optional<std::string>& definition, const std::string& lastWordFound,
                             int currentLevel, bool hasStarted, bool isBanned);

}  // namespace game
