#pragma once
#include "engine/ui/Layout.h"

namespace game {

struct GridLayoutGroupExtensions {
  // col: the children of the first line; row: the children in the first child's column.
  static void GetColumnAndRowCounts(const engine::GridLayoutGroup& glg, int& col, int& row);
};

}  // namespace game
