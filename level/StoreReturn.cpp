/*
 * Keeps one list of one-shot handlers: subscribing adds to it, StoreClosed empties it while
 * running them, and the placeholder scene's BACK button unloads the scene and then calls
 * StoreClosed.
 */
#include "level/StoreReturn.h"

#include <vector>

#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

std::vector<std::function<void()>> g_closing;

[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("StoreReturn", [] { g_closing.clear(); });

void BuildPlaceholder(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("StoreCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  UiKit::DialogParts dialog = UiKit::Dialog("StoreDialog", canvas, {540, 1000}, {900, 640}, "STORE");
  UiKit::Label("Message", dialog.body, {540, 1040}, 780, UiStyle::Role::Body, "The store opens here soon.",
               UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  engine::Button* close = UiKit::MakeButton("CloseButton", dialog.body, {540, 820}, {380, 130},
                                            UiKit::ButtonKind::Primary, "BACK");
  close->onClick.AddPersistentListener([] {
    engine::SceneManager::UnloadSceneAsync("Store");
    StoreReturn::StoreClosed();
  });
}

}  // namespace

void StoreReturn::SubscribeToStoreClosingEvent(std::function<void()> handler) {
  // Calling an empty std::function throws, so an empty handler is dropped here instead of failing
  // at the closing.
  if (handler) g_closing.push_back(std::move(handler));
}

void StoreReturn::StoreClosed() {
  std::vector<std::function<void()>> handlers;
  // The list is emptied before the handlers run. One that subscribes again lands in the fresh list
  // and waits for the next closing, and its push_back can't disturb the loop below.
  handlers.swap(g_closing);
  for (const std::function<void()>& handler : handlers) handler();
}

void StoreReturn::RegisterPlaceholder() {
  if (!engine::SceneManager::HasScene("Store"))
    engine::SceneManager::RegisterScene("Store", BuildPlaceholder);
}

}  // namespace game
