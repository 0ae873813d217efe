/*
 * Turns a list of unit-square points into a strip of quads for the UI mesh. SetPoints stores a
 * shared list and marks layout, vertices and material dirty; OnPopulateMesh later clears the old
 * mesh and hands the list to PopulateMesh.
 */
#include "devtools/controls/LineGraphicRenderer.h"

#include "engine/core/Transform.h"

namespace game {

void LineGraphicRenderer::SetPoints(PointList points) {
  // Compares the pointers, not the points: editing the list in place and passing it again triggers
  // no rebuild.
  if (points == m_points) return;
  m_points = std::move(points);
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void LineGraphicRenderer::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (!m_points || m_points->empty()) return;
  PopulateMesh(vh, *m_points);
}

void LineGraphicRenderer::PopulateMesh(engine::VertexHelper& vh,
                                       const std::vector<engine::Vector2>& pointsToDraw) {
  const engine::Rect r = transform().rect();
  const engine::Vector2 pivot = transform().pivot();
  // Scales a point to the rectangle and measures it from the pivot: with width 200 and pivot x
  // 0.5, x = 1 lands at 200 - 100 = 100.
  auto place = [&](engine::Vector2 p) {
    return engine::Vector3{r.width * p.x - pivot.x * r.width, r.height * p.y - pivot.y * r.height, 0};
  };
  // Both start at the pivot, so the first quad collapses to a triangle; a single point draws
  // nothing.
  engine::Vector3 A{0, 0, 0}, B{0, 0, 0};
  for (size_t n = 1; n < pointsToDraw.size(); ++n) {
    engine::Vector3 a = place(pointsToDraw[n - 1]);
    engine::Vector3 b = place(pointsToDraw[n]);
    const engine::VertexHelper::Vertex quad[4] = {
        {A, color(), {0, 1}}, {a, color(), {1, 1}}, {b, color(), {1, 0}}, {B, color(), {0, 0}}};
    vh.AddUIVertexQuad(quad);
    A = a;
    B = b;
  }
}

}  // namespace game
