/*
 * Builds and tears down the nodes of the object tree and tells the engine what changed.
 * CreateObject hands ownership to a parent's child list or a scene's root list and returns a plain
 * pointer. Attach takes over components in the same way, and SetActive reports to the engine when
 * the object's effective state flips.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// The transform goes in without Attach, so the engine gets no OnComponentAdded for it. Being first
// in the list, it is also the last component the destructor pops.
GameObject::GameObject(std::string objectName) {
  name = std::move(objectName);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->name = name;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  if (Engine::Exists()) Engine::Get().ForgetPending(this);
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Under an inactive parent both reads give false, so flipping the flag there notifies nobody.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was != now && Engine::Exists()) Engine::Get().OnHierarchyActiveChanged(this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  c->name = name;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ComponentsChanged();
  if (Engine::Exists()) Engine::Get().OnComponentAdded(raw);
}

std::vector<GameObject*> GameObject::Descendants(bool includeInactive) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!includeInactive && !g->activeSelf_) continue;
    out.push_back(g);
    // Pushed in reverse so that the first child is popped next: children A, B go on as B, A, and
    // A's whole subtree is listed before B.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

GameObject* CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  if (parent) {
    go->parent_ = parent->gameObject();
    const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent->gameObject()->children())
        .push_back(std::move(owned));
  } else {
    Engine& e = Engine::Get();
    Scene* s = e.buildScene() ? e.buildScene() : (e.activeScene ? e.activeScene : &e.defaultScene());
    go->scene_ = s;
    s->roots().push_back(std::move(owned));
  }
  return go;
}

}  // namespace engine
