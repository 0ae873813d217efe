#pragma once
#include "engine/core/Json.h"

namespace game {

// The kind of a store box and of a grant: coins and items, coins alone, or neither.
enum class ShopBoxType { Bundle = 0, Coins = 1, None = 2 };
VORNA_JSON_ENUM(ShopBoxType,
                {{ShopBoxType::Bundle, "Bundle"}, {ShopBoxType::Coins, "Coins"}, {ShopBoxType::None, "None"}})

}  // namespace game
