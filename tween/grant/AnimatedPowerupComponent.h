#pragma once
#include <memory>
#include <string>

#include "app/records/ItemIDs.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tween/grant/AnimatedFlyingItem.h"

namespace game {

// One power-up icon of a grant, with its amount: it pops, flies to the coin bar and is put
// back where it stood before its first flight.
class AnimatedPowerupComponent : public AnimatedFlyingItem {
 public:
  ItemIDs itemID = ItemIDs::Undo;
  engine::Ref<engine::Text> amountTMPro;
  engine::Ref<engine::Image> itemImage;
  engine::Vector3 savedPosition{0, 0, 0};
  bool isPositionSaved = false;

  // Collects the tweens, then saves the position.
  void Start() override;

  // Saves the local position the first time only.
  void SavePosition();
  // Back to the saved position; nothing before a save.
  void ResetPosition();
  engine::Vector3 GetSavedPosition() const { return savedPosition; }
  // Stops the particles; with clear, those alive go too.
  void StopBurstParticles(bool clear);
  // The amount label reads the symbol, then the text ("+" and "3" read "+3").
  void SetAmountText(const std::string& text, const std::string& prependSymbol);
  void SetItemSprite(std::shared_ptr<engine::Sprite> sprite);
  ItemIDs GetItemID() const { return itemID; }
  void SetItemID(ItemIDs id) { itemID = id; }
  // The argument is not used: the current local position.
  engine::Vector3 GetLocalPositionOffset(engine::Vector3 unused) const;
  void SetLocalPositionOffset(engine::Vector3 position);
};

}  // namespace game
