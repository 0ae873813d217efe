#pragma once

#include <functional>
#include <string>

#include "app/records/ItemIDs.h"
#include "app/services/ResourceHelper.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace game {

// On the dialog that starts a level: locks each boost slot below its unlock level and, at the
// level that introduces a boost (and the Revaved bonus), lays a one-time overlay over the
// dialog whose button gives that boost once and selects it.
class UpgradeTutHelper final : public engine::Behaviour {
 public:
  // The overlay created last.
  engine::Ref<engine::Transform> tutObject;
  // Overlays go under the component's parent (the game scene's dialog) rather than under it.
  bool isGameScene = false;
  engine::Ref<engine::Button> zodezazShield, helpingHand, scoreBoost;
  engine::Ref<engine::GameObject> lockedZodezazShield, lockedHelpingHand, lockedScore;
  engine::Ref<engine::Button> revavedInfoButton;
  bool shieldViewedThisPopup = false;

  // Each showing of the dialog decides again.
  void OnEnable() override;
  void ScoreBoostClicked();
  void ZodezazShieldClicked();
  // The shield overlay seen before: selects the shield, grants and stores nothing.
  void PlainShieldClicked();
  void WordTipClicked();
  void RevavedBonusClicked();
  static void SetViewedTut(const std::string& tutViewed);
  static void GrantBonusInventory(ItemIDs id);

 private:
  using Handler = void (UpgradeTutHelper::*)();
  void ShowOverlay(const std::string& address, Handler handler);
  void OverlayArrived(const GameObjectTemplate& overlay, const std::string& address, Handler handler);
  void RemoveOverlay(const std::string& address);
  void ApplyScoreLock(int level);
  void ApplyShieldLock(int level);
  void ApplyTipLock(int level);
  static void Lock(const engine::Ref<engine::Button>& button, const engine::Ref<engine::GameObject>& locked);
  static void Press(const engine::Ref<engine::Button>& button, bool thenDisable);
};

}  // namespace game
