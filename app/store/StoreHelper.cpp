#include "app/store/StoreHelper.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace game {

namespace {

OwnedListeners g_storeClosingEvent;
// Bumped whenever the subscriptions are dropped, so an old handle never removes a new one.
StoreHelper::Handle g_generation = 1;
std::function<void()> g_loadStoreAction;
bool g_loadStoreOwned = false;
engine::Ref<engine::GameObject> g_loadStoreOwner;

[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("StoreHelper", [] {
  g_storeClosingEvent = OwnedListeners();
  g_generation = 1;
  g_loadStoreAction = nullptr;
  g_loadStoreOwned = false;
  g_loadStoreOwner.reset();
});

}  // namespace

StoreHelper::Handle StoreHelper::SubscribeToStoreClosingEvent(StoreClosingHandler handler,
                                                              engine::GameObject* owner) {
  if (!handler) return 0;
  return (g_generation << 32) | g_storeClosingEvent.Add(std::move(handler), owner);
}

void StoreHelper::UnsubscribeFromStoreClosingEvent(Handle handle) {
  if (handle >> 32 == g_generation) g_storeClosingEvent.Remove(handle & 0xffffffffu);
}

void StoreHelper::ExecuteEvent() {
  // Taken out first: a handler that opens the store again subscribes for the next closing.
  OwnedListeners firing = std::exchange(g_storeClosingEvent, OwnedListeners());
  ++g_generation;
  firing.Invoke();
}

void StoreHelper::ClearEvents() {
  g_storeClosingEvent = OwnedListeners();
  ++g_generation;
}

int StoreHelper::SubscriberCount() { return g_storeClosingEvent.Count(); }

void StoreHelper::SetLoadStoreCallback(std::function<void()> action, engine::GameObject* owner) {
  g_loadStoreAction = std::move(action);
  g_loadStoreOwned = owner != nullptr;
  g_loadStoreOwner = owner;
}

bool StoreHelper::LoadStore() {
  if (!g_loadStoreAction || (g_loadStoreOwned && !g_loadStoreOwner)) {
    engine::Debug::LogWarning("StoreHelper - no scene in front opens the store");
    return false;
  }
  // A copy: the operation may replace itself.
  std::function<void()> action = g_loadStoreAction;
  action();
  return true;
}

}  // namespace game
