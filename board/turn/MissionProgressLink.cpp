/*
 * Passes mission progress on with the current turn's number and, if the missions return true,
 * registers one shared link, so several reports in a turn need one undo entry.
 */
#include "board/turn/MissionProgressLink.h"

#include "app/economy/MissionManager.h"
#include "board/turn/UndoList.h"
#include "board/turn/UndoManager.h"

namespace game {
namespace {
MissionProgressLink g_link;
}

void MissionProgressLink::Report(GoalNames goal, int amount) {
  MissionManager* missions = MissionManager::i.get();
  if (missions && missions->UpdateMissionProgress(goal, amount, UndoList::CurrentTurn()))
    UndoManager::Register(&g_link);
}

void MissionProgressLink::Undo() {
  if (MissionManager* missions = MissionManager::i.get()) missions->Undo();
}

}  // namespace game
