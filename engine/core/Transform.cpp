/*
 * Places an object in a tree of 2D rectangles, with z carried along as an offset. Position is
 * stored relative to an anchor point in the parent's rect, so local position, size and world
 * values are worked out on each call by climbing the parents, and a change to a parent shows up at
 * once. The setters turn a wanted local, world or edge value back into the stored fields. The tree
 * itself is held by the GameObjects, whose owning lists are reordered here.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A flattened transform, such as one with a scale of 0, has no inverse; only the offset is
  // undone, which avoids dividing by zero.
  if (std::fabs(det) < 1e-20f) return {1, 0, 0, 1, -tx, -ty, -tz};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty), -tz};
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<size_t>(index)]->transform();
}

// For "A/B" it tries B under each living child named A in turn, so a first A without a B does not
// end the search.
Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& c : gameObject()->children()) {
    if (c->name == head && c->IsAlive()) {
      if (slash == std::string::npos) return &c->transform();
      if (auto* t = c->transform().Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

namespace {
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go) {
  if (go->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->parent()->children());
  return go->scene()->roots();
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList(gameObject());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList(gameObject());
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index is the final place, counted after the removal: moving A in A, B, C to 2 leaves B, C
  // and inserts A at the end.
  list.insert(list.begin() + index, std::move(item));
}
void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList(gameObject()).size()) - 1);
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values and activity are read first, because they depend on the parent about to change.
  Vector3 worldPos = position();
  float worldZ = eulerZ();
  Vector3 scale = lossyScale();
  bool wasActive = go->activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  auto& from = SiblingList(go);
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == go) {
      owned = std::move(*it);
      from.erase(it);
      break;
    }
  // Read while the old parent is still linked, since a child's own scene_ is cleared below.
  Scene* oldScene = go->scene();
  if (newParent) {
    go->parent_ = newParent->gameObject();
    go->scene_ = nullptr;
    const_cast<std::vector<std::unique_ptr<GameObject>>&>(newParent->gameObject()->children())
        .push_back(std::move(owned));
  } else {
    go->parent_ = nullptr;
    go->scene_ = oldScene;
    oldScene->roots().push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerZ(worldZ);
    Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. An
    // axis where the parent is 0 keeps the world scale.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  bool nowActive = go->activeInHierarchy();
  if (wasActive != nowActive && Engine::Exists()) Engine::Get().OnHierarchyActiveChanged(go, nowActive);
}

Vector2 Transform::AnchorReference() const {
  Transform* p = parent();
  if (!p) return {};
  Rect pr = p->rect();
  // The pivot picks a point between the two anchors: anchors 0.25 and 0.75 with pivot 1 give 0.75,
  // which in a parent spanning -100 to 100 is 50.
  Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return pr.min() + Vector2::Scale(anchor, pr.size());
}

Rect Transform::rect() const {
  Vector2 size = sizeDelta_;
  if (Transform* p = parent()) {
    Rect pr = p->rect();
    // Anchors set apart stretch with the parent: a 200 wide parent, anchors 0 and 1 and a
    // sizeDelta_ of -20 give a width of 180.
    size += Vector2::Scale(anchorMax_ - anchorMin_, pr.size());
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 Transform::localPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, posZ_};
}

void Transform::SetLocalPosition(Vector3 p) {
  anchoredPosition_ = p.xy() - AnchorReference();
  posZ_ = p.z;
}

Vector2 Transform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 Transform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}
// Moves the minimum edges and leaves the maximum ones: with width 100, pivot 0.5 and position 0,
// setting x to -30 gives width 80 and position 10, so the right edge stays at 50.
void Transform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2(1, 1) - pivot_);
}
void Transform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
}
void Transform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  // Both offsets are zero at this point, so the insets count from the parent's edges; right and
  // top are negated because they point inward.
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}
void Transform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Transform* p = parent();
  Vector2 ps = p ? p->rect().size() : Vector2{};
  if (horizontal)
    sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
}

float Transform::localRotationZ() const { return std::sin(localEulerZ_ * Mathf::Deg2Rad * 0.5f); }

Affine2D Transform::localToWorld() const {
  Vector3 lp = localPosition();
  float r = localEulerZ_ * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  // The factor scales only the x output row, so it acts after the z rotation and leaves the local
  // position alone.
  const float turnY = localTurnYFactor();
  Affine2D local{turnY * cs * localScale_.x,
                 turnY * -sn * localScale_.y,
                 sn * localScale_.x,
                 cs * localScale_.y,
                 lp.x,
                 lp.y,
                 lp.z};
  if (Transform* p = parent()) return p->localToWorld() * local;
  return local;
}

Vector3 Transform::position() const {
  Vector3 lp = localPosition();
  if (Transform* p = parent()) return p->TransformPoint(lp);
  return lp;
}

void Transform::SetPosition(Vector3 p) {
  if (Transform* par = parent())
    SetLocalPosition(par->InverseTransformPoint(p));
  else
    SetLocalPosition(p);
}

float Transform::eulerZ() const {
  float z = localEulerZ_;
  for (Transform* p = parent(); p; p = p->parent()) z += p->localEulerZ_;
  // fmod keeps the sign, so -450 becomes -90 and then 270.
  z = std::fmod(z, 360.f);
  return z < 0 ? z + 360.f : z;
}

void Transform::SetEulerZ(float degrees) {
  float parentZ = 0;
  for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localEulerZ_;
  localEulerZ_ = degrees - parentZ;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Affine2D m = localToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin(), 0});
  out[1] = m.Apply({r.xMin(), r.yMax(), 0});
  out[2] = m.Apply({r.xMax(), r.yMax(), 0});
  out[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

// The upright box around the four transformed corners, so a rotated rect can report more than its
// own size.
Rect Transform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
