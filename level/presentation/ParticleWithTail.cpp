/*
 * Flies a star along a path and shrinks it away on arrival; GenerateCurve has to come before Play,
 * which without a path does nothing and does not run its callback.
 */
#include "level/presentation/ParticleWithTail.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ParticleWithTail::GenerateCurve(engine::Vector3 startPos, engine::Vector3 endPos) {
  // Each end is listed twice, so all four points lie on one straight line.
  curve = {startPos, startPos, endPos, endPos};
}

float ParticleWithTail::FlightSeconds() const {
  if (curve.empty()) return 0.f;
  const engine::Vector3 d = curve.back() - curve.front();
  const float units = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Ends 500 canvas units apart make 5 world units, which take 0.45 s.
  return units / unitsPerWorldUnit * 0.09f;
}

void ParticleWithTail::Play(std::function<void()> callback) {
  if (curve.empty()) return;
  engine::GameObject* star = gameObject();
  engine::Ref<engine::GameObject> self(star);
  star->transform().SetPosition(curve.front());
  // Shown from the start of its flight, growing in.
  star->SetActive(true);
  star->transform().SetLocalScale({0, 0, 1});
  engine::Tweens::MoveSpline(star, curve, FlightSeconds())
      .SetOnStart([self] {
        if (engine::GameObject* s = self.get()) engine::Tweens::Scale(s, {1, 1, 1}, 0.25f);
      })
      .SetOnComplete([self, callback = std::move(callback)] {
        // Arrival is reported before the star is checked, so the callback runs even if the star
        // has gone.
        if (callback) callback();
        engine::GameObject* s = self.get();
        if (!s) return;
        engine::Tweens::Scale(s, {0, 0, 0}, 0.2f).SetOnComplete([self] {
          if (engine::GameObject* gone = self.get()) gone->SetActive(false);
        });
      });
}

}  // namespace game
