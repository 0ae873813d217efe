#pragma once
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine map plus a z offset: what the UI needs of a transform.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
  Vector3 ApplyVector(Vector3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, v.z}; }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + b * o.c,        a * o.b + b * o.d,        c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Affine2D Inverse() const;
};

// Position, rotation about z and scale in the hierarchy; every transform also carries
// the UI rect (anchors, pivot, anchored position, size) so UI and plain objects mix.
class Transform final : public Component {
 public:
  GameObject* gameObject() const { return Component::gameObject(); }
  Transform* parent() const;
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& childName) const;  // direct child by name, or a "a/b" path
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;

  // Local space.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p) { pivot_ = p; }
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretch to fill the parent with the given insets.
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  float localEulerZ() const { return localEulerZ_; }
  void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }
  // A turn about the vertical axis, seen from the front: the local x axis shrinks by its
  // cosine (180 mirrors the object, its turns about z then run the other way round).
  float localEulerY() const { return localEulerY_; }
  void SetLocalEulerY(float degrees) { localEulerY_ = degrees; }
  // The factor that turn puts on the local x axis.
  float localTurnYFactor() const { return localEulerY_ == 0 ? 1.f : std::cos(localEulerY_ * Mathf::Deg2Rad); }
  // The z component of the local rotation quaternion.
  float localRotationZ() const;
  // The rect in local space (pivot at the origin).
  Rect rect() const;

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  float eulerZ() const;
  void SetEulerZ(float degrees);
  Vector3 lossyScale() const;
  Affine2D localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorld().Apply(p); }
  Vector3 TransformVector(Vector3 v) const { return localToWorld().ApplyVector(v); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocal().Apply(p); }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  void GetWorldCorners(Vector3 out[4]) const;
  // The world-space bounding rect of the corners.
  Rect worldRect() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

 private:
  Vector2 AnchorReference() const;
  Vector2 anchoredPosition_{};
  float posZ_ = 0;
  Vector2 sizeDelta_{100, 100};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector3 localScale_{1, 1, 1};
  float localEulerZ_ = 0;
  float localEulerY_ = 0;
};

}  // namespace engine
