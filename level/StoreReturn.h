#pragma once

#include <functional>

namespace game {

// The way back from the store to the game scene: the game scene subscribes when it opens the
// store, and the store's closing hands the player back once. Until the real store comes, a
// placeholder "Store" scene says so and closes.
class StoreReturn {
 public:
  // The handler runs once, at the next closing.
  static void SubscribeToStoreClosingEvent(std::function<void()> handler);
  // The store closes: every subscribed handler runs once and the list is cleared.
  static void StoreClosed();
  // Registers the placeholder store unless a store scene is registered already.
  static void RegisterPlaceholder();
};

}  // namespace game
