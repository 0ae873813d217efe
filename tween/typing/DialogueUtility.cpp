#include "tween/typing/DialogueUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Utf8.h"

namespace game {
namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text box's own rule for what is a tag: "<", a name or "/", and ">" before any "<" or
// line end. Returns the index of the closing ">" or npos.
size_t TagEnd(const std::string& s, size_t open) {
  size_t j = open + 1;
  while (j < s.size() && s[j] != '>' && s[j] != '<' && s[j] != '\n') ++j;
  if (j >= s.size() || s[j] != '>' || j == open + 1) return std::string::npos;
  char first = s[open + 1];
  return IsLetter(first) || first == '/' ? j : std::string::npos;
}

// Counts the characters the text box lays out, walking forward only: each count goes on from
// where the last one stopped, so the positions of all the tags of a message cost one walk.
class VisibleCounter {
 public:
  explicit VisibleCounter(const std::string& message) : s_(message) {}

  // Characters laid out before the byte index; indexes must not decrease between calls.
  int CountUpTo(size_t index) {
    const size_t limit = std::min(index, s_.size());
    while (i_ < limit) {
      const char c = s_[i_];
      if (c == '<') {
        const size_t end = TagEnd(s_, i_);
        if (end != std::string::npos) {
          std::string name = Lower(s_.substr(i_ + 1, end - i_ - 1));
          if (auto eq = name.find('='); eq != std::string::npos) name.resize(eq);
          if ((name.rfind("sprite", 0) == 0 && i_ + 1 + 6 < limit) || name == "br") ++count_;
          i_ = end + 1;
          continue;
        }
      }
      // Continuation bytes of a UTF-8 letter belong to the letter already counted.
      if (!engine::IsUtf8Continuation(c)) ++count_;
      ++i_;
    }
    return count_;
  }

 private:
  const std::string& s_;
  size_t i_ = 0;
  int count_ = 0;
};

std::string RemoveMatches(const std::string& message, const std::vector<DialogueUtility::TagMatch>& matches) {
  std::string out;
  out.reserve(message.size());
  size_t at = 0;
  for (const auto& m : matches) {
    out.append(message, at, m.index - at);
    at = m.index + m.length;
  }
  out.append(message, at, std::string::npos);
  return out;
}

}  // namespace

std::vector<DialogueUtility::TagMatch> DialogueUtility::FindTags(const std::string& message,
                                                                 const std::string& prefix) {
  std::vector<TagMatch> found;
  const bool closed = !prefix.empty() && prefix.back() == '>';
  size_t from = 0;
  while (from < message.size()) {
    size_t at = message.find(prefix, from);
    if (at == std::string::npos) break;
    if (closed) {
      found.push_back({at, prefix.size(), {}});
      from = at + prefix.size();
      continue;
    }
    size_t valueStart = at + prefix.size();
    size_t end = valueStart;
    while (end < message.size() && message[end] != '>' && message[end] != '\n') ++end;
    if (end < message.size() && message[end] == '>') {
      found.push_back({at, end + 1 - at, message.substr(valueStart, end - valueStart)});
      from = end + 1;
    } else {
      // No ">" before the line ends: no tag that starts before that point closes either.
      from = end;
    }
  }
  return found;
}

int DialogueUtility::VisibleCharactersUpToIndex(const std::string& message, int index) {
  return VisibleCounter(message).CountUpTo(index < 0 ? 0 : static_cast<size_t>(index));
}

TextAnimationType DialogueUtility::GetTextAnimationType(const std::string& value) {
  std::string v = Lower(Trim(value));
  if (v == "none" || v == "0") return TextAnimationType::none;
  if (v == "shake" || v == "1") return TextAnimationType::shake;
  if (v == "wave" || v == "2") return TextAnimationType::wave;
  engine::Debug::LogError("Invalid Text Animation Type: " + value);
  return TextAnimationType::none;
}

float DialogueUtility::ParseSpeed(const std::string& value) {
  std::string v = Trim(value);
  if (!v.empty() && v[0] == '+') v.erase(0, 1);
  // Past a float's range is as unreadable as a word (and its conversion would be undefined).
  auto parsed = engine::ParseFinite(v);
  if (!parsed || std::fabs(*parsed) > std::numeric_limits<float>::max()) {
    engine::Debug::LogWarning("Text speed is not a number: \"" + value + "\", typing at " +
                              std::to_string(static_cast<int>(kDefaultSpeed)) + " per second");
    return kDefaultSpeed;
  }
  const float speed = static_cast<float>(*parsed);
  if (speed <= 0) {
    // A stop or a negative rate would freeze the typing for good.
    engine::Debug::LogWarning("Text speed must be above 0: \"" + value + "\", typing at " +
                              std::to_string(static_cast<int>(kDefaultSpeed)) + " per second");
    return kDefaultSpeed;
  }
  return speed;
}

std::vector<DialogueCommand> DialogueUtility::ProcessInputString(const std::string& message,
                                                                 std::string& processedMessage) {
  std::vector<DialogueCommand> commands;
  std::string current = message;

  // One walk per kind of tag: the matches come in text order, and a tag never lies inside
  // another, so the count of each goes on from the one before.
  auto pass = [&](const std::string& prefix, auto&& make) {
    auto matches = FindTags(current, prefix);
    VisibleCounter counter(current);
    for (const auto& m : matches) {
      DialogueCommand cmd;
      cmd.position = counter.CountUpTo(m.index);
      if (make(cmd, m.value)) commands.push_back(std::move(cmd));
    }
    current = RemoveMatches(current, matches);
  };

  pass("<p:", [](DialogueCommand& cmd, const std::string& value) {
    auto it = pauseDictionary.find(value);
    if (it == pauseDictionary.end()) {
      engine::Debug::LogError("Invalid Pause Name: " + value);
      return false;
    }
    cmd.type = DialogueCommandType::Pause;
    cmd.floatValue = it->second;
    return true;
  });
  pass("<sp:", [](DialogueCommand& cmd, const std::string& value) {
    cmd.type = DialogueCommandType::TextSpeedChange;
    cmd.floatValue = ParseSpeed(value);
    return true;
  });
  pass("<anim:", [](DialogueCommand& cmd, const std::string& value) {
    cmd.type = DialogueCommandType::AnimStart;
    cmd.textAnimValue = GetTextAnimationType(value);
    return true;
  });
  pass("</anim>", [](DialogueCommand& cmd, const std::string&) {
    cmd.type = DialogueCommandType::AnimEnd;
    return true;
  });

  processedMessage = std::move(current);
  return commands;
}

}  // namespace game
