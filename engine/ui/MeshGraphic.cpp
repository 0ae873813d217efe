/*
 * Keeps a graphic's mesh between requests and rebuilds it when it is marked dirty or its rect or
 * colour has changed.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/core/GameObject.h"

namespace engine {

const VertexHelper& MeshGraphic::Mesh() {
  Rect r = transform().rect();
  if (dirty_ || !(r == builtRect_) || !(color_ == builtColor_)) {
    // Cleared before the build, so a subclass that marks itself dirty while populating gets
    // another rebuild on the next request.
    dirty_ = false;
    builtRect_ = r;
    builtColor_ = color_;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
  }
  return mesh_;
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = transform().rect();
  VertexHelper::Vertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {0, 0}},
                               {{r.xMin(), r.yMax(), 0}, color_, {0, 1}},
                               {{r.xMax(), r.yMax(), 0}, color_, {1, 1}},
                               {{r.xMax(), r.yMin(), 0}, color_, {1, 0}}};
  vh.AddUIVertexQuad(q);
}

}  // namespace engine
