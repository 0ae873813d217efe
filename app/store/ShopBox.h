#pragma once
#include <string>

#include "app/records/ItemIDs.h"
#include "app/store/ShopBoxType.h"
#include "app/store/ShopBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One box of the store: the bundle's name, a badge, a count label per item and the coin amount,
// in a colour. The grant animation reads its labels to know what to fly. Every label may be
// missing on a given box; a missing one is skipped.
class ShopBox : public engine::Behaviour {
 public:
  ShopBundle boxIAP;
  ShopBoxType shopBoxType = ShopBoxType::Bundle;
  engine::Ref<engine::Text> bundleNameText;
  engine::Ref<engine::Text> coinCountText;
  engine::Ref<engine::Text> shieldCountText;
  engine::Ref<engine::Text> xrayCountText;  // never written
  engine::Ref<engine::Text> firstClassCountText;
  engine::Ref<engine::Text> changeLetterCountText;
  engine::Ref<engine::Text> undoCountText;
  engine::Ref<engine::Text> revavedCountText;
  engine::Ref<engine::Text> hammerCountText;
  engine::Ref<engine::Text> fanCountText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> unavailableText;
  engine::Ref<engine::Text> badgeText;
  engine::Ref<engine::GameObject> badgeGO;
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<engine::Image> bottomImage;
  engine::Ref<engine::Image> shopBoxOutlineImage;
  engine::Ref<engine::Image> shopBoxOutline;
  engine::Ref<engine::Image> leftBoxOutline;
  engine::Ref<engine::Image> rightBoxOutline;

  // Fills the labels from the bundle: its name, its badge (hidden when empty), "x3" per item and
  // the coins ("1,100" on a bundle box, "1,100 COINS" on any other).
  void SetupShopBox(const ShopBundle& bundle);
  void SetColor(engine::Color color);
  void SetBottomImageColor(engine::Color color);
  void SetShopBoxOutlineImageColor(engine::Color color);
  void SetLeftBoxOutlineColor(engine::Color color);
  void SetRightBoxOutlineColor(engine::Color color);
  void SetShopBoxOutlineColor(engine::Color color);
  ShopBoxType GetShopBoxType() const { return shopBoxType; }
  // The text of the item's count label; "?" for an item without one.
  std::string GetCountStringByItemID(ItemIDs item) const;

  std::string bundleNameString() const { return TextOf(bundleNameText); }
  std::string coinCountString() const { return TextOf(coinCountText); }
  std::string shieldCountString() const { return TextOf(shieldCountText); }
  std::string xrayCountString() const { return TextOf(xrayCountText); }
  std::string firstClassCountString() const { return TextOf(firstClassCountText); }
  std::string changeLetterCountString() const { return TextOf(changeLetterCountText); }
  std::string undoCountString() const { return TextOf(undoCountText); }
  std::string revavedCountString() const { return TextOf(revavedCountText); }
  std::string hammerCountString() const { return TextOf(hammerCountText); }
  std::string fanCountString() const { return TextOf(fanCountText); }
  std::string priceString() const { return TextOf(priceText); }
  std::string unavailableString() const { return TextOf(unavailableText); }
  std::string badgeString() const { return TextOf(badgeText); }

 private:
  static std::string TextOf(const engine::Ref<engine::Text>& text);
};

}  // namespace game
