#pragma once

#include <functional>
#include <string>

#include "app/records/ItemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One boost of the dialog before a level (Zodezaz Shield, Revaved, Vozer Odizu): a tap chooses
// it or takes the choice back. An owned boost is paid with one of them when the level starts;
// one the player does not own is paid with coins, set aside at once from the spendable coins;
// without enough of them the tap opens the store instead. The choices go to `BoostHelper`.
class BoostBtn final : public engine::Behaviour {
 public:
  void OnEnable() override;

  // Binds the button to its boost with the boost's tuned price, and shows it.
  void SetupItem(const ItemInfo& info);
  void UpdateGui();
  void UpdateGui(bool /*init*/) { UpdateGui(); }
  ItemIDs GetItemId() const { return boostInfo.ID; }
  // The tap.
  void SelectBoost();
  void ToggleSelection(bool status, bool forFree);
  void CheckMarkActive(bool isActive, int currentCount);
  void ToggleCheckmark(bool status);
  void DisplayStore();
  void UpdateCoinValues();
  void EnableFreeGui();
  bool IsSelected() const { return boostSelected; }
  // "99+" from 100 on.
  static std::string CountText(int count);

  // How a scene other than the game refreshes its coins (the home screen's, the calendar's);
  // the game scene's are its game manager's. Cleared with the engine.
  static std::function<void()> refreshCoinsElsewhere;

  // Set in the scene.
  engine::Ref<engine::GameObject> itemCostHolder;
  engine::Ref<engine::GameObject> greenBG;
  engine::Ref<engine::Image> badgeFill;
  engine::Ref<engine::Text> coinCostText;
  engine::Ref<engine::Image> checkMark;
  engine::Ref<engine::Text> itemsRemaingText;
  // The pill behind the count, shown and hidden with it.
  engine::Ref<engine::GameObject> itemsRemainingHolder;
  engine::Color greenColor{0.30f, 0.74f, 0.38f, 1};
  engine::Color darkGreenColor{0.16f, 0.42f, 0.26f, 1};
  engine::Ref<engine::GameObject> freeUseGui;
  bool boostSelected = false;
  ItemInfo boostInfo;

 private:
  int OwnedCount() const;
  bool FreeUseShown() const;
  bool bound_ = false;
  // The coins this button set aside for its choice.
  int reservedCoins_ = 0;
};

}  // namespace game
