#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/turn/IUndo.h"

namespace game {

// The participants of the current turn, in the order they registered, each once.
// The scene's undo manager owns one and makes it the current list.
class UndoList {
 public:
  UndoList() = default;
  UndoList(const UndoList&) = delete;
  UndoList& operator=(const UndoList&) = delete;
  ~UndoList();

  // Appends a participant; ignored once the level is won or when it is listed.
  bool Register(IUndo* participant);
  void Unregister(IUndo* participant);
  // A new turn begins.
  void Clear();
  // Undo on every participant, first registered first; then the list is empty.
  void UndoAll();

  int Count() const { return static_cast<int>(list_.size()); }
  bool Contains(const IUndo* participant) const;
  const std::vector<IUndo*>& Participants() const { return list_; }
  // Grows at every turn boundary; participants with several changes in a turn key on it.
  std::uint64_t Turn() const { return turn_; }

  // True once the level is won: nothing registers any more.
  std::function<bool()> isGameWon;

  static UndoList* current;
  static void RegisterToCurrent(IUndo* participant);
  static std::uint64_t CurrentTurn();

 private:
  std::vector<IUndo*> list_;
  std::uint64_t turn_ = 1;
};

}  // namespace game
