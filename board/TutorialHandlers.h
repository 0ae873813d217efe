#pragma once

namespace game {

// What a tutorial hotspot laid over a board object can drive on it. A hotspot binds to every
// one of these that a component of its target implements.
class ITutorialUpHandler {
 public:
  virtual ~ITutorialUpHandler() = default;
  virtual void TutorialUp() = 0;
};

class ITutorialDownHandler {
 public:
  virtual ~ITutorialDownHandler() = default;
  virtual void TutorialDown() = 0;
};

class ITutorialEnterHandler {
 public:
  virtual ~ITutorialEnterHandler() = default;
  virtual void TutorialEnter() = 0;
};

class ITutorialExitHandler {
 public:
  virtual ~ITutorialExitHandler() = default;
  virtual void TutorialExit() = 0;
};

// A board object that takes part in a tutorial only while the step has made it live.
class ITutorialActiveHandler {
 public:
  virtual ~ITutorialActiveHandler() = default;
  virtual void TutorialActive() = 0;
  virtual void TutorialInActive() = 0;
};

}  // namespace game
