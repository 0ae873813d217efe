/*
 * Maps a ratio of travelled length to a point or heading on a Catmull-Rom curve, so equal ratio
 * steps cover roughly equal distances. The constructor pads short inputs to four points, then
 * samples the segments into a table of cumulative lengths. Locate searches that table for the
 * segment and local parameter, which PointAt and DirectionAt pass to the segment formulas.
 */
#include "engine/tweening/CatmullRomSpline.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kSamplesPerSegment = 128;
}

CatmullRomSpline::CatmullRomSpline(std::vector<Vector3> points) : points_(std::move(points)) {
  if (points_.empty()) {
    Debug::LogWarning("Spline move without points: the path stays at the origin");
    points_.assign(4, Vector3{});
  } else if (points_.size() < 4) {
    Debug::LogWarning("Spline move with " + std::to_string(points_.size()) +
                      " points (four needed): the end points are repeated");
    // The curve runs only from the second point to the second-to-last. Two points a, b become a,
    // a, b, b and span a to b; three points span only the second to the third.
    if (points_.size() == 1)
      points_.assign(4, points_[0]);
    else if (points_.size() == 2)
      points_ = {points_[0], points_[0], points_[1], points_[1]};
    else
      points_.push_back(points_.back());
  }
  // Each segment needs four consecutive points: five points give 2 segments and 2 * 128 + 1 = 257
  // table entries, the first being the start at length 0.
  segments_ = static_cast<int>(points_.size()) - 3;
  arc_.resize(static_cast<size_t>(segments_ * kSamplesPerSegment + 1));
  arc_[0] = 0;
  Vector3 prev = points_[1];
  size_t k = 1;
  for (int s = 0; s < segments_; ++s)
    for (int i = 1; i <= kSamplesPerSegment; ++i, ++k) {
      Vector3 p = SegmentPoint(s, static_cast<float>(i) / kSamplesPerSegment);
      arc_[k] = arc_[k - 1] + Vector3::Distance(prev, p);
      prev = p;
    }
  length_ = arc_.back();
}

Vector3 CatmullRomSpline::SegmentPoint(int segment, float u) const {
  const Vector3& p0 = points_[static_cast<size_t>(segment)];
  const Vector3& p1 = points_[static_cast<size_t>(segment) + 1];
  const Vector3& p2 = points_[static_cast<size_t>(segment) + 2];
  const Vector3& p3 = points_[static_cast<size_t>(segment) + 3];
  float u2 = u * u, u3 = u2 * u;
  // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments join.
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

Vector3 CatmullRomSpline::SegmentDerivative(int segment, float u) const {
  const Vector3& p0 = points_[static_cast<size_t>(segment)];
  const Vector3& p1 = points_[static_cast<size_t>(segment) + 1];
  const Vector3& p2 = points_[static_cast<size_t>(segment) + 2];
  const Vector3& p3 = points_[static_cast<size_t>(segment) + 3];
  return ((p2 - p0) + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (2 * u) + (p1 * 3 - p0 - p2 * 3 + p3) * (3 * u * u)) *
         0.5f;
}

void CatmullRomSpline::Locate(float ratio, int& segment, float& u) const {
  ratio = Mathf::Clamp01(ratio);
  // All samples coincide, so there is no length to divide the ratio over.
  if (length_ <= 0) {
    segment = 0;
    u = 0;
    return;
  }
  if (ratio >= 1) {
    segment = segments_ - 1;
    u = 1;
    return;
  }
  float d = ratio * length_;
  // The first sample whose length passes d; interpolate inside its interval.
  auto it = std::upper_bound(arc_.begin(), arc_.end(), d);
  size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - arc_.begin()));
  if (k >= arc_.size()) k = arc_.size() - 1;
  float a = arc_[k - 1], b = arc_[k];
  float within = b > a ? (d - a) / (b - a) : 0;
  float sample = static_cast<float>(k - 1) + within;
  segment = std::min(segments_ - 1, static_cast<int>((k - 1) / kSamplesPerSegment));
  // With k = 200 and within = 0.5, sample is 199.5, segment is 199 / 128 = 1 and u = 71.5 / 128,
  // about 0.56.
  u = (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment;
}

Vector3 CatmullRomSpline::PointAt(float ratio) const {
  if (ratio <= 0) return points_[1];
  if (ratio >= 1) return points_[points_.size() - 2];
  int s;
  float u;
  Locate(ratio, s, u);
  return SegmentPoint(s, u);
}

Vector3 CatmullRomSpline::DirectionAt(float ratio) const {
  if (length_ <= 0) return {};
  int s;
  float u;
  Locate(ratio, s, u);
  // The derivative is taken by u, not by distance, so only its heading is kept.
  return SegmentDerivative(s, u).normalized();
}

}  // namespace engine
