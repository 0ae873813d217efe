#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "level/game/DailyPieces.h"
#include "tween/sequences/TweenSequenceBase.h"

namespace game {

class GameManager;

// Carries a daily level's keys to the calendar: from the level-end dialog's row they fly up
// into a fan and float while the screen darkens; the calendar loads under them (this object
// survives the load), and they fly down one by one onto its key, filling the month's bar.
class KeysSequence final : public TweenSequenceBase, public IKeysFlight {
 public:
  static constexpr int kKeys = 4;
  static constexpr int kSlots = 7;
  // The fan slot of each key, by the number of keys.
  static int SlotFor(int keys, int key);

  // Set where it is built.
  engine::Ref<engine::GameObject> keysContainerGO;          // children 0 to 3: the keys
  engine::Ref<engine::GameObject> keyUpTargetsContainerGO;  // children 0 to 6: the fan
  engine::Ref<engine::GameObject> backgroundGO;             // the darkening, with a canvas group
  engine::Ref<engine::GameObject> clickBlockerGO;
  float delayBetweenKeyUp = 0.05f;
  float delayBetweenKeyDown = 0.2f;
  float delayBeforeSceneChange = 0.35f;
  float delayBeforeKeyDown = 0.2f;
  const char* sound1 = "Whoosh";
  const char* sound3 = "GlassTink2";

  int numberOfKeys = 0;
  bool isCollectAllDialog = false;

  // Makes the sequence's full-screen layer in the scene being built, idle until set up.
  static KeysSequence* Build();
  // The flight the game scene holds, or null.
  static KeysSequence* Of(const GameManager& game);

  void Reset() override;
  // The row of the dialog that shows the keys: the win's (collect all) or the others', the
  // earned ones lit.
  void Setup(int count, bool collectAll) override;
  // The row at a dialog's own key row (canvas units), with a punch to draw the eye.
  void Setup(int count, engine::Vector2 rowCentre) override;
  void DisplayKeys(int earned);
  void RemoveKeys();
  // The flight; it ends with the calendar loaded and this object gone.
  void Play() override;
  void RemoveKeyOutlines();

 protected:
  void ComponentSetup() override;
  void TweenSetup() override {}

 private:
  void Start() override;
  engine::Routine Flight();
  void PlaceRow(engine::Vector2 centre);
  engine::GameObject* Key(int key) const;
  engine::GameObject* Slot(int slot) const;
  std::vector<engine::Ref<engine::GameObject>> keys, keyUpTargets;
  bool started_ = false;
  bool playing_ = false;
};

}  // namespace game
