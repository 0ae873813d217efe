/*
 * Turns a mission's goal, reward and remaining time into the strings the widget and its popup
 * show, keeping no state of its own. A reward value is a string whose form carries its meaning:
 * one with an "m", such as "30m", is a length in minutes, and one without is a count of items. The
 * small helpers read that form for both the reward text and the instructions, so the two agree on
 * it.
 */
#include "home/hub/MissionTexts.h"

#include <cstdio>
#include <optional>

#include "app/economy/Items.h"
#include "app/extensions/IntExtensions.h"
#include "engine/core/Parse.h"

namespace game {

namespace {

// Negative values become "00" and larger ones keep their last two digits, so 123 gives "23" and
// the result fits the buffer.
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value < 0 ? 0 : value % 100);
  return text;
}

bool IsMinutes(const std::string& rewardValue) { return rewardValue.find('m') != std::string::npos; }

// Removes one "m" at the very end and nothing else: "30m" becomes "30", while "2x" stays as it is.
std::string WithoutTrailingM(const std::string& text) {
  return !text.empty() && text.back() == 'm' ? text.substr(0, text.size() - 1) : text;
}

// The leading space joins the phrase to the number before it. A null result tells Instructions
// that the goal is not a card-count goal and that its next branch should be tried.
const char* CardWord(GoalNames goal) {
  switch (goal) {
    case WORD3:
      return " \"3-card\" word";
    case WORD4:
      return " \"4-card\" word";
    case WORD5:
      return " \"5-card\" word";
    case WORD6:
      return " \"6-card\" word";
    default:
      return nullptr;
  }
}

}  // namespace

std::string MissionTexts::GoalIconAddress(GoalNames goal) {
  switch (goal) {
    case WORD3:
      return "3CARDGoal";
    case WORD4:
      return "4CARDGoal";
    case WORD5:
      return "5CARDGoal";
    case WORD6:
      return "6CARDGoal";
    case WORDS:
      return "WORDSGoal";
    default:
      return "SCOREGoal";
  }
}

// An item that is not found gives an empty address.
std::string MissionTexts::RewardIconAddress(ItemIDs item) {
  const ItemInfo* info = Items::Find(item);
  const std::string image = info ? info->ImageName : std::string();
  return image == "heart" ? "heartinfinity" : image;
}

// "30m" becomes "30" followed by a small raised "min"; "2x" is kept whole and gets only the
// alignment tag.
std::string MissionTexts::RewardExpireText(const std::string& rewardValue) {
  // A count of items reads as itself ("2x"): a trailing dash after it read as a cut-off text.
  return WithoutTrailingM(rewardValue) + (IsMinutes(rewardValue)
                                              ? "<align=\"center\"><space=0.1em><size=60%><voffset=0.5em>min"
                                              : "<align=\"center\">");
}

std::string MissionTexts::TimerText(engine::TimeSpan left) {
  // Update may pass a time slightly below zero in its last frame, which has to read as zero.
  if (left.ticks < 0) left = engine::TimeSpan();
  return "<align=\"left\">" + std::to_string(left.Days()) + "D " + TwoDigits(left.Hours()) + ":" +
         TwoDigits(left.Minutes()) + ":" + TwoDigits(left.Seconds());
}

std::string MissionTexts::Instructions(const MissionInfo& mission) {
  const int goal = mission.GoalValue;
  const std::string plural = goal >= 2 ? "s" : "";
  std::string sentence;
  if (mission.GoalType == SCORE) {
    sentence = "Achieve a score of " + std::to_string(goal);
  } else if (const char* cards = CardWord(mission.GoalType)) {
    sentence = "Make " + IntExtensions::NumberToWords(goal) + cards + plural;
  } else if (mission.GoalType == WORDS) {
    sentence = "Make " + IntExtensions::NumberToWords(goal) + " word" + plural + " of any length";
  } else {
    sentence = "Explore the unknown";
  }
  const ItemInfo* item = Items::Find(mission.RewardType);
  const std::string name = item ? item->Name : std::string();
  const std::string names = item ? item->NamePlural : std::string();
  const int n = engine::ParseInteger<int>(WithoutTrailingM(mission.RewardValue)).value_or(0);
  std::string reward;
  // With "30m" n is 30, so the phrase ends in "for 30 minutes"; a value of 1 drops the "s". The
  // item's plural name is used here whatever the number.
  if (IsMinutes(mission.RewardValue)) {
    reward = std::string(mission.RewardType == ItemIDs::Hearts ? "unlimited use of"
                                                               : "1 free use per level attempt of") +
             " " + names + " for " + std::to_string(n) + " minute" + (n >= 2 ? "s" : "");
  } else {
    reward = mission.RewardValue + " " + (n >= 2 ? names : name);
  }
  return sentence + " before the timer runs out and you'll receive " + reward;
}

}  // namespace game
