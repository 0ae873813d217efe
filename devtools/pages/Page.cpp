/*
 * Supplies the default page behaviour: a build that adds nothing and returns the page itself, and
 * log lines tagged with the stored name and mode.
 */
#include "devtools/pages/Page.h"

#include "engine/core/Log.h"

namespace game {

Page* Page::Build(engine::GameObject* /*canvas*/) { return this; }

void Page::FirebaseSetNameAndMode(const std::string& pageName, const std::string& pageMode) {
  PageName = pageName;
  PageMode = pageMode;
}

void Page::DebugPrint(const std::string& text) {
  if (DebugThis) engine::Debug::Log("Page[" + PageName + "][" + PageMode + "]: " + text);
}

}  // namespace game
