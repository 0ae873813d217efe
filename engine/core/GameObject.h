/*
 * Joins a transform, components and children into one node of the scene tree and answers typed
 * lookups on it. The node owns its children and components, while the links up to parent and scene
 * are plain pointers. The lookups come down to a dynamic_cast over the component list plus an
 * IsAlive test, so a dead component still in the list is passed over. New components go through
 * AddComponent into Attach, which bumps the version that caches compare.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
GameObject* CreateObject(std::string name, Transform* parent);

class GameObject final : public Object {
 public:
  explicit GameObject(std::string objectName);
  ~GameObject() override;

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added, asked to be destroyed or removed: caches of what an
  // object holds compare it instead of the whole list.
  uint64_t componentsVersion() const { return componentsVersion_; }
  std::string tag;
  int layer = 0;

  // The list keeps ownership and the caller gets a plain pointer to a component that is already
  // attached. T's constructor runs before Attach, so gameObject_ is not set yet inside it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Done here because the exact type is known at this point, while Attach sees a plain
    // Component. For a T without this member the line compiles to nothing.
    if constexpr (requires { raw->template NoteOverrides<T>(); }) raw->template NoteOverrides<T>();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Looks at the ancestors too, so a search that starts below an inactive parent finds nothing
    // even if this object's own flag is set.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object and climbs to the root. Active flags are not consulted, so components on
  // inactive ancestors are found.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  // Depth-first list of this object and its descendants.
  std::vector<GameObject*> Descendants(bool includeInactive = true);

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend GameObject* CreateObject(std::string name, Transform* parent);
  friend void DontDestroyOnLoad(GameObject* obj);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf()) ch->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void ComponentsChanged() { ++componentsVersion_; }

  // Points into components_, which owns the transform. The constructor fills it, so transform()
  // dereferences it without a test.
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
};

// Defined here because the body needs GameObject to be complete. A component that is not attached
// yet gets null.
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// A new object under the parent, or at the root of the scene being built, else of the active scene.
GameObject* CreateObject(std::string name, Transform* parent);
inline GameObject* CreateObject(std::string name) { return CreateObject(std::move(name), nullptr); }

}  // namespace engine
