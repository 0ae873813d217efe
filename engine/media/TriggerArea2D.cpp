/*
 * Finds overlapping trigger areas once a frame and tells the handlers on both objects when a pair
 * starts or stops touching. An area adds itself in OnEnable; Step drops it once it is destroyed or
 * disabled. Step then compares the pairs touching now with those of its last run and sends the
 * differences.
 */
#include "engine/media/TriggerArea2D.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {

// The engine's trigger pairs, checked after layout.
class TriggerWorld final : public Subsystem {
 public:
  explicit TriggerWorld(Engine& engine) {
    engine.AddFrameHook(FrameStage::Layout, [this] { Step(); });
  }
  static TriggerWorld* Current() {
    if (!Engine::Exists()) return nullptr;
    return static_cast<TriggerWorld*>(Engine::Get().context().Get(SubsystemKind::Triggers));
  }
  void Add(TriggerArea2D* a) {
    // An area switched off and on between two steps is still listed; a second entry would report
    // its new pairs twice.
    if (std::find(areas_.begin(), areas_.end(), Ref<TriggerArea2D>(a)) == areas_.end()) areas_.push_back(a);
  }
  void Step() {
    // With no areas left, Step must still run while pairs remain, so that their exits are told.
    if (areas_.empty() && pairs_.empty() && touching_.empty()) return;
    std::erase_if(areas_, [](const Ref<TriggerArea2D>& r) { return !r || !r->isActiveAndEnabled(); });
    std::set<std::pair<uint64_t, uint64_t>> now;
    // Enters are told only after the scan, so a handler that enables an area, and so grows areas_,
    // does not disturb the loops.
    std::vector<std::pair<Ref<TriggerArea2D>, Ref<TriggerArea2D>>> entered;
    for (size_t i = 0; i < areas_.size(); ++i)
      for (size_t j = i + 1; j < areas_.size(); ++j) {
        TriggerArea2D* a = areas_[i].get();
        TriggerArea2D* b = areas_[j].get();
        if (a->gameObject() == b->gameObject() || !a->IsTouching(*b)) continue;
        auto key = Key(a, b);
        now.insert(key);
        if (!touching_.count(key)) entered.emplace_back(a, b);
      }
    // Exits first: pairs that no longer touch, or whose area went away.
    for (auto& [key, pair] : pairs_) {
      if (now.count(key)) continue;
      Tell(pair.first, pair.second, false);
      Tell(pair.second, pair.first, false);
    }
    // Erased only after the exits were told, since the references in pairs_ are what Tell needs.
    std::erase_if(pairs_, [&](const auto& kv) { return !now.count(kv.first); });
    for (auto& [a, b] : entered) {
      pairs_[Key(a.get(), b.get())] = {a, b};
      Tell(a, b, true);
      Tell(b, a, true);
    }
    touching_ = std::move(now);
  }

 private:
  static uint64_t Id(const Object* o) {
    return (static_cast<uint64_t>(o->id().index) << 32) | o->id().generation;
  }
  static std::pair<uint64_t, uint64_t> Key(TriggerArea2D* a, TriggerArea2D* b) {
    // Ordering the two ids gives (a, b) and (b, a) the same key, whatever the areas' places in the
    // list.
    uint64_t x = Id(a), y = Id(b);
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
  }
  static void Tell(const Ref<TriggerArea2D>& self, const Ref<TriggerArea2D>& other, bool enter) {
    TriggerArea2D* s = self.get();
    if (!s) return;
    GameObject* go = s->gameObject();
    // The other side is passed even when it was just switched off (its exit is still news).
    TriggerArea2D* o = other.get();
    ExecuteEvents::Execute<ITriggerHandler2D>(go, [&](ITriggerHandler2D* h) {
      if (enter)
        h->OnTriggerEnter2D(o);
      else
        h->OnTriggerExit2D(o);
    });
  }
  std::vector<Ref<TriggerArea2D>> areas_;
  std::set<std::pair<uint64_t, uint64_t>> touching_;
  std::map<std::pair<uint64_t, uint64_t>, std::pair<Ref<TriggerArea2D>, Ref<TriggerArea2D>>> pairs_;
};

// Defined for its initialiser, which registers the factory during static initialisation.
[[maybe_unused]] const bool kOffered = EngineContext::Offer(
    SubsystemKind::Triggers, [](Engine& engine) { return std::make_unique<TriggerWorld>(engine); });
}  // namespace

Rect TriggerArea2D::WorldBounds() const {
  const Transform& t = transform();
  Rect r = t.rect();
  // Both sides must be positive to replace the rect. A rect centred on (0, 0) with size (4, 2) and
  // offset (1, 0) gives x from -1 to 3 and y from -1 to 1.
  if (size.x > 0 && size.y > 0) {
    Vector2 c = r.center() + offset;
    r = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  } else {
    r = {r.x + offset.x, r.y + offset.y, r.width, r.height};
  }
  Affine2D m = t.localToWorld();
  // All four corners are needed because of rotation: a 2 by 2 square turned 45 degrees has bounds
  // about 2.83 wide.
  Vector3 p[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                  m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void TriggerArea2D::OnEnable() {
  if (TriggerWorld* world = TriggerWorld::Current()) world->Add(this);
}
// Nothing to do here: the next Step sees the area disabled, drops it and tells the exits.
void TriggerArea2D::OnDisable() {}

}  // namespace engine
