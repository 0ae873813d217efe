/*
 * Turns the ring of a busy overlay while the component is enabled, and separately shows or hides
 * the overlay through the alpha of its two images.
 */
#include "app/startup/ResumeSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ResumeSpinner::ToggleImageAlpha(bool show) {
  // Only the alpha changes and the objects stay active, so a hidden ring goes on turning.
  if (engine::Image* bg = bgImgage.get()) bg->SetColor({0, 0, 0, show ? 0.875f : 0.f});
  if (engine::Image* ring = spinnerImage.get()) ring->SetColor({1, 1, 1, show ? 1.f : 0.f});
}

void ResumeSpinner::OnEnable() {
  engine::Debug::Log("ResumeSpinner - OnEnable");
  // One turn a second, for as long as the overlay is up.
  if (engine::Image* ring = spinnerImage.get())
    engine::Tweens::RotateAroundZ(ring->gameObject(), -360, 1).SetRepeatCount(-1);
}

void ResumeSpinner::OnDisable() {
  engine::Debug::Log("ResumeSpinner - OnDisable");
  // Without this, each new enable would add another endless turn to the ring.
  if (engine::Image* ring = spinnerImage.get()) engine::Tweens::CancelAll(ring->gameObject());
}

void ResumeSpinner::OnDestroy() { engine::Debug::Log("ResumeSpinner - OnDestroy"); }

}  // namespace game
