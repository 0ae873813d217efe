/*
 * Turns the JSON text of an event definition into a struct, or into a reason why not. FromText
 * parses, converts and then calls Problem, which stops at the first value out of bounds. The
 * stored progress runs the same check on the definition it carries.
 */
#include "daily/liveevent/LiveEventData.h"

#include <exception>

namespace game {

std::optional<std::string> LiveEventData::Problem() const {
  if (word_count < 0 || word_count > kMaxWords)
    return "word_count " + std::to_string(word_count) + " is out of range";
  if (coin_reward < 0 || coin_reward > kMaxCoins)
    return "coin_reward " + std::to_string(coin_reward) + " is out of range";
  if (length_hours < 0 || length_hours > kMaxHours)
    return "length_hours " + std::to_string(length_hours) + " is out of range";
  if (op_name.size() > kMaxNameChars) return std::string("op_name is too long");
  if (op_header_image_url.size() > kMaxUrlChars) return std::string("op_header_image_url is too long");
  // These texts are checked for length alone, so one that is no date or number still passes here.
  for (const std::string* text : {&start_date, &end_date, &startingLevelEligible, &fromLastLevelEligible}) {
    if (text->size() > 32) return std::string("a date or level text is too long");
  }
  return std::nullopt;
}

std::optional<LiveEventData> LiveEventData::FromText(const std::string& text, std::string* why) {
  std::string reason;
  const std::optional<engine::Json> json = engine::ParseJson(text, &reason, {kMaxTextBytes, kMaxDepth});
  LiveEventData data;
  if (json) {
    // A failed conversion throws; the catch makes it a reason, and the bounds check is then
    // skipped.
    try {
      data = json->get<LiveEventData>();
    } catch (const std::exception& e) {
      reason = e.what();
    }
    if (reason.empty()) {
      if (std::optional<std::string> problem = data.Problem()) reason = *problem;
    }
  }
  if (!reason.empty()) {
    if (why) *why = reason;
    return std::nullopt;
  }
  return data;
}

}  // namespace game
