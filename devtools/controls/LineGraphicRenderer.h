#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshGraphic.h"

namespace game {

// A graphic drawn through points given in the unit square of its rectangle: (0, 0) its
// lower-left corner, (1, 1) its upper-right one. Each quad joins the previous pair of
// points with the next pair, the first starting at the pivot.
class LineGraphicRenderer final : public engine::MeshGraphic {
 public:
  using PointList = std::shared_ptr<std::vector<engine::Vector2>>;
  bool drivenExternally = false;

  const PointList& Points() const { return m_points; }
  // A different list marks the graphic for rebuilding; the same list again changes nothing.
  void SetPoints(PointList points);
  void PopulateMesh(engine::VertexHelper& vh, const std::vector<engine::Vector2>& pointsToDraw);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  PointList m_points;
};

}  // namespace game
