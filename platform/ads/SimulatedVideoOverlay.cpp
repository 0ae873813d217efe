#include "platform/ads/SimulatedVideoOverlay.h"

#include "engine/core/Time.h"
#include "platform/ads/RewardedAds.h"

namespace platform {

void SimulatedVideoOverlay::Update() { RewardedAds::Tick(engine::Time::deltaTime); }
void SimulatedVideoOverlay::Close() { RewardedAds::ClosePlayingAd(); }
void SimulatedVideoOverlay::Click() { RewardedAds::ClickPlayingAd(); }

double SimulatedVideoOverlay::RemainingSeconds() const { return RewardedAds::PlayingSecondsLeft(); }

}  // namespace platform
