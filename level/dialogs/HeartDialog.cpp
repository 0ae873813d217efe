/*
 * Offers a refill of lives for coins. CheckCoins compares the purse with RefillPrice and goes
 * either to BuyHeart or to the store, and the outcome leaves through the callbacks.
 */
#include "level/dialogs/HeartDialog.h"

#include "app/economy/GameValues.h"
#include "app/economy/PlayerManager.h"
#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "level/game/LevelServices.h"

namespace game {

int HeartDialog::RefillPrice() { return GameValues::GetValue("ValueRefillHearts"); }

void HeartDialog::OnEnable() {
  if (engine::Text* text = costToRefillText.get()) text->SetText(std::to_string(RefillPrice()));
}

void HeartDialog::Update() {
  PlayerManager* economy = PlayerManager::instance.get();
  // From five hearts up the message keeps its last text, as there is no next heart to wait for.
  if (!economy || economy->GetHearts() > 4) return;
  if (engine::Text* text = heartTimer.get())
    text->SetText("Your trip doesn't have to end here.\nYou can wait for " + economy->NextHeartIn() +
                  "\nor get five lives right now.");
}

void HeartDialog::CheckCoins() {
  const PlayerManager* economy = PlayerManager::instance.get();
  if (economy && economy->GetCoins() >= RefillPrice()) {
    BuyHeart();
    return;
  }
  // Neither callback is invoked on this path, so whatever listens for a purchase or a refusal
  // hears nothing.
  LevelServices::OpenStore("outOfLives_coinCounter");
}

void HeartDialog::BuyHeart() {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) return;
  engine::Debug::Log("AdjustItems - BuyHeart");
  BoardServices::PlayAudio("heartRestore", 0.8f);
  const PlayerManager::ExtraData extra = {{"levelType", "main"},
                                          {"levelNumber", std::to_string(LevelServices::CurrentLevel())}};
  // A refused payment ends here: the five hearts and the callback follow only a successful spend.
  if (!economy->SpendCoins(RefillPrice(), "used", "hearts_added", &extra)) return;
  economy->AdjustHearts(5, true, 0);
  heartBoughtCallback.Invoke();
}

}  // namespace game
