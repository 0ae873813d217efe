/*
 * Decides, each time it is enabled, whether an upgrade slot is locked, left open or introduced
 * with a tutorial overlay, going by the current level and by flags in the preferences. An overlay
 * is requested by address and arrives through a callback, which ties its button to one of the
 * Clicked handlers. The handler takes the overlay away and presses the real button for the player;
 * most also store a viewed flag first, so that the introduction is not repeated.
 */
#include "level/tutorial/UpgradeTutHelper.h"

#include "app/economy/GameValues.h"
#include "app/economy/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "level/game/LevelServices.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

bool InCalendar() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == "Calendar";
}

// A key that was never stored reads as 0, which the checks below take as not viewed or not
// unlocked.
int Flag(const char* key) { return platform::Prefs::GetInt(key, 0); }

}  // namespace

// Nothing here undoes a lock: an open slot is simply one left untouched. Either reference may be
// empty.
void UpgradeTutHelper::Lock(const engine::Ref<engine::Button>& button,
                            const engine::Ref<engine::GameObject>& locked) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(false);
  if (engine::GameObject* picture = locked.get()) picture->SetActive(true);
}

// Locks up to level 8; level 9 is where OnEnable introduces the slot. The other two locks likewise
// end one level before their introduction, at 22 and 17.
void UpgradeTutHelper::ApplyScoreLock(int level) {
  if (level <= 8) Lock(scoreBoost, lockedScore);
}

// A stored unlock flag of 1 keeps the shield open even below level 23.
void UpgradeTutHelper::ApplyShieldLock(int level) {
  if (level <= 22 && Flag("ZodezazUnlocked18") == 0) Lock(zodezazShield, lockedZodezazShield);
}

void UpgradeTutHelper::ApplyTipLock(int level) {
  if (level <= 17) Lock(helpingHand, lockedHelpingHand);
}

void UpgradeTutHelper::OnEnable() {
  const int level = LevelServices::CurrentLevel();
  // The calendar only shows the locks and never starts an overlay.
  if (InCalendar()) {
    ApplyScoreLock(level);
    ApplyShieldLock(level);
    ApplyTipLock(level);
    return;
  }
  if (level == 9 && Flag("scoreBoostViewed") != 1) {
    ShowOverlay("scoreBoostTut", &UpgradeTutHelper::ScoreBoostClicked);
  } else {
    ApplyScoreLock(level);
  }
  if (level == 23 && Flag("shieldBoostViewed") != 1) {
    ShowOverlay("shieldBoostTut", &UpgradeTutHelper::ZodezazShieldClicked);
    // The early unlock is used up here, so the next visit at this level does not take the granting
    // branch below.
    if (Flag("ZodezazUnlocked18") == 1) platform::Prefs::SetInt("ZodezazUnlocked18", 0);
  } else if (level == 23) {
    // Ends the whole method, so the bonus overlay at the end is skipped too. No tip lock is
    // missed, since that one stops at level 17.
    if (shieldViewedThisPopup) return;
    if (Flag("ZodezazUnlocked18") == 1) {
      ShowOverlay("shieldBoostTut", &UpgradeTutHelper::ZodezazShieldClicked);
      platform::Prefs::SetInt("ZodezazUnlocked18", 0);
      return;
    }
    // Later visits at level 23 still show the overlay, but with the handler that grants nothing.
    ShowOverlay("shieldBoostTut", &UpgradeTutHelper::PlainShieldClicked);
  } else {
    ApplyShieldLock(level);
  }
  if (level == 18 && Flag("tipBoostViewed") != 1) {
    ShowOverlay("tipBoostTut", &UpgradeTutHelper::WordTipClicked);
  } else {
    ApplyTipLock(level);
  }
  if (level < GameValues::GetValue("RevavedBonusUnlock") || Flag("revavedBonusViewed") == 1) return;
  const bool daily = LevelServices::mode == GameModes::Daily;
  engine::Debug::Log(std::string("UpgradeTutHelper: game mode ") + (daily ? "Daily" : "Normal"));
  // The viewed flag stays unset in a daily game, so the overlay can still appear in a normal one.
  if (daily || InCalendar()) return;
  ShowOverlay("revavedBonusTut", &UpgradeTutHelper::RevavedBonusClicked);
}

// The overlay may arrive after this helper is gone, so the callback holds a reference and checks
// it. The address is copied for the same reason.
void UpgradeTutHelper::ShowOverlay(const std::string& address, Handler handler) {
  engine::Ref<UpgradeTutHelper> self(this);
  ResourceHelper::GetTutorialStage(address, [self, address, handler](GameObjectTemplate overlay) {
    if (UpgradeTutHelper* helper = self.get()) helper->OverlayArrived(overlay, address, handler);
  });
}

void UpgradeTutHelper::OverlayArrived(const GameObjectTemplate& overlay, const std::string& address,
                                      Handler handler) {
  // RemoveOverlay picks the parent by the same rule; change both together or the overlay will not
  // be found.
  engine::Transform* parent = isGameScene && transform().parent() ? transform().parent() : &transform();
  engine::GameObject* created = overlay ? overlay.Instantiate(parent) : nullptr;
  if (!created) {
    // The slot stays as it is: neither introduced nor locked on this showing.
    engine::Debug::LogWarning("UpgradeTutHelper: no overlay \"" + address + "\"");
    return;
  }
  // RemoveOverlay searches by this name, so it must be exactly the address.
  created->name = address;
  created->transform().SetLocalScale({1, 1, 1});
  created->transform().SetLocalPosition({0, 0, 0});
  created->transform().SetAnchoredPosition({0, 0});
  tutObject = &created->transform();
  if (engine::Button* button = created->GetComponentInChildren<engine::Button>(true)) {
    engine::Ref<UpgradeTutHelper> self(this);
    button->onClick.AddListener([self, handler] {
      if (UpgradeTutHelper* helper = self.get()) (helper->*handler)();
    });
  }
  // GetChild(3) is the fourth child, hence the count of more than 3.
  if (address == "revavedBonusTut" && created->transform().childCount() > 3) {
    engine::GameObject* pointer = created->transform().GetChild(3)->gameObject();
    engine::Tweens::MoveLocalY(pointer, 25.8f, 1.f).SetRepeatCount(-1).SetLoopMode(37);  // ping-pong, endless
  }
}

void UpgradeTutHelper::RemoveOverlay(const std::string& address) {
  engine::Transform* parent = isGameScene && transform().parent() ? transform().parent() : &transform();
  for (int k = 0; k < parent->childCount(); ++k) {
    engine::GameObject* child = parent->GetChild(k)->gameObject();
    // A child already marked as destroyed may still be in the list, so it is passed over.
    if (child->name == address && child->IsAlive()) {
      engine::Destroy(child);
      return;
    }
  }
}

// Runs the button's own listeners as if it had been tapped, and only then disables it, so that a
// second tap cannot repeat the choice.
void UpgradeTutHelper::Press(const engine::Ref<engine::Button>& button, bool thenDisable) {
  engine::Button* b = button.get();
  if (!b) return;
  b->onClick.Invoke();
  if (thenDisable) b->SetInteractable(false);
}

void UpgradeTutHelper::ScoreBoostClicked() {
  platform::Prefs::SetInt("scoreBoostViewed", 1);
  // The grant comes before the press, so the button's listeners run with the free item already
  // added.
  GrantBonusInventory(ItemIDs::FirstClass);
  RemoveOverlay("scoreBoostTut");
  Press(scoreBoost, true);
}

void UpgradeTutHelper::ZodezazShieldClicked() {
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  GrantBonusInventory(ItemIDs::ZodezazShield);
  RemoveOverlay("shieldBoostTut");
  Press(zodezazShield, true);
  // The viewed flag is now 1, so enabling again would enter the repeat branch; this mark stops
  // that for as long as this helper lives.
  shieldViewedThisPopup = true;
}

void UpgradeTutHelper::PlainShieldClicked() {
  RemoveOverlay("shieldBoostTut");
  Press(zodezazShield, true);
  shieldViewedThisPopup = true;
}

void UpgradeTutHelper::WordTipClicked() {
  platform::Prefs::SetInt("tipBoostViewed", 1);
  GrantBonusInventory(ItemIDs::Revaved);
  RemoveOverlay("tipBoostTut");
  Press(helpingHand, true);
}

// Grants nothing and leaves the button usable, so the information can be opened again.
void UpgradeTutHelper::RevavedBonusClicked() {
  platform::Prefs::SetInt("revavedBonusViewed", 1);
  RemoveOverlay("revavedBonusTut");
  Press(revavedInfoButton, false);
}

void UpgradeTutHelper::SetViewedTut(const std::string& tutViewed) { platform::Prefs::SetInt(tutViewed, 1); }

// Adds one of the item; without a running PlayerManager nothing is granted.
void UpgradeTutHelper::GrantBonusInventory(ItemIDs id) {
  if (PlayerManager* economy = PlayerManager::instance.get())
    economy->AdjustItems(id, 1, "freshInstallGrant", "");
}

}  // namespace game
