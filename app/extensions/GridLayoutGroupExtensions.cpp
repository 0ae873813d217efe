/*
 * Works out a grid's shape from where its children already stand, not from its settings. With x
 * positions 0, 100, 200, 0, 100 the count reaches three columns, then the fourth child returns to
 * the first x and makes row two.
 */
#include "app/extensions/GridLayoutGroupExtensions.h"

namespace game {

void GridLayoutGroupExtensions::GetColumnAndRowCounts(const engine::GridLayoutGroup& glg, int& col,
                                                      int& row) {
  const engine::Transform& grid = glg.transform();
  col = 0;
  row = 0;
  if (grid.childCount() == 0) return;
  col = 1;
  row = 1;
  float x0 = grid.GetChild(0)->anchoredPosition().x;
  bool columnEnded = false;
  for (int i = 1; i < grid.childCount(); ++i) {
    if (grid.GetChild(i)->anchoredPosition().x == x0) {
      ++row;
      columnEnded = true;
    } else if (!columnEnded) {
      ++col;
    }
  }
}

}  // namespace game
