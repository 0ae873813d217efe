/*
 * Lists cameras in the order they were enabled and picks the main one from that list on request.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> list;
  return list;
}
[[maybe_unused]] const bool kReset = StaticState::Register("Camera", [] { Cameras().clear(); });
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
  std::erase_if(Cameras(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

Camera* Camera::main() {
  auto& list = Cameras();
  // Emptied refs go first, since the loops below dereference every entry.
  std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
  for (auto& c : list)
    if (c->isActiveAndEnabled() && c->gameObject()->tag == "MainCamera") return c.get();
  // Reached only when no tagged camera qualified, so a tag beats a name whatever the order.
  for (auto& c : list)
    if (c->isActiveAndEnabled() && c->gameObject()->name == "Main Camera") return c.get();
  return nullptr;
}

}  // namespace engine
