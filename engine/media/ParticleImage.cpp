/*
 * Turns the live particles of the ParticleSystem on the same object into textured quads.
 * LateUpdate only looks at the particle count and marks the mesh dirty; OnPopulateMesh later reads
 * the particles themselves, so no particle data is kept here.
 */
#include "engine/media/ParticleImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"

namespace engine {

void ParticleImage::Awake() {
  raycastTarget = false;
  system_ = Ref<ParticleSystem>(gameObject()->GetComponent<ParticleSystem>());
}

void ParticleImage::LateUpdate() {
  // An empty reference is looked up again each frame, so a system added after Awake is still
  // found.
  if (!system_) system_ = Ref<ParticleSystem>(gameObject()->GetComponent<ParticleSystem>());
  // The particles moved this frame; an empty system is rebuilt once, to nothing.
  const ParticleSystem* system = system_.get();
  const bool any = system && system->particleCount() > 0;
  if (any || drewAny_) SetVerticesDirty();
  drewAny_ = any;
}

void ParticleImage::OnPopulateMesh(VertexHelper& vh) {
  const ParticleSystem* system = system_.get();
  if (!system) return;
  for (const ParticleSystem::Particle& p : system->particles()) {
    const Color c = p.CurrentColor(system->lifetime);
    const Color col{c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
    if (col.a <= 0.001f) continue;
    const float half = p.CurrentSize(system->lifetime) / 2;
    if (half <= 0) continue;
    // Half the size is folded into the cosine and sine, so the corners need only sums: rotation 0
    // and half 2 give cs 2, sn 0 and corners (-2,-2), (-2,2), (2,2), (2,-2).
    const float cs = std::cos(p.rotation * Mathf::Deg2Rad) * half;
    const float sn = std::sin(p.rotation * Mathf::Deg2Rad) * half;
    // Corners: bottom-left, top-left, top-right, bottom-right, turned about the centre.
    const Vector2 corner[4] = {
        {-cs + sn, -sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    VertexHelper::Vertex q[4];
    for (int k = 0; k < 4; ++k) q[k] = {Vector3(p.position + corner[k]), col, uv[k]};
    vh.AddUIVertexQuad(q);
  }
}

}  // namespace engine
