/*
 * Sizes and places UI rects under layout groups and content size fitters. Each frame Run walks the
 * tree, compares every active controller's signature with the stored one, and rebuilds from the
 * topmost connected group of those that differ. A rebuild goes down the tree once for widths and
 * once for heights, then updates texts and stores new signatures. Groups measure children through
 * a size cache that is valid for one axis pass, so the generation counters and the in-pass flag
 * must change together with the passes.
 */
#include "engine/ui/Layout.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SlotTable.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// Sizes asked during one axis pass are kept for that pass; nested groups ask often.
uint64_t gGeneration = 1;
// While set, sizes and children lists are reused; while clear, every size lookup starts a new
// generation and measures again.
bool gInPass = false;
uint64_t gRebuild = 1;  // one per layout pass, for the children lists
// The two axes go stale separately. Generations start at 1 and gen at 0, so a fresh entry is
// measured on first use.
struct Sizes {
  ObjectId owner;
  uint64_t gen[2] = {0, 0};
  float min[2] = {0, 0}, pref[2] = {0, 0}, flex[2] = {0, 0};
};
SlotTable<Sizes> gSizes;  // by transform slot

bool Live(const Behaviour* b) { return b && b->enabled(); }

// Merges the sizes offered by an object's parts. Negative values are skipped, and equal priorities
// keep the larger value. A group's preferred 200 at priority 0 loses to an element's preferred 50
// at priority 1, so the result is 50.
void Compute(RectTransform& rt, int axis, float& mn, float& pf, float& fx) {
  GameObject* go = rt.gameObject();
  // Highest priority wins per property; defaults (groups, graphics) have priority 0.
  int bestMin = -1, bestPref = -1, bestFlex = -1;
  mn = 0, pf = 0, fx = 0;
  auto offer = [&](int priority, float vMin, float vPref, float vFlex) {
    if (vMin >= 0 && (priority > bestMin || (priority == bestMin && vMin > mn)))
      mn = vMin, bestMin = priority;
    if (vPref >= 0 && (priority > bestPref || (priority == bestPref && vPref > pf)))
      pf = vPref, bestPref = priority;
    if (vFlex >= 0 && (priority > bestFlex || (priority == bestFlex && vFlex > fx)))
      fx = vFlex, bestFlex = priority;
  };
  const UiParts& parts = UiPartsOf(go);
  // A live group hides the graphic on the same object: a panel's background picture does not add
  // its own size.
  if (auto* g = parts.layoutGroup; Live(g)) {
    float a, b, c;
    g->CalcAlongAxis(axis, a, b, c);
    offer(0, a, b, c);
  } else if (auto* gr = parts.graphic; Live(gr)) {
    float p = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
    offer(0, 0, p, 0);
  }
  if (auto* e = parts.layoutElement; Live(e)) {
    offer(e->layoutPriority, axis == 0 ? e->minWidth : e->minHeight,
          axis == 0 ? e->preferredWidth : e->preferredHeight,
          axis == 0 ? e->flexibleWidth : e->flexibleHeight);
  }
  // Preferred never ends below minimum: an element with minimum 80 and preferred 50 yields 80 for
  // both.
  pf = std::max(pf, mn);
}

// Returns the cached entry, but only the asked axis is brought up to date; the other may hold old
// numbers. Measuring a group looks up its children in turn, so one call can fill a whole subtree.
Sizes& Lookup(RectTransform& rt, int axis) {
  if (!gInPass) ++gGeneration;
  size_t slot = rt.id().index;
  Sizes& s = gSizes[slot];
  // Slots are reused, so an entry left by another object is wiped on both axes before use.
  if (!(s.owner == rt.id())) s = Sizes{}, s.owner = rt.id();
  if (s.gen[axis] != gGeneration) {
    Compute(rt, axis, s.min[axis], s.pref[axis], s.flex[axis]);
    s.gen[axis] = gGeneration;
  }
  return s;
}

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Folds a value into the hash. The result depends on the order of calls, so swapping two siblings
// changes a signature.
void Mix(uint64_t& h, uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void MixF(uint64_t& h, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  Mix(h, u);
}
void MixV(uint64_t& h, Vector2 v) { MixF(h, v.x), MixF(h, v.y); }

bool IsController(GameObject* go) { return UiPartsOf(go).controller(); }

// Everything a controller's result depends on, in one number.
uint64_t Signature(GameObject* go) {
  uint64_t h = go->id().index * 2654435761u + go->id().generation;
  Transform& t = go->transform();
  // The controller's own size counts, so a resize from outside triggers a new layout.
  MixV(h, t.rect().size());
  const UiParts& own = UiPartsOf(go);
  if (auto* g = own.layoutGroup; Live(g)) {
    // The four paddings sit 16 bits apart, so moving a unit from left to right still changes the
    // number.
    Mix(h, static_cast<uint64_t>(g->padding.left) | (static_cast<uint64_t>(g->padding.right) << 16) |
               (static_cast<uint64_t>(g->padding.top) << 32) |
               (static_cast<uint64_t>(g->padding.bottom) << 48));
    Mix(h, static_cast<uint64_t>(g->childAlignment));
    if (auto* hv = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(g)) {
      MixF(h, hv->spacing);
      Mix(h, (hv->childForceExpandWidth ? 1 : 0) | (hv->childForceExpandHeight ? 2 : 0) |
                 (hv->childControlWidth ? 4 : 0) | (hv->childControlHeight ? 8 : 0) |
                 (hv->reverseArrangement ? 16 : 0));
    } else if (auto* gr = dynamic_cast<GridLayoutGroup*>(g)) {
      MixV(h, gr->cellSize);
      MixV(h, gr->spacing);
      Mix(h, static_cast<uint64_t>(gr->startCorner) | (static_cast<uint64_t>(gr->startAxis) << 4) |
                 (static_cast<uint64_t>(gr->constraint) << 8) |
                 (static_cast<uint64_t>(gr->constraintCount) << 16));
    }
  }
  // The nine mode pairs give nine different values, from 1 for both unconstrained to 21 for both
  // preferred.
  if (auto* f = own.fitter; Live(f))
    Mix(h, static_cast<uint64_t>(f->horizontalFit) * 3 + static_cast<uint64_t>(f->verticalFit) * 7 + 1);
  auto mixContent = [&](GameObject* c) {
    const UiParts& cp = UiPartsOf(c);
    // A text is represented by its layout version instead of its string, which keeps the per-frame
    // check cheap.
    if (auto* tx = cp.text; Live(tx)) Mix(h, tx->layoutVersion());
    if (auto* im = cp.image; Live(im) && im->sprite())
      Mix(h, static_cast<uint64_t>(im->sprite()->width * 65536 + im->sprite()->height));
    if (auto* e = cp.layoutElement; Live(e)) {
      Mix(h, e->ignoreLayout ? 11 : 12);
      MixF(h, e->minWidth), MixF(h, e->minHeight), MixF(h, e->preferredWidth), MixF(h, e->preferredHeight);
      MixF(h, e->flexibleWidth), MixF(h, e->flexibleHeight);
      Mix(h, static_cast<uint64_t>(e->layoutPriority));
    }
  };
  mixContent(go);
  for (auto& ch : go->children()) {
    Mix(h, ch->id().index);
    Mix(h, ch->activeSelf() ? 1 : 2);
    // An inactive child adds just its slot and its flag, so changes inside it are ignored until it
    // is switched on.
    if (!ch->activeSelf()) continue;
    Transform& ct = ch->transform();
    // Size and pivot are mixed in but not position, so moving a child does not by itself cause a
    // rebuild. Only direct children are read; deeper controllers have signatures of their own.
    MixV(h, ct.sizeDelta());
    MixV(h, ct.pivot());
    mixContent(ch.get());
  }
  return h;
}

struct Stored {
  ObjectId owner;
  uint64_t signature = 0;
};
std::vector<Stored> gSignatures;  // by object slot
void Store(GameObject* go, uint64_t sig) {
  size_t slot = go->id().index;
  // Growing to at least double the old size keeps storing slots in rising order from copying the
  // vector each time.
  if (slot >= gSignatures.size()) gSignatures.resize(std::max<size_t>(slot + 1, gSignatures.size() * 2));
  gSignatures[slot] = {go->id(), sig};
}
bool Matches(GameObject* go, uint64_t sig) {
  size_t slot = go->id().index;
  // The owner must match too, or a new object in a reused slot could pass for one already laid
  // out.
  return slot < gSignatures.size() && gSignatures[slot].owner == go->id() &&
         gSignatures[slot].signature == sig;
}

// Works from parent to child. The fitter sets this rect first, the group then divides that size
// among its children, and only then do the children lay out their own content. Another order would
// make groups divide outdated sizes.
void AxisPass(GameObject* go, int axis) {
  if (!go->activeSelf()) return;
  Transform& t = go->transform();
  const UiParts& parts = UiPartsOf(go);
  if (auto* f = parts.fitter; Live(f)) {
    auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      Sizes& s = Lookup(t, axis);
      float size = mode == ContentSizeFitter::FitMode::MinSize ? s.min[axis] : s.pref[axis];
      t.SetSizeWithCurrentAnchors(axis == 0, size);
    }
  }
  if (auto* g = parts.layoutGroup; Live(g)) g->SetLayoutAlongAxis(axis);
  // Goes into every active child, including those that the group ignores, since they may hold
  // layouts of their own.
  for (auto& ch : go->children()) AxisPass(ch.get(), axis);
}

// Must run after the rebuild: signatures contain the rect and child sizes that the rebuild writes.
// Taken earlier, they would differ at the next check and cause another rebuild.
void StoreSignatures(GameObject* go) {
  if (!go->activeSelf()) return;
  if (IsController(go)) Store(go, Signature(go));
  for (auto& ch : go->children()) StoreSignatures(ch.get());
}

// Texts wait until both axes are done, so that they wrap and align in their final rects.
void UpdateTexts(GameObject* go) {
  if (!go->activeSelf()) return;
  if (auto* t = UiPartsOf(go).text; Live(t)) t->LayoutIfDirty();
  for (auto& ch : go->children()) UpdateTexts(ch.get());
}

void FindDirty(GameObject* go, std::vector<GameObject*>& roots) {
  if (!go->activeSelf()) return;
  if (IsController(go)) LayoutPass::CheckDirty(go, roots);
  for (auto& ch : go->children()) FindDirty(ch.get(), roots);
}

// Keyed by object slot, which the next engine reuses.
[[maybe_unused]] const bool kReset = StaticState::Register("Layout", [] {
  // The two counters keep running. They are compared for equality, so winding them back could make
  // an old children list look current.
  gSizes.Clear();
  gSignatures.clear();
  gInPass = false;
});
}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rt, int axis) { return Lookup(rt, axis).min[axis]; }
float LayoutUtility::GetPreferredSize(RectTransform& rt, int axis) { return Lookup(rt, axis).pref[axis]; }
float LayoutUtility::GetFlexibleSize(RectTransform& rt, int axis) { return Lookup(rt, axis).flex[axis]; }
bool LayoutUtility::Ignored(RectTransform& rt) {
  auto* e = UiPartsOf(rt.gameObject()).layoutElement;
  // A disabled element does not exempt its object from layout.
  return Live(e) && e->ignoreLayout;
}

const std::vector<RectTransform*>& LayoutGroup::Children() {
  // Within a pass nothing changes which children take part; outside one, every ask lists again.
  if (gInPass && kidsPass_ == gRebuild) return kids_;
  kids_.clear();
  for (auto& ch : gameObject()->children())
    if (ch->activeSelf() && !LayoutUtility::Ignored(ch->transform())) kids_.push_back(&ch->transform());
  // Zero marks a list made outside a pass. The pass counter starts at 1 and only rises, so such a
  // list is never reused. The returned reference shows the new content after the next relisting.
  kidsPass_ = gInPass ? gRebuild : 0;
  return kids_;
}

// These four go through the shared lookup, so a layout element on the same object can override the
// group's own totals.
float LayoutGroup::preferredWidth() { return LayoutUtility::GetPreferredSize(transform(), 0); }
float LayoutGroup::preferredHeight() { return LayoutUtility::GetPreferredSize(transform(), 1); }
float LayoutGroup::minWidth() { return LayoutUtility::GetMinSize(transform(), 0); }
float LayoutGroup::minHeight() { return LayoutUtility::GetMinSize(transform(), 1); }

// Finds where content begins, from the left or the top. The anchor is read as row times 3 plus
// column, giving 0, 0.5 or 1 of the spare space. With width 300, paddings of 10 and content of
// 200, the surplus is 80, so centred content starts at 10 + 40 = 50. A negative surplus moves a
// centred start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = AxisOf(transform().rect().size(), axis);
  float surplus = available - required;
  int a = static_cast<int>(childAlignment);
  float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
  // Both anchors go to the parent's top left corner. With the anchors at one point, sizeDelta is
  // the size itself, which the lines below rely on.
  child->SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child->sizeDelta();
  if (size >= 0) {
    if (axis == 0)
      sd.x = size;
    else
      sd.y = size;
    child->SetSizeDelta(sd);
  } else {
    size = AxisOf(sd, axis);
  }
  Vector2 ap = child->anchoredPosition();
  // Converts an edge position to a pivot position. Vertical positions count downwards while y
  // points up, hence the signs: position 20, size 40 and pivot 0.5 give y = -40.
  if (axis == 0)
    ap.x = pos + size * child->pivot().x;
  else
    ap.y = -pos - size * (1 - child->pivot().y);
  child->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, float& totalMin, float& totalPreferred,
                                                    float& totalFlexible) {
  CalcAlongAxis(Children(), axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(const std::vector<RectTransform*>& kids, int axis,
                                                    float& totalMin, float& totalPreferred,
                                                    float& totalFlexible) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  // True when the axis runs across the stacking direction: heights in a horizontal group, widths
  // in a vertical one.
  bool alongOtherAxis = isVertical() != (axis == 1);
  totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // The measured sizes stay here, indexed like kids, for SetLayoutAlongAxis to read right after
  // this call. Nested groups fill their own vectors.
  sizes_.resize(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    const ChildSize cs = sizes_[i] = ChildSizes(*kids[i], axis);
    const float mn = cs.min, pf = cs.preferred, fx = cs.flexible;
    // Across the stack the largest child decides; along it the sizes add up. Three children of 50
    // with spacing 10 and total padding 20 come to 20 + 3 * 60 - 10 = 190.
    if (alongOtherAxis) {
      totalMin = std::max(mn + combinedPadding, totalMin);
      totalPreferred = std::max(pf + combinedPadding, totalPreferred);
      totalFlexible = std::max(fx, totalFlexible);
    } else {
      totalMin += mn + spacing;
      totalPreferred += pf + spacing;
      totalFlexible += fx;
    }
  }
  // The loop added a spacing after every child, including the last, so one is taken off. An empty
  // group added none.
  if (!alongOtherAxis && !kids.empty()) totalMin -= spacing, totalPreferred -= spacing;
  totalPreferred = std::max(totalMin, totalPreferred);
}

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& c,
                                                                                       int axis) {
  ChildSize cs;
  if (axis == 0 ? childControlWidth : childControlHeight) {
    Sizes& s = Lookup(c, axis);
    cs = {s.min[axis], s.pref[axis], s.flex[axis]};
  } else {
    // A child whose size the group does not drive counts as rigid at its present size.
    cs.min = cs.preferred = AxisOf(c.sizeDelta(), axis);
    cs.flexible = 0;
  }
  // Forced expansion gives a weight of at least 1, so even a rigid child is assigned a share of
  // the spare space.
  if (axis == 0 ? childForceExpandWidth : childForceExpandHeight) cs.flexible = std::max(cs.flexible, 1.f);
  return cs;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
  float size = AxisOf(transform().rect().size(), axis);
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  int a = static_cast<int>(childAlignment);
  float alignmentOnAxis = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  bool alongOtherAxis = isVertical() != (axis == 1);
  const std::vector<RectTransform*>& kids = Children();
  float tMin = 0, tPref = 0, tFlex = 0;
  // The totals come from the children in their own order; a reversed group then walks back.
  CalcAlongAxis(kids, axis, tMin, tPref, tFlex);
  const size_t count = kids.size();
  // Maps a place in the row to a child index: reversed with three children, place 0 takes child 2.
  // Sizes must use the same index as kids.
  auto at = [&](size_t k) { return reverseArrangement ? count - 1 - k : k; };
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (size_t k = 0; k < count; ++k) {
      RectTransform* c = kids[at(k)];
      const float mn = sizes_[at(k)].min, pf = sizes_[at(k)].preferred, fx = sizes_[at(k)].flexible;
      // A child with no flexible size stops at its preferred size, while a flexible one fills the
      // inner size. With 180 inside and 100 preferred, that is 100 or 180. Padding is left out
      // because GetStartOffset adds it.
      float required = Mathf::Clamp(innerSize, mn, fx > 0 ? size : pf);
      float start = GetStartOffset(axis, required);
      if (controlSize)
        SetChildAlongAxis(c, axis, start, required);
      else
        SetChildAlongAxis(c, axis, start + (required - AxisOf(c->sizeDelta(), axis)) * alignmentOnAxis);
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0;
  float surplus = size - tPref;
  if (surplus > 0) {
    // If no child can grow, the whole block is aligned as one. Otherwise the children absorb the
    // surplus by weight: 200 spare over a total weight of 2 gives 100 per unit.
    if (tFlex == 0)
      pos = GetStartOffset(axis, tPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      itemFlexibleMultiplier = surplus / tFlex;
  }
  float minMaxLerp = 0;
  // Between the totals, all children shrink by the same fraction: totals 100 and 200 in a size of
  // 150 give 0.5, halfway for each. Below the minimum the clamp holds 0, so children keep their
  // minimum and overflow. Equal totals are skipped to avoid dividing by zero.
  if (tMin != tPref) minMaxLerp = Mathf::Clamp01((size - tMin) / (tPref - tMin));
  for (size_t k = 0; k < count; ++k) {
    RectTransform* c = kids[at(k)];
    const ChildSize& cs = sizes_[at(k)];
    float childSize =
        Mathf::LerpUnclamped(cs.min, cs.preferred, minMaxLerp) + cs.flexible * itemFlexibleMultiplier;
    if (controlSize)
      SetChildAlongAxis(c, axis, pos, childSize);
    else
      SetChildAlongAxis(c, axis, pos + (childSize - AxisOf(c->sizeDelta(), axis)) * alignmentOnAxis);
    // Advances by the assigned slot, which can be larger than an undriven child, so such children
    // stay evenly spread.
    pos += childSize + spacing;
  }
}

// A flexible grid needs at least one column and prefers a near square: 10 children give ceil(3.16)
// = 4 columns. With cells of 100 and spacing 10, that is 4 * 110 - 10 = 430 plus padding.
void GridLayoutGroup::CalcAlongAxis(int axis, float& mn, float& pf, float& fx) {
  int n = static_cast<int>(Children().size());
  fx = 0;
  if (axis == 0) {
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount)
      minColumns = preferredColumns = constraintCount;
    else if (constraint == Constraint::FixedRowCount)
      minColumns = preferredColumns =
          static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    else
      minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    mn = padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
    pf = padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
  } else {
    int minRows = 0;
    // Part-filled rows count in full: 7 children in 3 columns need 3 rows. The small subtraction
    // stops rounding noise from adding a row to an exact division.
    if (constraint == Constraint::FixedColumnCount)
      minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    else if (constraint == Constraint::FixedRowCount)
      minRows = constraintCount;
    else {
      // Row count depends on the current width, so widths must be set before heights are asked. At
      // width 350 without padding, cells of 100 and spacing 10 give floor(360 / 110) = 3 columns.
      float width = transform().rect().width;
      int cellCountX =
          std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x))));
      minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    mn = pf = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  }
  pf = std::max(pf, mn);
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
  const std::vector<RectTransform*>& kids = Children();
  int n = static_cast<int>(kids.size());
  // Besides saving work, this keeps the clamps below from getting an upper bound of 0 under a
  // lower bound of 1.
  if (n == 0) return;
  Vector2 size = transform().rect().size();
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = std::max(1, constraintCount);
    cellCountY = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount);
    cellCountX = static_cast<int>(std::ceil(n / static_cast<float>(cellCountY) - 0.001f));
  } else {
    // A cell step of zero or less cannot be divided by, so the count becomes unlimited and is
    // later clamped by the number of children.
    cellCountX =
        cellSize.x + spacing.x <= 0
            ? INT32_MAX
            : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                      (cellSize.x + spacing.x))));
    cellCountY =
        cellSize.y + spacing.y <= 0
            ? INT32_MAX
            : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                      (cellSize.y + spacing.y))));
  }
  // Splits the corner into a right flag and a lower flag: LowerRight, 3, gives 1 and 1.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only the columns in use are counted, so 2 children in a grid with room for 5 are aligned as
    // a block of 2.
    actualX = std::clamp(cellCountX, 1, n);
    actualY =
        std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX =
        std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                   actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal)
      px = i % cellsPerMainAxis, py = i / cellsPerMainAxis;
    else
      px = i / cellsPerMainAxis, py = i % cellsPerMainAxis;
    // Starting from the right or the bottom mirrors the cell within the used block: in 3 columns,
    // column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    if (axis == 0)
      SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    else
      SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

void LayoutPass::Rebuild(GameObject* root) {
  // The old flag is put back afterwards, so a rebuild started within another pass does not end
  // that pass.
  bool was = gInPass;
  gInPass = true;
  ++gRebuild;
  ++gGeneration;
  AxisPass(root, 0);
  // A new generation discards heights measured before the widths were final.
  ++gGeneration;
  AxisPass(root, 1);
  gInPass = was;
  UpdateTexts(root);
  StoreSignatures(root);
}

void LayoutPass::Run(GameObject* root) {
  // Roots are collected before anything is rebuilt, so several dirty controllers under one root
  // cost a single rebuild.
  std::vector<GameObject*> dirty;
  FindDirty(root, dirty);
  for (GameObject* g : dirty) Rebuild(g);
}

void LayoutPass::CheckDirty(GameObject* go, std::vector<GameObject*>& roots) {
  if (Matches(go, Signature(go))) return;
  GameObject* root = go;
  // Climbs while the parent has a live group, because a changed child can alter the sizes that
  // group shares out. A parent with only a fitter ends the climb.
  for (GameObject* p = go->parent(); p && Live(UiPartsOf(p).layoutGroup) && p->activeSelf(); p = p->parent())
    root = p;
  if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

void LayoutPass::Forget(GameObject* go) {
  size_t slot = go->id().index;
  // With the owner cleared the next check fails to match, so the rebuild waits for the next Run.
  if (slot < gSignatures.size()) gSignatures[slot] = {};
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rt) { LayoutPass::Rebuild(rt.gameObject()); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rt) { LayoutPass::Forget(rt.gameObject()); }

}  // namespace engine
