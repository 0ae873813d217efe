#include "devtools/DevTools.h"

#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/ErrorLogger.h"
#include "devtools/PageBlank.h"
#include "devtools/PageController.h"
#include "devtools/WidgetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace game {

void DevTools::Register() {
  engine::Templates::Register(DebugManager::kTemplate, [](engine::Transform* parent) {
    engine::GameObject* go = engine::CreateObject(DebugManager::kTemplate, parent);
    go->AddComponent<DebugManager>();
    return go;
  });
  engine::Templates::Register("ErrorLogWindow", ErrorLogger::BuildTemplate);
  engine::Templates::Register(DebugWindow::kTemplate, DebugWindow::BuildTemplate);
  WidgetTemplates::Register();
  engine::SceneManager::RegisterScene(DebugManager::kPageScene,
                                      [](engine::Scene&) { PageController::BuildScene(); });
  PageType::Register(PageType::Of<PageBlank>("PageBlank"));
}

}  // namespace game
