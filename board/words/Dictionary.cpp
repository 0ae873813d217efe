/*
 * Looks words up in 26 JSON lists, one per capital letter, and shapes their definitions for the
 * popup. LoadAll fills the lists, after which an existence check asks the list's index, while a
 * definition is read by scanning the list's text with a small lexer. An entry that refers to
 * another word is completed with that word's senses. ComposePopupTexts then splits the finished
 * text into a heading and the senses, relying on the line format the lookups produce.
 */
#include "board/words/Dictionary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/BoardLog.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Utf8.h"

namespace game {
namespace {

// A pull reader of JSON tokens over a list's text, enough to find one entry.
class Lexer {
 public:
  // End means the text ran out between tokens; Bad means an unknown character or a string that was
  // cut off.
  enum class Tok { End, LBrace, RBrace, LBracket, RBracket, Colon, Comma, String, Scalar, Bad };

  explicit Lexer(std::string_view text) : s_(text) {}

  // Moves past one token. The value is filled for strings alone; with other tokens it keeps its
  // old content, so callers must check the token first.
  Tok Next(std::string* value = nullptr) {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    if (i_ >= s_.size()) return Tok::End;
    const char c = s_[i_++];
    switch (c) {
      case '{':
        return Tok::LBrace;
      case '}':
        return Tok::RBrace;
      case '[':
        return Tok::LBracket;
      case ']':
        return Tok::RBracket;
      case ':':
        return Tok::Colon;
      case ',':
        return Tok::Comma;
      case '"':
        return ReadString(value);
      // Numbers, true, false and null share one token, as their content is not needed: -12.5 is
      // read as a single Scalar.
      default:
        while (i_ < s_.size() && IsScalarChar(s_[i_])) ++i_;
        return IsScalarChar(c) ? Tok::Scalar : Tok::Bad;
    }
  }

  // Reads ahead and steps back, passing no target so that a string is not built twice.
  Tok Peek() {
    const std::size_t saved = i_;
    const Tok t = Next(nullptr);
    i_ = saved;
    return t;
  }

  // Skips one whole value whose first token is `first`.
  bool SkipValue(Tok first) {
    // A string or scalar was consumed whole with its first token, so there is nothing left to
    // skip; a closing bracket, colon or comma here is an error.
    if (first != Tok::LBrace && first != Tok::LBracket) return first == Tok::String || first == Tok::Scalar;
    // The first bracket is already open. For an object holding one array the depth runs 1, 2, 1,
    // 0; the kinds of brackets are not matched against each other.
    int depth = 1;
    while (depth > 0) {
      const Tok t = Next();
      if (t == Tok::End || t == Tok::Bad) return false;
      if (t == Tok::LBrace || t == Tok::LBracket) ++depth;
      if (t == Tok::RBrace || t == Tok::RBracket) --depth;
    }
    return true;
  }

 private:
  static bool IsScalarChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
  }

  // Expects the opening quote to be consumed already. Without a target it walks the same
  // characters but stores nothing.
  Tok ReadString(std::string* value) {
    if (value) value->clear();
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return Tok::String;
      if (c != '\\') {
        if (value) *value += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      const char e = s_[i_++];
      if (!value) {
        // The four digits are jumped over unread. A jump past the end stops the loop, and the
        // string counts as Bad.
        if (e == 'u') i_ += 4;
        continue;
      }
      switch (e) {
        case 'n':
          *value += '\n';
          break;
        case 't':
          *value += '\t';
          break;
        case 'r':
          *value += '\r';
          break;
        case 'b':
          *value += '\b';
          break;
        case 'f':
          *value += '\f';
          break;
        case 'u': {
          if (i_ + 4 > s_.size()) return Tok::Bad;
          engine::AppendUtf8(*value,
                             static_cast<char32_t>(std::stoul(std::string(s_.substr(i_, 4)), nullptr, 16)));
          i_ += 4;
          break;
        }
        // An escaped quote, backslash or slash stands for itself.
        default:
          *value += e;
          break;
      }
    }
    return Tok::Bad;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

using Tok = Lexer::Tok;

// Numbers the senses from 1 and puts a line break before each one, the first included; SplitLines
// later drops the empty line this makes.
std::string NumberedSenses(const std::vector<PospUnit>& senses) {
  std::string text;
  for (std::size_t i = 0; i < senses.size(); ++i) {
    text += "\n" + std::to_string(i + 1) + ". (<i>" + senses[i].PospValue + "</i>) " + senses[i].Definition;
  }
  return text;
}

// Leaves out empty lines, so a returned line has at least one character; ComposePopupTexts depends
// on that when it looks at the first one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (i > from) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

std::string WordListData::ToJson() const {
  // The ordered type writes the members in the order they are set below; the plain one would sort
  // them by name.
  nlohmann::ordered_json json;
  json["SuperEntryId"] = SuperEntryId;
  json["HwWord"] = HwWord;
  json["PospUnits"] = nlohmann::ordered_json::array();
  for (const PospUnit& unit : PospUnits)
    json["PospUnits"].push_back({{"PospValue", unit.PospValue}, {"Definition", unit.Definition}});
  json["RefWordIntro"] = RefWordIntro;
  json["RefWord"] = RefWord;
  json["XRhwText"] = XRhwText;
  json["LbRegisterString"] = LbRegisterString;
  return json.dump();
}

// Scans the list from its start, skipping the values of other words until the name matches
// exactly, case included. No match, or text broken before it, gives nullopt; text broken inside
// the entry gives what was read so far.
std::optional<WordListData> Dictionary::ReadEntry(std::string_view text, std::string_view word, bool logRefs,
                                                  bool* brokeAfterEntry) {
  if (brokeAfterEntry) *brokeAfterEntry = false;
  Lexer lex(text);
  if (lex.Next() != Tok::LBrace) return std::nullopt;
  std::string name;
  while (true) {
    if (lex.Next(&name) != Tok::String) return std::nullopt;
    if (lex.Next() != Tok::Colon) return std::nullopt;
    // The colon is consumed before the test, so the lexer stands right before the value when the
    // loop ends.
    if (name == word) break;
    if (!lex.SkipValue(lex.Next())) return std::nullopt;
    // After the last entry a closing brace comes instead of a comma, and the word counts as not
    // found.
    if (lex.Next() != Tok::Comma) return std::nullopt;
  }

  WordListData entry;
  std::string currentPos;
  std::string token;
  Tok first = lex.Next(&token);
  // An entry that is neither an object nor an array yields an empty record.
  if (first == Tok::LBrace || first == Tok::LBracket) {
    int depth = 1;
    while (depth > 0) {
      const Tok t = lex.Next(&token);
      if (t == Tok::End || t == Tok::Bad) return entry;
      if (t == Tok::LBrace || t == Tok::LBracket) ++depth;
      if (t == Tok::RBrace || t == Tok::RBracket) --depth;
      // A string followed by a colon is a key; other strings, such as array elements, are passed
      // over.
      if (t != Tok::String || lex.Peek() != Tok::Colon) continue;
      const std::string key = token;
      lex.Next();
      std::string value;
      const Tok v = lex.Next(&value);
      if (v == Tok::LBrace || v == Tok::LBracket) {
        // The nested value is not skipped. The loop goes on inside it, so the keys below are found
        // at whatever depth they stand.
        ++depth;
        continue;
      }
      if (v == Tok::RBrace || v == Tok::RBracket) {
        --depth;
        continue;
      }
      if (v != Tok::String) continue;
      if (key == "PospValue") {
        // Holds for the definitions that follow until the next one replaces it: one "noun" before
        // two definitions gives two noun senses.
        currentPos = value;
      } else if (key == "Definition") {
        entry.PospUnits.push_back({currentPos, value});
      } else if (key == "RefWord") {
        if (logRefs) BoardLog("HIT REFWORD");
        entry.RefWord = value;
      } else if (key == "LbRegisterString") {
        entry.LbRegisterString = value;
      } else if (key == "RefWordIntro") {
        if (logRefs) BoardLog("HIT REFWORDINTRO");
        entry.RefWordIntro = value;
      }
    }
  }
  // Reading goes on to the first token that carries a value (the next word's name).
  for (Tok t = lex.Next(); t != Tok::End && t != Tok::Bad; t = lex.Next()) {
    if (t == Tok::String || t == Tok::Scalar) {
      // Stays false for the last entry, after which there are just closing brackets.
      if (brokeAfterEntry) *brokeAfterEntry = true;
      break;
    }
  }
  return entry;
}

void Dictionary::SetList(char letter, std::string text) {
  // Letters outside A to Z are ignored; the check also keeps the index below within 0 to 25.
  if (letter < 'A' || letter > 'Z') return;
  lists_[static_cast<std::size_t>(letter - 'A')].Assign(std::move(text));
}

void Dictionary::LoadAll(const TextLoader& loader) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string stem = std::string(1, letter) + "List";
    std::optional<std::string> text = loader ? loader(stem) : std::nullopt;
    if (!text) {
      BoardLogError("Word list " + stem + " could not be loaded; its words count as not found");
      // An older text is dropped as well, so the list reads as not loaded, and the remaining
      // letters are still tried.
      lists_[static_cast<std::size_t>(letter - 'A')].Clear();
      continue;
    }
    SetList(letter, std::move(*text));
  }
}

bool Dictionary::IsLoaded(char letter) const {
  const WordListIndex* list = List(letter);
  return list && list->Loaded();
}

bool Dictionary::AllLoaded() const {
  for (const WordListIndex& list : lists_) {
    if (!list.Loaded()) return false;
  }
  return true;
}

const WordListIndex* Dictionary::List(char letter) const {
  // Callers have to test for null, which is how lower-case and other first characters end up as
  // not found.
  if (letter < 'A' || letter > 'Z') return nullptr;
  return &lists_[static_cast<std::size_t>(letter - 'A')];
}

std::size_t Dictionary::MemoryBytes() const {
  std::size_t bytes = 0;
  for (const WordListIndex& list : lists_) bytes += list.MemoryBytes();
  return bytes;
}

bool Dictionary::CheckIfWordExist(std::string_view wordToCheck) const {
  if (wordToCheck.empty()) return false;
  // The list is the first character's, case unchanged: lower case has no list.
  const WordListIndex* list = List(wordToCheck[0]);
  return list && list->Loaded() && list->Contains(wordToCheck);
}

std::optional<std::string> Dictionary::GetWordDefinitionSingle(std::string_view wordToDefine) const {
  if (wordToDefine.empty()) return std::nullopt;
  const char first = wordToDefine[0];
  // The capital picks the list and nothing more; ReadEntry still compares the word as it was
  // given.
  const char capital = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
  const WordListIndex* list = List(capital);
  if (!list || !list->Loaded()) return std::nullopt;
  std::optional<WordListData> entry = ReadEntry(list->Text(), wordToDefine, false);
  if (!entry) return std::nullopt;
  BoardLog(entry->ToJson());
  // Without a reference the result starts with its numbered senses and has no heading line.
  if (entry->RefWord.empty()) return NumberedSenses(entry->PospUnits);
  const std::string intro = entry->RefWordIntro.empty() ? std::string() : entry->RefWordIntro + " ";
  // References are followed one step deep, as the callee does not look up the RefWord it finds.
  // Two words that refer to each other therefore cannot loop.
  const std::optional<std::string> referenced = GetExtendedDefintion(entry->RefWord);
  // If the referenced word cannot be read, the intro alone is returned, which may be empty.
  if (!referenced || referenced->empty()) return intro;
  return intro + *referenced;
}

std::optional<std::string> Dictionary::GetExtendedDefintion(std::string_view extendedWord) const {
  if (extendedWord.empty()) return std::nullopt;
  // The first character is used unchanged here, so a reference in lower case finds no list.
  const WordListIndex* list = List(extendedWord[0]);
  if (!list || !list->Loaded()) return std::nullopt;
  bool broke = false;
  std::optional<WordListData> entry = ReadEntry(list->Text(), extendedWord, true, &broke);
  if (broke) BoardLog("WE BROKE");
  if (!entry) return std::nullopt;
  const std::string word(extendedWord);
  std::string text = word;
  if (!entry->LbRegisterString.empty()) text = word + " " + word + " <i>" + entry->LbRegisterString + "</i>";
  if (!entry->RefWordIntro.empty()) text += "\n\n" + entry->RefWordIntro + " " + entry->RefWord;
  // Together with the break that starts the first sense, this leaves a blank line under the
  // heading.
  text += "\n";
  text += NumberedSenses(entry->PospUnits);
  return text;
}

std::optional<std::string> Dictionary::ReadShippedList(const std::string& stem) {
  // Binary mode keeps the bytes as stored, so the size measured at the end matches what is read.
  std::ifstream file(engine::AssetLocator::DefaultRoot() + "/words/" + stem + ".json", std::ios::binary);
  if (!file) return std::nullopt;
  std::string text;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(size));
  file.seekg(0, std::ios::beg);
  file.read(text.data(), size);
  // Fewer bytes than asked for set the fail state, so a partly read list is not returned.
  if (!file) return std::nullopt;
  return text;
}

PopupTexts ComposePopupTexts(const std::optional<std::string>& definition, const std::string& lastWordFound,
                             int currentLevel, bool hasStarted, bool isBanned) {
  PopupTexts texts{lastWordFound, "", ""};
  if (!definition || definition->empty()) {
    // Level 19 has a fixed text for use before the start; otherwise a missing definition is
    // reported as such under the found word.
    texts.senses = (currentLevel == 19 && !hasStarted)
                       ? "1. (<i>verb</i>) sleep\n2. (<i>noun</i>) sleep or slumber"
                       : "No definition found!";
    return texts;
  }
  const std::vector<std::string> lines = SplitLines(*definition);
  // A leading digit means the text begins with sense 1, so the found word stays as heading.
  // Otherwise the first line, such as a referenced word or its intro, becomes the heading and the
  // rest the senses.
  if (!lines.empty() && lines[0][0] >= '0' && lines[0][0] <= '9') {
    texts.senses = JoinLines(lines, 0);
  } else if (!lines.empty()) {
    texts.topLine = lines[0];
    texts.senses = JoinLines(lines, 1);
  }
  // Applied last, so a banned word loses both its heading and the definition that was found.
  if (isBanned) {
    texts.topLine.clear();
    texts.senses = "No definition found!";
  }
  return texts;
}

}  // namespace game
