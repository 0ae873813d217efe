/*
 * Keeps the shared reference to the current store GUI, clearing it on a static reset.
 */
#include "app/StoreGui.h"

#include "engine/core/StaticState.h"

namespace game {

engine::Ref<StoreGui> StoreGui::i;

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("StoreGui", [] { StoreGui::i.reset(); });
}  // namespace

void StoreGui::OnDestroy() {
  // A store that is no longer current leaves its successor's reference alone.
  if (i.get() == this) i.reset();
}

}  // namespace game
