/*
 * Implements the game scene's daily interface with the calendar and live event classes, so that
 * scene reaches them through DailyPieces alone. Register has to run before the pieces are asked
 * for.
 */
#include "daily/calendar/DailyGamePieces.h"

#include "daily/calendar/AllDoneDialog.h"
#include "daily/calendar/DailyChallengeComplete.h"
#include "daily/calendar/KeysSequence.h"
#include "daily/liveevent/EventManager.h"
#include "level/game/DailyPieces.h"
#include "level/game/GameManager.h"

namespace game {

namespace {

class Pieces final : public IDailyPieces {
 public:
  void BuildDailyEnd(engine::GameObject* canvas, GameManager* game) override {
    DailyChallengeComplete::Build(canvas, game);
    AllDoneDialog::Build(canvas, game);
    if (KeysSequence* keys = KeysSequence::Build(); keys && game) game->animatedKeys = keys->gameObject();
  }
  std::optional<int> LiveEventInProgress() override {
    EventManager* events = EventManager::i.get();
    // A missing event manager and an event not in progress give the same empty answer.
    if (!events || !events->CheckIfInProgress()) return std::nullopt;
    return events->GetInProgressId();
  }
  void AddLiveEventWords(int words) override {
    if (EventManager* events = EventManager::i.get()) events->UpdateProgressData(words);
  }
};

// Static, so the address handed over in Register stays valid while the program runs.
Pieces pieces;

}  // namespace

void DailyGamePieces::Register() { DailyPieces::Set(&pieces); }

}  // namespace game
