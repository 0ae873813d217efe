/*
 * Turns the remote gift text into a list, taking it whole or not at all, and finds gifts in it by
 * number. Each rejection goes through one helper that logs the reason and returns an empty
 * optional.
 */
#include "daily/calendar/GiftList.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "platform/files/OutsideText.h"

namespace game {

// The pointer leads into Gifts, so it must not outlive the list or a change to that vector.
const Gift* GiftList::Find(int giftNum) const {
  auto it =
      std::find_if(Gifts.begin(), Gifts.end(), [giftNum](const Gift& g) { return g.giftNum == giftNum; });
  return it == Gifts.end() ? nullptr : &*it;
}

std::optional<GiftList> GiftList::FromText(const std::string& text) {
  auto refuse = [&](const std::string& why) -> std::optional<GiftList> {
    engine::Debug::LogWarning(std::string("DailyManager - the gift list \"") + kRemoteKey + "\" " + why +
                              ": " + platform::OutsideText::ForLog(text, 80));
    return std::nullopt;
  };
  if (text.empty()) return refuse("is empty");
  std::string why;
  const std::optional<engine::Json> json = engine::ParseJson(text, &why, {kMaxTextBytes, kMaxDepth});
  if (!json) return refuse("is not JSON (" + why + ")");
  GiftList list;
  try {
    if (!json->is_object() || !json->contains("Gifts")) return refuse("is not a gift list");
    list = json->get<GiftList>();
  } catch (const std::exception& e) {
    return refuse(std::string("does not read (") + e.what() + ")");
  }
  if (list.Gifts.empty()) return refuse("has no gifts");
  for (const Gift& gift : list.Gifts) {
    for (const RewardInfo& item : gift.bundleItems) {
      // A count of exactly 1,000,000 passes; one item above it rejects the whole list.
      if (item.Count > kMaxCount)
        return refuse("gives more than " + std::to_string(kMaxCount) + " of an item");
    }
  }
  return list;
}

}  // namespace game
