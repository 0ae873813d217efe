#include "home/suitcase/StoreRowRoom.h"

namespace game {

void StoreRowRoom::Apply(bool makeRoom) {
  if (makeRoom == applied_) return;
  if (makeRoom) kept_.clear();
  for (size_t i = 0; i < movers.size(); ++i) {
    engine::GameObject* o = movers[i].get();
    if (makeRoom) {
      kept_.push_back(o ? Kept{o->transform().anchoredPosition(), o->transform().localScale()} : Kept{});
      if (!o) continue;
      const engine::Vector2 p = o->transform().anchoredPosition();
      o->transform().SetAnchoredPosition(towards + (p - towards) * factor);
      const engine::Vector3 s = o->transform().localScale();
      o->transform().SetLocalScale({s.x * factor, s.y * factor, s.z});
    } else if (o && i < kept_.size()) {
      o->transform().SetAnchoredPosition(kept_[i].position);
      o->transform().SetLocalScale(kept_[i].scale);
    }
  }
  applied_ = makeRoom;
}

}  // namespace game
