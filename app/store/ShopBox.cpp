/*
 * Fills the widgets of a store box from a bundle and reads the shown texts back. SetupShopBox
 * keeps a copy of the bundle, sets the name and badge, then goes through the items and writes
 * their counts to the matching labels. The string getters return what the labels show, not what
 * the bundle holds, so the counts mean something only after the setup. Absent widgets are skipped,
 * which lets boxes with different sets of labels share this code.
 */
#include "app/store/ShopBox.h"

#include <algorithm>

#include "app/extensions/IntExtensions.h"
#include "engine/core/Log.h"

namespace game {

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

void Tint(const engine::Ref<engine::Image>& image, engine::Color color) {
  if (engine::Image* i = image.get()) i->SetColor(color);
}

bool Has(const ShopBundle& bundle, ItemIDs item) {
  return std::any_of(bundle.items.begin(), bundle.items.end(),
                     [item](const RewardInfo& r) { return r.ID == item; });
}

}  // namespace

// An absent label reads as an empty string, the same as a label with no text.
std::string ShopBox::TextOf(const engine::Ref<engine::Text>& text) {
  const engine::Text* t = text.get();
  return t ? t->text() : std::string();
}

// Needs shopBoxType set beforehand, because the coin format depends on it. A count label whose
// item is not in the bundle keeps its earlier text, and for an item listed twice the last entry
// counts.
void ShopBox::SetupShopBox(const ShopBundle& bundle) {
  boxIAP = bundle;
  if (bundleNameText) {
    engine::Debug::Log("SB: " + bundle.name);
    Write(bundleNameText, bundle.name);
  }
  const bool badge = !bundle.badgeText.empty();
  if (engine::Image* image = badgeImage.get()) image->SetEnabled(badge);
  if (engine::GameObject* object = badgeGO.get()) object->SetActive(badge);
  if (engine::Text* text = badgeText.get()) {
    text->SetEnabled(badge);
    if (badge) text->SetText(bundle.badgeText);
  }
  // LookAhead shares the shield label and TripleWord the hammer label, and the label's own item
  // wins. Looking ahead of the loop makes the order of items irrelevant: Hammer 2 followed by
  // TripleWord 5 shows "x2", where plain overwriting would leave "x5". TripleWord 5 without a
  // Hammer shows "x5".
  const bool hasShield = Has(bundle, ItemIDs::ZodezazShield);
  const bool hasHammer = Has(bundle, ItemIDs::Hammer);
  for (const RewardInfo& item : bundle.items) {
    const std::string count = "x" + std::to_string(item.Count);
    switch (item.ID) {
      case ItemIDs::Coins:
        Write(coinCountText, IntExtensions::ConvertToFormattedString(
                                 item.Count, shopBoxType == ShopBoxType::Bundle ? "{0:n0}" : "{0:n0} COINS"));
        break;
      case ItemIDs::LookAhead:
        if (!hasShield) Write(shieldCountText, count);
        break;
      case ItemIDs::FirstClass:
        Write(firstClassCountText, count);
        break;
      case ItemIDs::Revaved:
        Write(revavedCountText, count);
        break;
      case ItemIDs::ZodezazShield:
        Write(shieldCountText, count);
        break;
      case ItemIDs::Undo:
        Write(undoCountText, count);
        break;
      case ItemIDs::WildCard:
        Write(changeLetterCountText, count);
        break;
      case ItemIDs::TripleWord:
        if (!hasHammer) Write(hammerCountText, count);
        break;
      case ItemIDs::Fan:
        Write(fanCountText, count);
        break;
      case ItemIDs::Hammer:
        Write(hammerCountText, count);
        break;
      default:
        break;
    }
  }
}

// Gives the bottom image and the four outlines one colour; the badge and the texts keep theirs.
void ShopBox::SetColor(engine::Color color) {
  SetBottomImageColor(color);
  SetShopBoxOutlineImageColor(color);
  SetLeftBoxOutlineColor(color);
  SetRightBoxOutlineColor(color);
  SetShopBoxOutlineColor(color);
}

void ShopBox::SetBottomImageColor(engine::Color color) { Tint(bottomImage, color); }
void ShopBox::SetShopBoxOutlineImageColor(engine::Color color) { Tint(shopBoxOutlineImage, color); }
void ShopBox::SetLeftBoxOutlineColor(engine::Color color) { Tint(leftBoxOutline, color); }
void ShopBox::SetRightBoxOutlineColor(engine::Color color) { Tint(rightBoxOutline, color); }
void ShopBox::SetShopBoxOutlineColor(engine::Color color) { Tint(shopBoxOutline, color); }

// Reads the label, so the result has the form "x3". Coins fall to the default and give "?"; their
// text comes from coinCountString. An item listed here whose label is absent gives an empty string
// instead.
std::string ShopBox::GetCountStringByItemID(ItemIDs item) const {
  switch (item) {
    case ItemIDs::FirstClass:
      return firstClassCountString();
    case ItemIDs::Revaved:
      return revavedCountString();
    case ItemIDs::ZodezazShield:
      return shieldCountString();
    case ItemIDs::Undo:
      return undoCountString();
    case ItemIDs::WildCard:
      return changeLetterCountString();
    case ItemIDs::Fan:
      return fanCountString();
    case ItemIDs::Hammer:
      return hammerCountString();
    default:
      return "?";
  }
}

}  // namespace game
