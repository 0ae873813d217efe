#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class GameManager;

// The keys' flight from a daily level's end to the calendar, as the game manager drives it.
class IKeysFlight {
 public:
  virtual ~IKeysFlight() = default;
  // The row of the dialog that shows the keys: the four-key win's (collect all) or the others'.
  virtual void Setup(int count, bool collectAll) = 0;
  // The row at a dialog's own key row (canvas units).
  virtual void Setup(int count, engine::Vector2 rowCentre) = 0;
  // The flight; it ends with the calendar loaded.
  virtual void Play() = 0;
};

// The four-key win dialog of a daily level, as the game manager updates it.
class IKeyWinDialog {
 public:
  virtual ~IKeyWinDialog() = default;
  virtual void UpdateKeyCount(int keys) = 0;
};

// The all-done dialog of a daily level whose continues are all used, as the game manager
// shows it: the keys it holds are set before it opens.
class IAllDoneDialog {
 public:
  virtual ~IAllDoneDialog() = default;
  virtual void UpdateKeyCount(int keys) = 0;
};

// What the game scene needs of the daily challenge and the live event, which are built above
// the level (daily/). The daily library registers its pieces with the calendar's scene; a game
// scene without them plays its levels with no key dialog, keys' flight or live-event words.
class IDailyPieces {
 public:
  virtual ~IDailyPieces() = default;
  // Builds a daily level's end pieces into the game scene: the four-key win dialog, hidden, as
  // the game's `keyWinDialog`, the all-done dialog, hidden, as its `allDoneDialog`, and the
  // keys' flight as its `animatedKeys`.
  virtual void BuildDailyEnd(engine::GameObject* canvas, GameManager* game) = 0;
  // The id of the live event in progress (a check that expires an event past its end).
  virtual std::optional<int> LiveEventInProgress() = 0;
  // A won level's words count toward the running live event.
  virtual void AddLiveEventWords(int words) = 0;
};

class DailyPieces {
 public:
  // The registered pieces, or null.
  static IDailyPieces* Current();
  static void Set(IDailyPieces* pieces);
};

}  // namespace game
