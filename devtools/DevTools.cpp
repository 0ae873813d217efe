#include "devtools/DevTools.h"

#include "app/economy/MissionManager.h"
#include "app/economy/PlayerManager.h"
#include "app/ui/UiKit.h"
#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/ErrorLogger.h"
#include "devtools/PageTest.h"
#include "devtools/PageTestBoard.h"
#include "devtools/pages/PageBlank.h"
#include "devtools/pages/PageController.h"
#include "devtools/popups/KitPopupTemplates.h"
#include "devtools/widgets/WidgetTemplates.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

// The developer scene opens the testing page over itself as soon as it is up.
class OpenTestingPage final : public engine::Behaviour {
 public:
  void Start() override { DebugManager::Create()->OpenTestPage(); }
};

void BuildDevToolsScene() {
  // Opened first (--scene DevTools), no boot made the player's economy: it is made here from the
  // stored data, as the first game scene does, so the pages show and change the real values.
  if (!PlayerManager::instance) {
    engine::GameObject* economy = engine::CreateObject("PlayerManager", nullptr);
    PlayerManager* manager = economy->AddComponent<PlayerManager>();
    economy->AddComponent<MissionManager>();
    manager->FreshInstallSetup();
  }
  engine::GameObject* canvas = engine::CreateObject("DevToolsCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  UiKit::FullScreen("Background", canvas, UiStyle::kNight, "Kyoto");
  UiKit::HeaderBar("Header", canvas, {540, 1820}, {1040, 140}, "Developer tools");
  UiKit::MakeButton("OpenTestingPage", canvas, {540, 960}, {700, 150}, UiKit::ButtonKind::Primary,
                    "Open the testing page")
      ->onClick.AddListener([] { DebugManager::Create()->OpenTestPage(); });
  canvas->AddComponent<OpenTestingPage>();
}

}  // namespace

void DevTools::Register() {
  engine::Templates::Register(DebugManager::kTemplate, [](engine::Transform* parent) {
    engine::GameObject* go = engine::CreateObject(DebugManager::kTemplate, parent);
    go->AddComponent<DebugManager>();
    return go;
  });
  engine::Templates::Register("ErrorLogWindow", ErrorLogger::BuildTemplate);
  engine::Templates::Register(DebugWindow::kTemplate, DebugWindow::BuildTemplate);
  WidgetTemplates::Register();
  KitPopupTemplates::Register();
  engine::SceneManager::RegisterScene(DebugManager::kPageScene,
                                      [](engine::Scene&) { PageController::BuildScene(); });
  PageType::Register(PageType::Of<PageBlank>("PageBlank"));
  PageType::Register(PageType::Of<PageTest>("PageTest"));
  PageType::Register(PageType::Of<PageTestBoard>("PageTestBoard"));
  engine::SceneManager::RegisterScene("DevTools", [](engine::Scene&) { BuildDevToolsScene(); });
}

}  // namespace game
