#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;
  bool awoken() const { return awoken_; }

  // Called by the engine; a plain component has no callbacks.
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace engine
