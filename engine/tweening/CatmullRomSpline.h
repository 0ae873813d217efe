#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A Catmull-Rom path through a point list, walked at constant speed. The first and the last point
// only shape the ends: the path runs from the second point to the second-to-last.
class CatmullRomSpline {
 public:
  // Fewer than four points are padded by repeating the end points (with a warning), so two points
  // give a straight path between them and one point a path that stays there.
  explicit CatmullRomSpline(std::vector<Vector3> points);

  // The point at a fraction (clamped to 0..1) of the path's length.
  Vector3 PointAt(float ratio) const;
  // The path's direction at that fraction; zero where the path has no length.
  Vector3 DirectionAt(float ratio) const;
  float length() const { return length_; }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  // Segment i runs from points_[i + 1] to points_[i + 2], u in 0..1.
  Vector3 SegmentPoint(int segment, float u) const;
  Vector3 SegmentDerivative(int segment, float u) const;
  void Locate(float ratio, int& segment, float& u) const;

  std::vector<Vector3> points_;
  std::vector<float> arc_;  // cumulative length at each sample
  int segments_ = 0;
  float length_ = 0;
};

}  // namespace engine
