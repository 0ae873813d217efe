/*
 * Runs a power-up icon's position, burst, label and picture. Start records the resting position,
 * and ResetPosition returns the icon there after a flight.
 */
#include "tween/grant/AnimatedPowerupComponent.h"

#include "engine/core/Transform.h"

namespace game {

void AnimatedPowerupComponent::Start() {
  SetupTweens();
  SavePosition();
}

// The first save wins: a caller that saves before Start keeps its value, and a call made in
// mid-flight cannot replace the resting place.
void AnimatedPowerupComponent::SavePosition() {
  if (isPositionSaved) return;
  savedPosition = transform().localPosition();
  isPositionSaved = true;
}

void AnimatedPowerupComponent::ResetPosition() {
  if (isPositionSaved) transform().SetLocalPosition(savedPosition);
}

void AnimatedPowerupComponent::StopBurstParticles(bool clear) {
  engine::ParticleSystem* particles = burstParticles.get();
  if (!particles) return;
  particles->Stop(true, clear ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                              : engine::ParticleSystemStopBehavior::StopEmitting);
}

void AnimatedPowerupComponent::SetAmountText(const std::string& text, const std::string& prependSymbol) {
  if (engine::Text* label = amountTMPro.get()) label->SetText(prependSymbol + text);
}

void AnimatedPowerupComponent::SetItemSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* image = itemImage.get()) image->SetSprite(std::move(sprite));
}

engine::Vector3 AnimatedPowerupComponent::GetLocalPositionOffset(engine::Vector3 /*unused*/) const {
  return transform().localPosition();
}

// Sets the local position outright rather than adding to it, so a value from
// GetLocalPositionOffset can be passed straight back.
void AnimatedPowerupComponent::SetLocalPositionOffset(engine::Vector3 position) {
  transform().SetLocalPosition(position);
}

}  // namespace game
