#pragma once
#include <optional>
#include <string>

namespace game {

// What the test scene accepts for a player value typed by a tester: a whole number inside the
// value's range, else the message that says why not. Nothing is changed on a refusal.
class PlayerValueEdit {
 public:
  // The bounds past which a value would no longer be a state the game can hold.
  static constexpr int kMaxCoins = 999'999'999;
  static constexpr int kMaxHearts = 99;
  static constexpr int kMaxHeartSeconds = 7 * 24 * 3600;
  static constexpr int kMaxRevavedBonus = 3;

  struct Result {
    std::optional<int> value;  // none on a refusal (and on an empty entry)
    std::string failure;       // the "Failed" popup's message; empty for an empty entry
  };
  // valueName: "NextHeartDuration", "Level", "Revaved Bonus Level", "Hearts" or "Coins".
  static Result Read(const std::string& valueName, const std::string& text, int maxLevel);
  // The input popup's message for the value.
  static std::string Prompt(const std::string& valueName, int maxLevel);
  // Whether the value name is one the scene knows.
  static bool Known(const std::string& valueName);
};

}  // namespace game
