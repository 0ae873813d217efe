/*
 * Owns a scene's root objects and looks objects up by name through their descendants.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

// Roots are destroyed one at a time from the last to the first, so the order is fixed.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::Find(const std::string& objectName) const {
  for (auto& r : roots_)
    for (GameObject* g : r->Descendants(true))
      if (g->name == objectName && g->IsAlive()) return g;
  return nullptr;
}

}  // namespace engine
