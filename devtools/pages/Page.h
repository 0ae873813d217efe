#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The base of every developer page. A page is a component on a copy of a page template;
// its `Build` fills the template's areas with widgets through the widget factory.
class Page : public engine::Behaviour {
 public:
  std::string PageName;
  std::string PageMode;
  int accessibilityPriority = 9001;
  bool LogFirebaseVisitToThisScreen = true;
  bool DebugThis = false;

  virtual Page* Build(engine::GameObject* canvas);
  virtual void Style() {}
  virtual void Reload() {}
  virtual void WhenPagePoppedOff() {}
  virtual void FirebaseSetNameAndMode(const std::string& pageName, const std::string& pageMode);
  virtual void FirebaseLogVisit() {}
  virtual void DebugPrint(const std::string& text);

  // 9000, 8999, ... on a fresh page.
  int GetNextAccessibilityPriorityLevel() { return --accessibilityPriority; }
};

}  // namespace game
