#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/words/Dictionary.h"
#include "engine/core/Behaviour.h"

namespace game {

// The game scene's word lists. They are read when the scene creates it, all
// 26 before the first card, so no word is ever tested against a list still loading.
class WordDefinitionHelper : public engine::Behaviour {
 public:
  void Awake() override;

  bool CheckIfWordExist(const std::string& wordToCheck) const;
  std::optional<std::string> GetWordDefinitionSingle(const std::string& wordToDefine) const;
  std::optional<std::string> GetExtendedDefintion(const std::string& extendedWord) const;
  // Reads the 26 lists again.
  void SetupMainList();

  // Lists to use in place of the shipped ones (set before the scene wakes).
  void UseDictionary(std::shared_ptr<const Dictionary> dictionary) {
    dictionaryFiles = std::move(dictionary);
  }
  const Dictionary* GetDictionary() const { return dictionaryFiles.get(); }

  std::shared_ptr<const Dictionary> dictionaryFiles;
};

}  // namespace game
