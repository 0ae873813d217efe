#pragma once

#include <string>
#include <vector>

namespace game {

// One sense of a word: its part of speech and its text.
struct PospUnit {
  std::string PospValue;
  std::string Definition;
};

// One word's entry while a definition is read.
struct WordListData {
  std::string SuperEntryId;
  std::string HwWord;
  std::vector<PospUnit> PospUnits;
  std::string RefWordIntro;
  std::string RefWord;
  std::string XRhwText;
  std::string LbRegisterString;

  // The record as JSON text, for the log.
  std::string ToJson() const;
};

}  // namespace game
