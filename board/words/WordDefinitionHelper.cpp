/*
 * Gives the scene's other word classes one guarded way to the word lists. Awake takes the shared
 * dictionary, SetupMainList replaces it with one read on the spot, and the lookups forward to
 * whichever is held.
 */
#include "board/words/WordDefinitionHelper.h"

#include "board/words/SharedWordLists.h"
#include "platform/assets/Assets.h"

namespace game {

void WordDefinitionHelper::Awake() {
  // Read ahead on a worker (see GameScene::Register) and shared by every Game scene.
  if (!dictionaryFiles) dictionaryFiles = SharedWordLists::Get();
}

void WordDefinitionHelper::SetupMainList() {
  // Filled apart and swapped in at the end, so other holders of the shared dictionary see no
  // change.
  auto dictionary = std::make_shared<Dictionary>();
  dictionary->LoadAll([](const std::string& stem) -> std::optional<std::string> {
    if (std::optional<std::string> text = platform::Assets::LoadText(stem)) return text;
    return Dictionary::ReadShippedList(stem);
  });
  dictionaryFiles = std::move(dictionary);
}

// With no dictionary held, every word counts as not existing.
bool WordDefinitionHelper::CheckIfWordExist(const std::string& wordToCheck) const {
  return dictionaryFiles && dictionaryFiles->CheckIfWordExist(wordToCheck);
}

std::optional<std::string> WordDefinitionHelper::GetWordDefinitionSingle(
    const std::string& wordToDefine) const {
  if (!dictionaryFiles) return std::nullopt;
  return dictionaryFiles->GetWordDefinitionSingle(wordToDefine);
}

std::optional<std::string> WordDefinitionHelper::GetExtendedDefintion(const std::string& extendedWord) const {
  if (!dictionaryFiles) return std::nullopt;
  return dictionaryFiles->GetExtendedDefintion(extendedWord);
}

}  // namespace game
