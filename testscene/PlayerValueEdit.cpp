/*
 * Turns text typed in for a named player value into a number, or into a message that says why it
 * was refused. Known tells which names are handled, Prompt words the question, and Read parses the
 * answer and checks it against the range for that name.
 */
#include "testscene/PlayerValueEdit.h"

#include "engine/core/Parse.h"

namespace game {

namespace {

PlayerValueEdit::Result Refuse(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

bool PlayerValueEdit::Known(const std::string& name) {
  return name == "NextHeartDuration" || name == "Level" || name == "Revaved Bonus Level" ||
         name == "Hearts" || name == "Coins";
}

std::string PlayerValueEdit::Prompt(const std::string& name, int maxLevel) {
  if (name == "NextHeartDuration") return "Please enter the new value in seconds:";
  if (name == "Level") return "Please enter the new value (max " + std::to_string(maxLevel) + "):";
  // The 3 is written out here and in Read's message, while the check uses kMaxRevavedBonus, so all
  // three change together.
  if (name == "Revaved Bonus Level") return "Please enter the new value (max 3):";
  return "Please enter the new value:";
}

PlayerValueEdit::Result PlayerValueEdit::Read(const std::string& name, const std::string& text,
                                              int maxLevel) {
  // Empty text gives neither a number nor a message, which sets it apart from a refusal.
  if (text.empty()) return {};
  const std::optional<int> number = engine::ParseInteger<int>(text);
  // False when the text did not parse, so the branches below need no separate check before using
  // the range.
  auto inside = [&](int low, int high) { return number && *number >= low && *number <= high; };
  if (name == "NextHeartDuration") {
    if (!inside(1, kMaxHeartSeconds)) return Refuse("Please enter a valid positive integer number.");
  } else if (name == "Level") {
    if (!inside(1, maxLevel))
      return Refuse("Please enter a valid positive integer number <= " + std::to_string(maxLevel));
  } else if (name == "Revaved Bonus Level") {
    if (!inside(0, kMaxRevavedBonus)) return Refuse("Please enter a valid positive integer number <= 3");
  } else {
    if (!number) return Refuse("Please enter a valid integer number.");
    // No negative balance, and nothing the counters cannot hold.
    const int high = name == "Hearts" ? kMaxHearts : kMaxCoins;
    if (!inside(0, high))
      return Refuse("Please enter a whole number from 0 to " + std::to_string(high) + ".");
  }
  return {number, {}};
}

}  // namespace game
