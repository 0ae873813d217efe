/*
 * Handles one boost button, from its price and count to the choice itself. SetupItem binds the
 * boost, SelectBoost decides what a tap means, and ToggleSelection carries it out. A choice lives
 * in boostSelected and in BoostHelper::boostList, with reservedCoins_ for coins set aside, and
 * ToggleSelection changes them together. A free choice is also listed in
 * BoostHelper::freeBoostList. The free badge's active state decides whether a tap counts as free.
 */
#include "level/powerups/BoostBtn.h"

#include <algorithm>

#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "app/economy/PlayerManager.h"
#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Selectable.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

std::function<void()> BoostBtn::refreshCoinsElsewhere;

namespace {

// The constant exists for the side effect of its initialiser, which registers the reset; its value
// is not read.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("BoostBtn", [] { BoostBtn::refreshCoinsElsewhere = nullptr; });

bool InGameScene() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == "Game";
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

std::string BoostBtn::CountText(int count) { return count >= 100 ? "99+" : std::to_string(count); }

int BoostBtn::OwnedCount() const {
  const PlayerManager* economy = PlayerManager::instance.get();
  // With no player manager the count is 0, so the button shows the price.
  return economy ? economy->GetItemCount(boostInfo.ID) : 0;
}

bool BoostBtn::FreeUseShown() const {
  const engine::GameObject* badge = freeUseGui.get();
  return badge && badge->activeSelf();
}

void BoostBtn::OnEnable() {
  if (LevelServices::mode == GameModes::Normal) EnableFreeGui();
}

void BoostBtn::SetupItem(const ItemInfo& info) {
  // The button keeps its own copy with the tuned price, as the power-up buttons do.
  boostInfo = info;
  // A tuned price below zero is raised to 0, because a negative one would turn setting coins aside
  // into handing them out.
  boostInfo.Cost = std::max(0, GameValues::GetValue(ItemIDsName(info.ID)));
  bound_ = true;
  if (engine::Text* cost = coinCostText.get()) cost->SetText(std::to_string(boostInfo.Cost));
  UpdateGui();
}

void BoostBtn::UpdateGui() {
  const int n = OwnedCount();
  int shown = n;
  // Chosen on an earlier screen: the count left once the level has taken one.
  auto chosen = BoostHelper::boostList.find(boostInfo.ID);
  // With 3 owned the text reads 2, and with none it stays at 0. CheckMarkActive below still gets
  // the full n, so a player whose single boost is already chosen sees 0 and not the price.
  if (chosen != BoostHelper::boostList.end() && chosen->second && !FreeUseShown()) shown = std::max(0, n - 1);
  if (engine::Text* count = itemsRemaingText.get()) count->SetText(CountText(shown));
  CheckMarkActive(boostSelected, n);
}

void BoostBtn::CheckMarkActive(bool isActive, int currentCount) {
  ToggleCheckmark(isActive);
  // At most one of count and price is visible. A chosen boost or a shown free badge hides both.
  const bool countShown = !isActive && !FreeUseShown() && currentCount > 0;
  const bool costShown = !isActive && !FreeUseShown() && currentCount <= 0;
  if (engine::Text* count = itemsRemaingText.get()) count->gameObject()->SetActive(countShown);
  Show(itemsRemainingHolder, countShown);
  Show(itemCostHolder, costShown);
}

void BoostBtn::ToggleCheckmark(bool status) {
  if (engine::Image* check = checkMark.get()) {
    // The mark is shown through its alpha alone; the object stays active and its colour is kept.
    engine::Color c = check->color();
    c.a = status ? 1.f : 0.f;
    check->SetColor(c);
  }
  Show(greenBG, status);
  if (engine::Image* fill = badgeFill.get()) fill->SetColor(status ? greenColor : darkGreenColor);
}

void BoostBtn::SelectBoost() {
  // Taking a choice back comes first, so it can never end in the store, however few coins are
  // left.
  if (boostSelected) {
    if (FreeUseShown()) {
      auto& free = BoostHelper::freeBoostList;
      free.erase(std::remove(free.begin(), free.end(), boostInfo.ID), free.end());
      ToggleSelection(false, true);
    } else {
      ToggleSelection(false, false);
      // ToggleSelection sets the boostList entry to false only at its end and does not rewrite the
      // count, so the text is refreshed after it.
      UpdateGui();
    }
    return;
  }
  if (FreeUseShown()) {
    auto& free = BoostHelper::freeBoostList;
    if (std::find(free.begin(), free.end(), boostInfo.ID) == free.end()) free.push_back(boostInfo.ID);
    ToggleSelection(true, true);
    return;
  }
  const PlayerManager* economy = PlayerManager::instance.get();
  // With none owned, a price of 300 and 250 coins, the store opens and the choice stays as it was.
  // A missing player manager leads there too.
  if (OwnedCount() <= 0 && (!economy || economy->GetCoins() < boostInfo.Cost)) {
    DisplayStore();
    return;
  }
  ToggleSelection(true, false);
}

void BoostBtn::ToggleSelection(bool status, bool forFree) {
  const int n = OwnedCount();
  // Coins are set aside only by a choice paid with coins, and exactly those are given back:
  // a free or owned choice taken back releases nothing, whatever the count is by then.
  PlayerManager* economy = PlayerManager::instance.get();
  int change = 0;
  // For a price of 300 and none owned, choosing gives change = 300 and reservedCoins_ becomes 300;
  // taking it back gives -300 and returns it to 0. The check for 0 keeps a repeated choice from
  // setting coins aside twice.
  if (status && n <= 0 && !forFree && reservedCoins_ == 0) change = boostInfo.Cost;
  if (!status) change = -reservedCoins_;
  if (change != 0 && economy) {
    economy->BoostCoinsAdjust(change);
    reservedCoins_ += change;
    UpdateCoinValues();
  }
  boostSelected = status;
  CheckMarkActive(status, n);
  BoostHelper::boostList[boostInfo.ID] = status;
}

void BoostBtn::DisplayStore() {
  const bool daily = LevelServices::mode == GameModes::Daily;
  // The entry point is set before LoadStore so that it is already in place when the store opens.
  StoreManager::Get().setEntryPointAndTime(
      daily ? StoreManager::EntryPoint::boostSelect_dailyChallenge_selectBoostWithoutEnoughCoins
            : StoreManager::EntryPoint::boostSelect_selectBoostWithoutEnoughCoins);
  // The scene in front opens it its own way.
  if (!StoreHelper::LoadStore()) engine::Debug::LogWarning("BoostBtn: no store to open from this scene");
}

void BoostBtn::UpdateCoinValues() {
  if (InGameScene()) {
    if (GameManager* game = GameManager::instance.get()) game->UpdateCoinsText();
  } else if (refreshCoinsElsewhere) {
    refreshCoinsElsewhere();
  }
}

// Hides the free badge and withdraws a choice made with it. A button not yet bound by SetupItem,
// or one that cannot be pressed, is left as it is.
void BoostBtn::EnableFreeGui() {
  if (!bound_) return;
  const auto* button = gameObject()->GetComponent<engine::Button>();
  if (button && !button->interactable()) return;
  // The badge goes first because CheckMarkActive and UpdateGui ask FreeUseShown; only with it
  // hidden can the count or the price come back.
  Show(freeUseGui, false);
  auto& free = BoostHelper::freeBoostList;
  if (auto it = std::find(free.begin(), free.end(), boostInfo.ID); it != free.end()) {
    free.erase(it);
    ToggleSelection(false, false);
  }
  UpdateGui();
}

}  // namespace game
