#pragma once

#include <string>
#include <vector>

#include "board/goals/IGoalBox.h"

namespace game::testing_support {

// Records what the goals draw.
class FakeGoalBox final : public IGoalBox {
 public:
  struct Draw {
    std::string text;
    int value;
    bool immediate;
  };
  void SetupGoalGui(const std::string& h, int maxValue) override {
    header = h;
    max = maxValue;
  }
  void StartUpdate(const std::string& text, int value, bool isImmediate) override {
    draws.push_back({text, value, isImmediate});
  }
  // Takes no immediate flag, so the draw is stored as immediate; a false flag in the list can come
  // only from StartUpdate.
  void UpdateGoalGui(const std::string& text, int value) override { draws.push_back({text, value, true}); }
  void ResetColoredBoxWithUndo() override { ++resets; }
  bool IsShown() const override { return shown; }
  void SetShown(bool s) override { shown = s; }
  void SetParentShown(bool s) override { parentShown = s; }
  void SetGoalName(GoalNames g) override { goalName = g; }
  void SetLeftToRightOrder(int o) override { order = o; }
  void MarkOnUpdate() override { ++markListeners; }
  bool IsMarkedForDelayedUpdate() const override { return marked; }

  // Needs at least one recorded draw, since back() on an empty vector is undefined.
  const Draw& Last() const { return draws.back(); }

  std::string header;
  int max = -1;
  std::vector<Draw> draws;
  int resets = 0;
  bool shown = true;
  bool parentShown = true;
  GoalNames goalName = SCORE;
  int order = -1;
  int markListeners = 0;
  bool marked = false;
};

class FakeDots final : public IRowGoalDots {
 public:
  void ActivateNumberOfDots(int n) override { shownDots = n; }
  void ActivateDot() override { ++lit; }
  void DeactivateDot() override {
    // Stops at zero, so an undo with no dot lit leaves the count at 0 instead of -1.
    if (lit > 0) --lit;
  }
  int shownDots = 0;
  int lit = 0;
};

}  // namespace game::testing_support
