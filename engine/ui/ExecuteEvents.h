#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Finding and calling handlers the way the phone engine's event system does.
struct ExecuteEvents {
  // The handlers of that kind on the object (active and enabled behaviours only).
  template <class H>
  static std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
      if (!c->IsAlive()) continue;
      auto* h = dynamic_cast<H*>(c.get());
      if (!h) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      out.push_back(h);
    }
    return out;
  }
  // The object itself or the nearest parent with such a handler.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (!HandlersOn<H>(g).empty()) return g;
    return nullptr;
  }
  // Calls every handler of that kind on the object; handler exceptions are logged, not thrown.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call) {
    auto hs = HandlersOn<H>(go);
    for (H* h : hs) {
      try {
        call(h);
      } catch (const std::exception& e) {
        Debug::LogException(std::string("Event handler threw: ") + e.what());
      } catch (...) {
        Debug::LogException("Event handler threw");
      }
    }
    return !hs.empty();
  }
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
  }
};

}  // namespace engine
