#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ColorTargets.h"

namespace engine {

// Alpha, interactivity and raycast blocking for a whole subtree.
class CanvasGroup final : public Behaviour, public IAlphaTarget {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

}  // namespace engine
