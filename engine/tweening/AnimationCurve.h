#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float inSlope = 0, float outSlope = 0)
      : time(t), value(v), inTangent(inSlope), outTangent(outSlope) {}
};

// A keyframed curve, cubic Hermite between keys. Before the first key and after the last it
// holds their values; a curve without keys reads 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float t) const;
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
