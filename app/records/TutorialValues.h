/*
 * Compile-time constants for the tutorials and early rules, read through the struct's name without
 * an instance.
 */
#pragma once

namespace game {

// Levels of the tutorials and of the early rules.
struct TutorialValues {
  static constexpr int multiplierToFirstCard = 16;
  static constexpr int levelMainTutorialEnds = 8;
  static constexpr int scoreBoostTutLevel = 9;
  static constexpr int shieldBoostTutLevel = 23;
  static constexpr int tipBoostTutLevel = 18;
  static constexpr int wordDefinitionTutLevel = 19;
  // A plain char pointer: compare it as text, since == between two such pointers compares
  // addresses.
  static constexpr const char* wordDefinitionTutString = "kip";
  static constexpr int multiplierCardsTutLevel = 31;
  static constexpr int twoLetterCardsTutLevel = 81;
  static constexpr int zodezazStartsLockingAt = 15;
  static constexpr int suitcaseRewardTutLevel = 6;
};

}  // namespace game
