#pragma once

namespace game {

// A participant of the one-turn undo: restores what the current turn changed.
// It leaves the turn's list when it is destroyed, so the list never dangles.
class IUndo {
 public:
  IUndo() = default;
  IUndo(const IUndo&) = delete;
  IUndo& operator=(const IUndo&) = delete;
  virtual ~IUndo();
  virtual void Undo() = 0;
};

}  // namespace game
