/*
 * Copies the pointers to a transform's direct children into a vector, and destroys the children's
 * objects by walking that copy.
 */
#include "app/extensions/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

std::vector<engine::Transform*> TransformExtensions::GetDirectChildren(const engine::Transform& parent) {
  std::vector<engine::Transform*> out;
  for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.GetChild(i));
  return out;
}

void TransformExtensions::DestroyAllChildren(const engine::Transform& parent) {
  // Walking a copy keeps the loop independent of changes to the parent's child list.
  for (engine::Transform* child : GetDirectChildren(parent)) engine::Destroy(child->gameObject());
}

}  // namespace game
