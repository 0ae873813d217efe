/*
 * Registers a simple dialog scene under a given name and handles its way out. The scene's contents
 * are built by the registered function, which carries its own copies of the name, texts and
 * overHome flag. The same flag decides at build time whether a background is drawn, and on the
 * back tap which way Close leaves.
 */
#include "home/hub/SideSceneStandIn.h"

#include "app/startup/HomeServices.h"
#include "app/startup/SceneLoader.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace game {

void SideSceneStandIn::Register(const std::string& name, const std::string& title, const std::string& message,
                                bool overHome) {
  if (engine::SceneManager::HasScene(name)) return;
  engine::SceneManager::RegisterScene(name, [name, title, message, overHome](engine::Scene&) {
    engine::GameObject* canvas = engine::CreateObject(name + "Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    if (!overHome) UiKit::FullScreen("Background", canvas, UiStyle::kNight, "DailyBg");
    UiKit::DialogParts dialog = UiKit::Dialog(name + "Dialog", canvas, {540, 1000}, {900, 640}, title);
    UiKit::Label("Message", dialog.body, {540, 1040}, 780, UiStyle::Role::Body, message, UiStyle::kInk,
                 engine::TextAnchor::MiddleCenter, 2);
    engine::Button* back = UiKit::MakeButton("BackButton", dialog.body, {540, 820}, {380, 130},
                                             UiKit::ButtonKind::Primary, "BACK");
    back->onClick.AddPersistentListener([name, overHome] { Close(name, overHome); });
  });
}

void SideSceneStandIn::Close(const std::string& name, bool overHome) {
  // The flag alone is not enough: when this is the sole loaded scene, unloading it would leave no
  // home screen beneath, so Home is loaded instead.
  if (overHome && engine::SceneManager::LoadedSceneNames().size() > 1) {
    engine::SceneManager::UnloadSceneAsync(name);
    HomeServices::TogglePopupStatusBool(false);
    return;
  }
  SceneLoader::LoadScene("Home");
}

}  // namespace game
