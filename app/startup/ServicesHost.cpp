/*
 * Starts routines on one shared object, created at the first Run and again if it has since gone,
 * so that a routine can outlive the scene that asked for it.
 */
#include "app/startup/ServicesHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"

namespace game {

engine::Ref<ServicesHost> ServicesHost::i;

engine::RoutineHandle ServicesHost::Run(engine::Routine routine) {
  ServicesHost* host = i.get();
  if (!host) {
    engine::GameObject* object = engine::CreateObject("ServicesHost");
    // Otherwise a load that replaces the current scenes would take the object and its running
    // routines with it.
    engine::DontDestroyOnLoad(object);
    i = host = object->AddComponent<ServicesHost>();
  }
  return host->StartCoroutine(std::move(routine));
}

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("ServicesHost", [] { ServicesHost::i = nullptr; });
}  // namespace

}  // namespace game
