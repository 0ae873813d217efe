/*
 * Keeps plain pointers to the turn's participants without owning them. The IUndo destructor lives
 * here because it removes the dying object from the current list. Both Clear and UndoAll raise the
 * turn number, which tells participants that their saved changes are out of date.
 */
#include "board/turn/UndoList.h"
#include "engine/core/StaticState.h"

#include <algorithm>

namespace game {

UndoList* UndoList::current = nullptr;

IUndo::~IUndo() {
  if (UndoList::current) UndoList::current->Unregister(this);
}

UndoList::~UndoList() {
  if (current == this) current = nullptr;
}

bool UndoList::Register(IUndo* participant) {
  if (!participant) return false;
  if (isGameWon && isGameWon()) return false;
  if (Contains(participant)) return false;
  list_.push_back(participant);
  return true;
}

void UndoList::Unregister(IUndo* participant) {
  list_.erase(std::remove(list_.begin(), list_.end(), participant), list_.end());
}

void UndoList::Clear() {
  list_.clear();
  ++turn_;
}

void UndoList::UndoAll() {
  // A participant's undo may register or leave; run over a snapshot.
  const std::vector<IUndo*> participants = std::move(list_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  list_.clear();
  for (IUndo* participant : participants) participant->Undo();
  // Drops participants that registered again while undoing; they belong to the finished turn.
  list_.clear();
  ++turn_;
}

bool UndoList::Contains(const IUndo* participant) const {
  return std::find(list_.begin(), list_.end(), participant) != list_.end();
}

void UndoList::RegisterToCurrent(IUndo* participant) {
  if (current) current->Register(participant);
}

std::uint64_t UndoList::CurrentTurn() { return current ? current->Turn() : 0; }

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("UndoList", [] { UndoList::current = nullptr; });
}  // namespace

}  // namespace game
