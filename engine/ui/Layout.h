#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Overrides of the sizes a layout group reads from a child; a negative value is unset.
class LayoutElement final : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;
};

// Arranges its active children; positions and (optionally) sizes are driven by it.
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Totals along an axis (0 horizontal, 1 vertical) after CalculateLayout.
  virtual void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) = 0;
  virtual void SetLayoutAlongAxis(int axis) = 0;
  float preferredWidth();
  float preferredHeight();
  float minWidth();
  float minHeight();

 protected:
  // The active children that take part, listed once per layout pass (both axes read it).
  const std::vector<RectTransform*>& Children();
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;

 private:
  LayoutPartCount counted_;
  std::vector<RectTransform*> kids_;
  uint64_t kidsPass_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool childControlWidth = true, childControlHeight = true;
  bool reverseArrangement = false;
  void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) override;
  void SetLayoutAlongAxis(int axis) override;

 protected:
  virtual bool isVertical() const = 0;

 private:
  struct ChildSize {
    float min, preferred, flexible;
  };
  // Every listed child's sizes on the axis, and the totals over them: laying out asks both,
  // so each child is asked once.
  void CalcAlongAxis(const std::vector<RectTransform*>& kids, int axis, float& min, float& preferred,
                     float& flexible);
  // A child's minimum, preferred and flexible size on the axis, as this group sees it.
  ChildSize ChildSizes(RectTransform& child, int axis);
  std::vector<ChildSize> sizes_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool isVertical() const override { return true; }
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) override;
  void SetLayoutAlongAxis(int axis) override;
};

// Sizes its own rect to its content.
class ContentSizeFitter final : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  LayoutPartCount counted_;
};

struct LayoutUtility {
  static float GetMinSize(RectTransform& rt, int axis);
  static float GetPreferredSize(RectTransform& rt, int axis);
  static float GetFlexibleSize(RectTransform& rt, int axis);
  static bool Ignored(RectTransform& rt);
};

struct LayoutRebuilder {
  // Lays out the rect's subtree now: widths first, then heights, then the texts in it.
  static void ForceRebuildLayoutImmediate(RectTransform& rt);
  static void MarkLayoutForRebuild(RectTransform& rt);
};

// Per-frame layout of a whole tree: only subtrees whose inputs changed are rebuilt, so
// children that tweens move stay where the tweens put them until their group changes.
class LayoutPass {
 public:
  static void Run(GameObject* root);
  static void Rebuild(GameObject* layoutRoot);
  // Adds the layout root above a controller whose inputs changed.
  static void CheckDirty(GameObject* controller, std::vector<GameObject*>& roots);
  static void Forget(GameObject* go);
};

}  // namespace engine
