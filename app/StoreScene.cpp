/*
 * Builds a simple store screen and handles leaving it. The builder creates a canvas with its own
 * StoreGui, records today as the last store visit and shows a dialog whose button calls Close.
 * Close reports the visit, then either uncovers the scene beneath or goes to Home.
 */
#include "app/StoreScene.h"

#include "app/DateTimeExtensions.h"
#include "app/PlayerData.h"
#include "app/PlayerManager.h"
#include "app/StoreGui.h"
#include "app/StoreHelper.h"
#include "app/StoreManager.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

void Build(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("StoreCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<StoreGui>();
  // The home screen's daily-reward badge is lit until the store is seen that day.
  if (PlayerManager* economy = PlayerManager::instance.get())
    economy->Data().SetLastVisitedStore(DateTimeExtensions::TodayAsInt());
  UiKit::DialogParts dialog = UiKit::Dialog("StoreDialog", canvas, {540, 1000}, {900, 640}, "STORE");
  UiKit::Label("Message", dialog.body, {540, 1040}, 780, UiStyle::Role::Body, "The store opens here soon.",
               UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  engine::Button* close = UiKit::MakeButton("CloseButton", dialog.body, {540, 820}, {380, 130},
                                            UiKit::ButtonKind::Primary, "BACK");
  close->onClick.AddPersistentListener([] { StoreScene::Close(); });
}

}  // namespace

void StoreScene::Register() {
  // The test lets Register be called again without registering the scene twice.
  if (!engine::SceneManager::HasScene(kName)) engine::SceneManager::RegisterScene(kName, Build);
}

void StoreScene::Close() {
  StoreManager::Get().sendStoreScreenVisit();
  // More than one loaded scene means the store lies over another that can be returned to. When it
  // is the only one, unloading it would leave nothing on screen, so Home is loaded instead.
  if (engine::SceneManager::LoadedSceneNames().size() > 1) {
    // Runs before the unload is requested, while the store scene is still loaded.
    StoreHelper::ExecuteEvent();
    engine::SceneManager::UnloadSceneAsync(kName);
  } else {
    engine::SceneManager::LoadSceneAsync("Home");
  }
}

}  // namespace game
