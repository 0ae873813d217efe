#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// Collects the vertices and triangles of a custom graphic, in its local space.
class VertexHelper {
 public:
  struct Vertex {
    Vector3 position;
    Color color;
    Vector2 uv;
  };
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(indices.size()); }
  void AddVert(Vector3 position, Color color, Vector2 uv) { vertices.push_back({position, color, uv}); }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // Four vertices and the triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const Vertex quad[4]) {
    int base = currentVertCount();
    for (int i = 0; i < 4; ++i) vertices.push_back(quad[i]);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// A graphic whose mesh a subclass builds; rebuilt when marked dirty.
class MeshGraphic : public Graphic {
 public:
  // The picture the mesh's uvs sample; none draws flat colours.
  std::shared_ptr<Sprite> texture;
  void SetVerticesDirty() { dirty_ = true; }
  void SetLayoutDirty() { dirty_ = true; }
  void SetMaterialDirty() { dirty_ = true; }
  void SetAllDirty() { dirty_ = true; }
  bool verticesDirty() const { return dirty_; }
  // The mesh to draw, rebuilt if dirty or the rect changed.
  const VertexHelper& Mesh();

 protected:
  // The default is the rect as one quad in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);

 private:
  VertexHelper mesh_;
  bool dirty_ = true;
  Rect builtRect_;
  Color builtColor_;
};

}  // namespace engine
