#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The modal dialog of every game-scene dialog: shows it with its optional backdrop and a
// punch of its panel, hides it, and fades the backdrop on request. The content of a dialog
// sets itself up when its object is enabled, so every showing runs that again.
class DialogBox final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  void Awake() override;

  void DisplayDialog();
  void DisplayDialogNoPunch();
  void CloseDialog() { CloseDialog(true); }
  void CloseDialog(bool closeBackground);
  // The backdrop's alpha rises from 150 to 255 (of 255) in 0.25 s, or in fadeTime after delay.
  void DarkenBackground(Action darkenComplete);
  void DarkenBackground(Action darkenComplete, float delay, float fadeTime);
  void FadeOutBackground(Action lightenComplete, float delay, float fadeTime);
  engine::GameObject* GetBackground() const { return background.get(); }
  bool IsShown() const { return gameObject()->activeSelf(); }

  // A full-screen backdrop shown and hidden with the dialog (optional).
  engine::Ref<engine::GameObject> background;
  // What the entrance punches: the dialog's panel (its own object when unset).
  engine::Ref<engine::GameObject> panel;

 private:
  void FadeBackground(float from, float to, float delay, float time, Action complete);
  engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace game
