#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/grant/TextTicker.h"

namespace game {

// The coin counter bar of the screens that show the player's coins: the number, counted up by a
// ticker while a grant flies in, a coin icon that pulses and sparkles, a bar pulse, an optional
// plus sign, and the canvas order a grant raises and puts back.
class StoreBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::GameObject> backgroundGO;
  engine::Ref<engine::GameObject> iconGO;
  engine::Ref<engine::ParticleSystem> iconParticles;
  engine::Ref<engine::GameObject> plusGO;
  bool setPlayerCoinCountOnStart = true;
  bool showPlusOnStart = false;
  // Take the ticker, the two pulses (icon first, bar second) and the canvas from the bar's object.
  bool setupValuesInCode = true;
  engine::Ref<TextTicker> textTicker;
  engine::Ref<ScaleTweenSO> iconPulse;
  engine::Ref<ScaleTweenSO> barPulse;
  engine::Ref<engine::Canvas> canvas;
  std::optional<int> initialSortingOrder;

  // Builds a bar in the kit's style: a pill with the coin icon and the number, its ticker and
  // pulses, at centre (canvas units) under parent.
  static StoreBar* Build(engine::GameObject* parent, engine::Vector2 centre, bool withPlus = false);
  // Makes a kit counter (a pill with its icon and number) a coin bar: the bar lies on the pill,
  // which keeps showing what its scene writes until a grant counts it up. Null without a pill.
  static StoreBar* Attach(engine::Text* value, engine::GameObject* icon);

  void Start() override;

  // The player's spendable coins, "{0:n0}".
  void DisplayPlayerCoinCount();
  void DisplayCustomCoinCount(int coins);
  // Counts the number shown up by the amount.
  void TickCurrentNumber(int amountToAdd);
  // Shows newNumber, then counts up by the amount.
  void TickNewNumber(int newNumber, int amountToAdd);
  void SetTickerDuration(float seconds);
  void PlayIconPulse();
  void PlayBarPulse();
  void PlayIconParticles();
  void TogglePlus(bool show);
  void ToggleShowCV(bool show);
  int GetSortingOrder() const;
  void ChangeStortingOrder(int order);
  // Back to the order of the first frame; nothing on a bar without a canvas.
  void RevertStortingOrder();
  // The fly targets of a grant: the bar and its icon.
  engine::Transform* GetBackgroundTransform() const;
  engine::Transform* GetIconRectTransform() const;

 private:
  void SetUp();
  bool setUp_ = false;
  bool initialOverride_ = false;
};

}  // namespace game
