#pragma once
#include "engine/core/Object.h"
#include "engine/ui/MeshGraphic.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the particle system on its object: one quad per particle of the
// particle's size, turned by its rotation, its colour multiplying the texture (white
// pictures take the colour) and this graphic's colour. Without a texture, flat squares.
class ParticleImage final : public MeshGraphic {
 public:
  void Awake() override;
  void LateUpdate() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<ParticleSystem> system_;
  bool drewAny_ = false;
};

}  // namespace engine
