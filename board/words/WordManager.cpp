/*
 * Keeps the level's found words and answers questions about them, the banned words and the fan's
 * words. Awake publishes the object as instance and loads the texts that the scene left empty.
 * AddNewWordToList is the central path: it stores the word, registers for undo, rebuilds the list
 * text and then calls the listeners. The getters read wordsFound directly, so its order, oldest
 * first, matters to the last-word lookup and to Undo.
 */
#include "board/words/WordManager.h"

#include "board/BoardLog.h"
#include "board/cards/RulesRandom.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinitionHelper.h"
#include "engine/core/Json.h"
#include "engine/core/StaticState.h"
#include "platform/assets/Assets.h"

namespace game {

engine::Ref<WordManager> WordManager::instance;

void WordManager::Awake() {
  instance = this;
  // The scene's text assets: the shipped lists unless the scene gives its own.
  if (banList.empty()) banList = platform::Assets::LoadText("BanList").value_or("");
  if (smashWordFile.empty()) smashWordFile = platform::Assets::LoadText("SmashWords").value_or("");
  SetSmashWords(smashWordFile);
}

void WordManager::OnDestroy() {
  // Another manager may have taken over instance in its own Awake; that one is left in place.
  if (instance.get() == this || !instance) instance.reset();
}

void WordManager::SetSmashWords(const std::string& jsonText) {
  smashWordFile = jsonText;
  // Cleared before parsing, so text that does not parse leaves an empty list and not the former
  // words.
  smashWordList.clear();
  const std::optional<engine::Json> json = engine::ParseJson(jsonText);
  if (!json || !json->is_array()) {
    BoardLogError("WordManager: the fan words are not a JSON array");
    return;
  }
  for (const engine::Json& word : *json) {
    // Array elements that are not strings are skipped without a log line.
    if (word.is_string()) smashWordList.push_back(word.get<std::string>());
  }
  if (smashWordList.empty()) BoardLogError("WordManager: the fan word list is empty");
}

void WordManager::AddNewWordToList(const std::string& word, int value) {
  wordsFound.push_back({word, value});
  UndoManager::Register(this);
  PopulateWordListText();
  // Iterates over a copy, because a listener may add or remove listeners while it runs. One
  // removed during the round is still called in that round.
  const auto listeners = OnWordFound;
  for (const auto& [handle, listener] : listeners) {
    if (listener) listener();
  }
}

// Handles count up from 1 and are not reused, so a holder can keep 0 for "none".
int WordManager::AddWordFoundListener(std::function<void()> listener) {
  OnWordFound.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void WordManager::RemoveWordFoundListener(int handle) {
  std::erase_if(OnWordFound, [handle](const auto& entry) { return entry.first == handle; });
}

bool WordManager::CheckWordsFoundList(const std::string& word) const {
  for (const WordFound& found : wordsFound) {
    if (found.word == word) return true;
  }
  return false;
}

// The match is exact, case and spaces included: "AB, CD" holds "AB" and " CD", so "CD" is not
// found in it.
bool WordManager::ContainsBanWord(const std::string& word) const {
  // Split at every comma, empty parts kept, nothing trimmed.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = banList.find(',', start);
    const std::size_t end = comma == std::string::npos ? banList.size() : comma;
    if (banList.compare(start, end - start, word) == 0) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

std::string WordManager::GetSmashWord() {
  const int n = static_cast<int>(smashWordList.size());
  if (n == 0) {
    BoardLogError("WordManager: no fan word to give");
    return {};
  }
  IRandom& random = RulesRandom();
  int index = random.Range(0, n);
  // Redraws while the word was already found, but at most n times, so the loop ends even when all
  // are found. With 3 words that is up to 4 draws, and the last one is returned whatever it is.
  for (int redraws = 0; redraws < n && CheckWordsFoundList(smashWordList[static_cast<std::size_t>(index)]);
       ++redraws) {
    index = random.Range(0, n);
  }
  return smashWordList[static_cast<std::size_t>(index)];
}

std::string WordManager::GetHighestScoredWord() const {
  if (wordsFound.empty()) return "No Word (0)";
  const WordFound* best = &wordsFound.front();
  for (const WordFound& found : wordsFound) {
    // The strict comparison lets the earliest word win a tie: with 12, 20 and 20 points the second
    // is returned.
    if (found.point > best->point) best = &found;
  }
  return best->word + " (" + std::to_string(best->point) + ")";
}

std::string WordManager::GetLastWordFound() const {
  return wordsFound.empty() ? std::string() : wordsFound.back().word;
}

void WordManager::PopulateWordListText() {
  wordListText.clear();
  for (std::size_t i = 0; i < wordsFound.size(); ++i) {
    wordListText += wordsFound[i].word;
    if (i + 1 < wordsFound.size()) wordListText += ", ";
  }
  if (engine::Text* label = wordListLabel.get()) label->SetText(wordListText);
}

// Takes back the newest word, the reverse of one AddNewWordToList. On an empty list only the text
// is rebuilt.
void WordManager::Undo() {
  if (!wordsFound.empty()) wordsFound.pop_back();
  PopulateWordListText();
}

// Without a helper no word counts as existing.
bool WordManager::CheckMainList(const std::string& word) const {
  const WordDefinitionHelper* definitions = wordDefinitionHelper.get();
  return definitions && definitions->CheckIfWordExist(word);
}

WordDefinitionHelper* WordManager::GetWordDefinitionHelper() const { return wordDefinitionHelper.get(); }

namespace {
// The constant exists for its initializer, which registers the reset of instance at program start.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("WordManager", [] { WordManager::instance.reset(); });
}  // namespace

}  // namespace game
