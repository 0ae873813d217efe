/*
 * Routes the board's calls to whatever has been plugged in, held in file-wide pointers and
 * callbacks, and otherwise to a fallback, except for the tutorial, which is then null. Passing
 * nullptr or an empty function to a setter brings the fallback back. The pointers are not owned,
 * so each must be cleared before its object dies.
 */
#include "board/BoardServices.h"

#include "app/economy/PlayerManager.h"
#include "app/services/AudioManager.h"
#include "app/services/GameEvents.h"
#include "board/NoGameManager.h"
#include "board/turn/MissionProgressLink.h"
#include "engine/core/StaticState.h"

namespace game {
namespace {

NoGameManager g_defaultGame;
IGameManager* g_game = nullptr;
ITutorialHost* g_tutorial = nullptr;
IMissionProgress* g_missions = nullptr;
std::function<bool(ItemIDs)> g_redeemAbility;
std::function<void(const std::string&, const BoardServices::EventParameters&, bool)> g_events;

}  // namespace

// Chosen anew on each call, so a reference kept across SetGame still names the earlier manager.
IGameManager& BoardServices::Game() { return g_game ? *g_game : g_defaultGame; }
void BoardServices::SetGame(IGameManager* game) { g_game = game; }
ITutorialHost* BoardServices::Tutorial() { return g_tutorial; }
void BoardServices::SetTutorial(ITutorialHost* tutorial) { g_tutorial = tutorial; }

void BoardServices::UpdateMissionProgress(GoalNames goal, int amount) {
  if (g_missions)
    g_missions->UpdateMissionProgress(goal, amount);
  else
    MissionProgressLink::Report(goal, amount);
}
void BoardServices::SetMissions(IMissionProgress* missions) { g_missions = missions; }

bool BoardServices::RedeemAbility(ItemIDs id) {
  // A plugged-in callback has the last word: when it returns false, the economy is not asked.
  if (g_redeemAbility) return g_redeemAbility(id);
  // Without the economy (a board on its own) every use is free.
  PlayerManager* economy = PlayerManager::instance.get();
  return economy ? economy->RedeemAbility(id) : true;
}
void BoardServices::SetRedeemAbility(std::function<bool(ItemIDs)> redeem) {
  g_redeemAbility = std::move(redeem);
}

void BoardServices::PlayAudio(const std::string& clip, float volume) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, volume, 0, false, ""));
}

void BoardServices::LogEvent(const std::string& name, const EventParameters& parameters,
                             bool includeInventory) {
  if (g_events) {
    g_events(name, parameters, includeInventory);
    // Without this return the event would also reach the game's analytics.
    return;
  }
  GameEvents::Log(name, GameEvents::TextParameters(parameters.begin(), parameters.end()), includeInventory);
}
void BoardServices::SetEventLog(std::function<void(const std::string&, const EventParameters&, bool)> log) {
  g_events = std::move(log);
}

namespace {
// What the last engine's scene plugged in is gone with it.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("BoardServices", [] {
  // Game() tests only for null, so a pointer left from a destroyed scene would be used; null
  // brings back g_defaultGame.
  g_game = nullptr;
  g_tutorial = nullptr;
  g_missions = nullptr;
  g_redeemAbility = nullptr;
  g_events = nullptr;
});
}  // namespace

}  // namespace game
