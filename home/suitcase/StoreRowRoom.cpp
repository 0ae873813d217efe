/*
 * Squeezes the store boxes together while the row is enabled and tweens them back when it is
 * disabled. kept_ holds the boxes' own places, index for index with movers, and returns_ the ids
 * of the glides under way.
 */
#include "home/suitcase/StoreRowRoom.h"

#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

void StoreRowRoom::FinishReturn() {
  if (returns_.empty()) return;
  for (int32_t id : returns_) engine::Tweens::Cancel(id);
  returns_.clear();
  for (size_t i = 0; i < movers.size() && i < kept_.size(); ++i) {
    if (engine::GameObject* o = movers[i].get()) {
      o->transform().SetAnchoredPosition(kept_[i].position);
      o->transform().SetLocalScale(kept_[i].scale);
    }
  }
}

void StoreRowRoom::Apply(bool makeRoom) {
  // Repeated calls with the same value are ignored; squeezing twice would keep the squeezed places
  // as the boxes' own.
  if (makeRoom == applied_) return;
  if (makeRoom) {
    // A row shown again mid-glide must measure from the true places, not from wherever the glide
    // has got to.
    FinishReturn();
    kept_.clear();
  }
  for (size_t i = 0; i < movers.size(); ++i) {
    engine::GameObject* o = movers[i].get();
    if (makeRoom) {
      // A missing box still gets an empty entry, so later indices keep matching.
      kept_.push_back(o ? Kept{o->transform().anchoredPosition(), o->transform().localScale()} : Kept{});
      if (!o) continue;
      const engine::Vector2 p = o->transform().anchoredPosition();
      // With towards.y at -900 and factor 0.9, a box at y 100 moves to -900 + 1000 * 0.9 = 0.
      o->transform().SetAnchoredPosition(towards + (p - towards) * factor);
      const engine::Vector3 s = o->transform().localScale();
      o->transform().SetLocalScale({s.x * factor, s.y * factor, s.z});
    } else if (o && i < kept_.size()) {
      // The glide belongs to the box, so it runs on while the row is off.
      const Kept from{o->transform().anchoredPosition(), o->transform().localScale()}, to = kept_[i];
      engine::Ref<engine::GameObject> box(o);
      returns_.push_back(engine::Tweens::Value(o, 0.f, 1.f, kReturnSeconds)
                             .SetEase(engine::Ease::OutCubic)
                             .SetOnUpdate([box, from, to](float t) {
                               engine::GameObject* b = box.get();
                               if (!b) return;
                               b->transform().SetAnchoredPosition(from.position +
                                                                  (to.position - from.position) * t);
                               b->transform().SetLocalScale(from.scale + (to.scale - from.scale) * t);
                             })
                             .id());
    }
  }
  applied_ = makeRoom;
}

}  // namespace game
