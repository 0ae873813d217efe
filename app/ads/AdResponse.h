#pragma once
#include <string>
#include <utility>

#include "app/ads/Ad.h"

namespace game {

// The outcome of a show request, passed to the game as this integer; only Success rewards.
enum AdResponses { Success = 0, Failure = 1, PlayerStoppedReward = 2, NoFill = 3 };

// One outcome: its status, the ad it is for, and the network's details or a short reason.
struct AdResponse {
  AdResponse(AdResponses adResponse, game::Ad ad, std::string logInfo)
      : Status(adResponse), Ad(std::move(ad)), LogInfo(std::move(logInfo)) {}
  AdResponses Status;
  game::Ad Ad;
  std::string LogInfo;
};

}  // namespace game
