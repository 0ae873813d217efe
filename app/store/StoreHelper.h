#pragma once
#include <functional>

#include "app/extensions/OwnedListeners.h"

namespace engine {
class GameObject;
}

namespace game {

// The relay between the store screen and the scene under it. The scene in front registers how
// it opens the store, so a component that lives in several scenes opens it the scene's way; the
// scene that opened the store subscribes to its closing, which reaches each subscription once.
// Both belong to a scene object: once that object is gone they are never called.
class StoreHelper {
 public:
  using StoreClosingHandler = std::function<void()>;
  using Handle = OwnedListeners::Handle;

  static Handle SubscribeToStoreClosingEvent(StoreClosingHandler handler,
                                             engine::GameObject* owner = nullptr);
  static void UnsubscribeFromStoreClosingEvent(Handle handle);
  // Calls each live subscription once, in the order of subscription, then drops them all.
  static void ExecuteEvent();
  static void ClearEvents();
  // Subscriptions that the next closing would call.
  static int SubscriberCount();

  // Replaces the open-store operation of the scene in front.
  static void SetLoadStoreCallback(std::function<void()> action, engine::GameObject* owner = nullptr);
  // Opens the store the registered way; false (and nothing done) when none is registered or
  // its scene is gone.
  static bool LoadStore();
};

}  // namespace game
