/*
 * Runs the input step of an engine, hooked into its Input frame stage. Step first opens the frame
 * for polled input, then dispatches pointer events, then applies typing to the selected field.
 * That order matters: BeginFrame clears flags the pointer events set, and a press can change the
 * selection before the typed text is routed.
 */
#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Every engine runs its own input step.
[[maybe_unused]] const bool kOffered = EngineContext::Offer(
    SubsystemKind::Input, [](Engine& engine) { return std::make_unique<InputSystem>(engine); });
}  // namespace

InputSystem::InputSystem(Engine& engine) {
  engine.AddFrameHook(FrameStage::Input, [this] { Step(); });
}

InputSystem* InputSystem::Current() {
  if (!Engine::Exists()) return nullptr;
  return static_cast<InputSystem*>(Engine::Get().context().Get(SubsystemKind::Input));
}

void InputSystem::Step() {
  Input::BeginFrame();
  events_.ProcessQueued();
  RouteTyping();
}

void InputSystem::RouteTyping() {
  UISystem* ui = UISystem::Current();
  GameObject* sel = ui ? ui->selected() : nullptr;
  InputField* f = sel ? sel->GetComponent<InputField>() : nullptr;
  if (!f || !f->isFocused() || !f->isActiveAndEnabled()) return;
  std::string t = f->text();
  // Backspace acts on the old text, before this frame's typed text is added.
  if (Input::GetKeyDown(KeyCode::Backspace)) PopBackUtf8(t);
  t = f->Validate(t, Input::inputString());
  // An unchanged text is not set again, so idle frames cause no SetText call.
  if (t != f->text()) f->SetText(t);
  if (Input::GetKeyDown(KeyCode::Return)) ui->SetSelected(nullptr);
}

}  // namespace engine
