#pragma once
// Builds tween components the way a scene does: fields set before the object wakes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tweentest {

// An inactive object; Wake() activates it, which runs the components' creation and enable hooks.
struct Element {
  engine::GameObject* obj;
  explicit Element(const std::string& name = "Element", engine::GameObject* parent = nullptr)
      : obj(engine::CreateObject(name, parent ? &parent->transform() : nullptr)) {
    obj->SetActive(false);
  }
  template <class T>
  T* Add(const std::function<void(T&)>& configure = {}) {
    T* t = obj->AddComponent<T>();
    if constexpr (requires { t->go; }) t->go = obj;
    if (configure) configure(*t);
    return t;
  }
  void Wake() { obj->SetActive(true); }
  engine::Transform& t() { return obj->transform(); }
  float angle() { return t().localEulerZ(); }
  float sx() { return t().localScale().x; }
};

inline void ExpectVec(engine::Vector3 actual, engine::Vector3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Records the order in which callbacks ran.
struct Trace {
  std::vector<std::string> calls;
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

}  // namespace tweentest
