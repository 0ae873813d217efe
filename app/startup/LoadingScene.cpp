/*
 * Assembles the boot scene in code. Register gives the scene manager a builder; when it runs,
 * Build creates the application controller, then the service objects and, last, the loading
 * screen. The screen function gets the controller as its argument and leaves the title and the
 * screen's behaviour on it, so that other code can reach them there. Parts can leave out the
 * screen or the sign-in controller; the rest is built in either case.
 */
#include "app/startup/LoadingScene.h"

#include "app/economy/MissionManager.h"
#include "app/economy/PlayerManager.h"
#include "app/services/AudioManager.h"
#include "app/startup/AppManager.h"
#include "app/startup/LoadingSceneCode.h"
#include "app/startup/LoginManager.h"
#include "app/store/StoreManager.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

void LoadingScreen(AppManager* app) {
  engine::GameObject* canvas = engine::CreateObject("LoadingCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  engine::Image* background = Kit::FullScreen("Background", canvas, UiStyle::kNight, "Placeholder");
  engine::GameObject* title = Kit::Picture("Title", canvas, {540, 1360}, {860, 430}, "logo")->gameObject();
  // The title and, further down, the heading panel start inactive. LoadingSceneCode shows the
  // panel for levels above 3; the title is left to whoever uses app->titleObject.
  title->SetActive(false);
  app->titleObject = title;

  engine::GameObject* heading =
      Kit::Panel("HeadingBackPanel", canvas, {540, 760}, {820, 190}, Kit::PanelKind::Dark)->gameObject();
  Kit::Label("Caption", heading, {540, 810}, 740, Role::Caption, "HEADING BACK TO", UiStyle::kOnDarkSoft);
  // Created without text: LoadingSceneCode::OnEnable writes the location through headingBackText
  // when it shows the panel.
  engine::Text* where = Kit::Label("Location", heading, {540, 735}, 740, Role::Heading, "", UiStyle::kOnDark);
  heading->SetActive(false);

  engine::GameObject* footer = Kit::Rect("Footer", canvas, {540, 380}, {1080, 300});
  engine::Image* spinner = Kit::Picture("Spinner", footer, {540, 470}, {110, 110}, "loading_ring");
  engine::Slider* bar = Kit::ProgressBar("ProgressBar", footer, {540, 330}, {760, 64});
  Kit::Label("Loading", footer, {540, 240}, 760, Role::Caption, "PACKING YOUR BAGS...", UiStyle::kOnDark);

  // Its enable runs after every creation of the scene, the controller's included.
  auto* loading = canvas->AddComponent<LoadingSceneCode>();
  // The behaviour knows its widgets only through these references and skips an empty one, so a
  // forgotten assignment shows as a missing effect, not as a crash.
  loading->background = background;
  loading->progressBar = bar;
  loading->spinnerObject = spinner->gameObject();
  loading->headingBackPanel = heading;
  loading->headingBackText = where;
  app->loadingSceneCode = loading;
}

}  // namespace

void LoadingScene::Build(engine::Scene&, const Parts& parts) {
  // The controller first: the loading screen reads the location list through it.
  engine::GameObject* controller = engine::CreateObject("AppManager", nullptr);
  AppManager* app = controller->AddComponent<AppManager>();
  // The sound player, heard in every scene from here on.
  AudioManager::CreateForGame();
  if (parts.loginManager) engine::CreateObject("LoginManager", nullptr)->AddComponent<LoginManager>();
  engine::GameObject* economy = engine::CreateObject("PlayerManager", nullptr);
  economy->AddComponent<PlayerManager>();
  // The boot starts the missions once remote configuration is in (their list is remote).
  economy->AddComponent<MissionManager>()->SetEnabled(false);
  engine::CreateObject("StoreManager", nullptr)->AddComponent<StoreManager>();
  if (parts.loadingScreen) LoadingScreen(app);
}

void LoadingScene::Register() {
  // Parts{} leaves both flags true, so a scene loaded by name gets the screen and the sign-in
  // controller.
  engine::SceneManager::RegisterScene(kName, [](engine::Scene& scene) { Build(scene, Parts{}); });
}

}  // namespace game
