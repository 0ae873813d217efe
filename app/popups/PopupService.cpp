#include "app/popups/PopupService.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "app/popups/PopupCode.h"
#include "app/popups/PopupTemplates.h"
#include "app/startup/HomeServices.h"
#include "app/startup/ResumeSpinner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "platform/files/OutsideText.h"

namespace game {

namespace {

struct AlertRequest {
  std::string title, message, button1Text, button2Text, button3Text;
  PopupService::ButtonHandler handler;
};

struct PopupState {
  // Alerts waiting for the screen, oldest first.
  std::deque<AlertRequest> waiting;
  // The alert accepted for the screen, until the main-thread queue builds it.
  std::optional<AlertRequest> accepted;
  // Every popup made, oldest first; the gone ones read null and are dropped as found.
  std::vector<engine::Ref<engine::GameObject>> made;
};

PopupState& State() {
  static PopupState state;
  return state;
}

[[maybe_unused]] const bool kStateReset = engine::StaticState::Register("PopupService", [] { State() = {}; });

// On the root of every popup of the service: however the popup goes, the next alert is told.
class PopupWatch final : public engine::Behaviour {
 public:
  void OnDestroy() override { PopupService::PopupGone(gameObject()); }
};

void DropGone() {
  std::erase_if(State().made, [](const engine::Ref<engine::GameObject>& popup) { return !popup; });
}

// Under the main camera; without one the popup is a root canvas of the active scene.
engine::GameObject* Make(const char* templateName) {
  PopupTemplates::Register();
  engine::Transform* parent = nullptr;
  if (engine::Camera* camera = engine::Camera::main()) parent = &camera->gameObject()->transform();
  engine::GameObject* popup = engine::Instantiate(templateName, parent);
  if (!popup) {
    engine::Debug::LogError(std::string("Popups - there is no template \"") + templateName + "\"");
    return nullptr;
  }
  popup->AddComponent<PopupWatch>();
  State().made.emplace_back(popup);
  return popup;
}

void BuildAccepted() {
  PopupState& state = State();
  if (!state.accepted) return;
  AlertRequest request = std::move(*state.accepted);
  state.accepted.reset();
  engine::GameObject* popup = Make(PopupService::kPopupCanvas);
  auto* code = popup ? popup->GetComponent<PopupCode>() : nullptr;
  if (!code) {
    PopupService::PopupGone();
    return;
  }
  code->initPopup(request.title, request.message, request.button1Text, request.button2Text,
                  request.button3Text, std::move(request.handler));
  PopupTemplates::DressAsAlert(*code);
}

std::string ForLog(const std::string& title) { return platform::OutsideText::ForLog(title, 60); }

}  // namespace

PopupService::AlertAnswer PopupService::ShowPopup(const std::string& title, const std::string& message) {
  return ShowPopup(title, message, "OK", "", "", nullptr);
}

PopupService::AlertAnswer PopupService::ShowPopup(const std::string& title, const std::string& message,
                                                  ButtonHandler handler) {
  return ShowPopup(title, message, "OK", "", "", std::move(handler));
}

PopupService::AlertAnswer PopupService::ShowPopup(const std::string& title, const std::string& message,
                                                  const std::string& button1Text, ButtonHandler handler) {
  return ShowPopup(title, message, button1Text, "", "", std::move(handler));
}

PopupService::AlertAnswer PopupService::ShowPopup(const std::string& title, const std::string& message,
                                                  const std::string& button1Text,
                                                  const std::string& button2Text, ButtonHandler handler) {
  return ShowPopup(title, message, button1Text, button2Text, "", std::move(handler));
}

PopupService::AlertAnswer PopupService::ShowPopup(const std::string& title, const std::string& message,
                                                  const std::string& button1Text,
                                                  const std::string& button2Text,
                                                  const std::string& button3Text, ButtonHandler handler) {
  PopupState& state = State();
  if (static_cast<int>(state.waiting.size()) >= kMaxQueuedAlerts) {
    engine::Debug::LogWarning("Popups - refused the alert " + ForLog(title) + ": " +
                              std::to_string(kMaxQueuedAlerts) + " alerts already wait for the screen");
    return AlertAnswer::Refused;
  }
  state.waiting.push_back({title, message, button1Text, button2Text, button3Text, std::move(handler)});
  // Alerts keep their order: one asked for while others wait goes behind them.
  const bool next = state.waiting.size() == 1 && !popupShowing();
  PopupGone();
  if (next) return AlertAnswer::Showing;
  engine::Debug::Log("Popups - the alert " + ForLog(title) + " waits for the popup on screen");
  return AlertAnswer::Queued;
}

engine::GameObject* PopupService::ShowPopupWithTimeout(const std::string& title, int timeOutSeconds) {
  engine::GameObject* popup = Make(kPopupCanvas);
  if (auto* code = popup ? popup->GetComponent<PopupCode>() : nullptr) {
    code->initPopup(title, timeOutSeconds);
    PopupTemplates::DressAsNotice(*code);
  }
  return popup;
}

engine::GameObject* PopupService::ShowLoadingSpinner() {
  engine::GameObject* popup = Make(kSpinnerCanvas);
  // Over the home's suitcase popup (an ad loading for its video bonus) the spinner draws
  // nothing, so the suitcase stays in view.
  if (auto* spinner = popup ? popup->GetComponent<ResumeSpinner>() : nullptr)
    spinner->ToggleImageAlpha(HomeServices::SpinnerShows());
  return popup;
}

PopupCode* PopupService::GetInput(const std::string& title, const std::string& message, TextHandler handler) {
  engine::GameObject* popup = Make(kPopupCanvas);
  auto* code = popup ? popup->GetComponent<PopupCode>() : nullptr;
  if (code) {
    code->initInputPopup(title, message, std::move(handler));
    PopupTemplates::DressAsInput(*code);
  }
  return code;
}

engine::GameObject* PopupService::ShowStarterPopup() {
  engine::Debug::Log("ShowStarterPopup called");
  if (!engine::Templates::Has(kStarterPopupCanvas)) {
    engine::Debug::LogError("Popups - no scene has registered the starter offer");
    return nullptr;
  }
  engine::GameObject* popup = Make(kStarterPopupCanvas);
  if (popup) engine::Debug::Log("ShowStarterPopup showing");
  return popup;
}

void PopupService::KillPopup(bool /*spinner*/) {
  if (engine::GameObject* popup = shownPopup()) {
    engine::Destroy(popup);
    PopupGone();
  }
}

bool PopupService::popupShowing() { return State().accepted.has_value() || shownPopup() != nullptr; }

engine::GameObject* PopupService::shownPopup() {
  DropGone();
  const std::vector<engine::Ref<engine::GameObject>>& made = State().made;
  return made.empty() ? nullptr : made.back().get();
}

int PopupService::QueuedAlerts() { return static_cast<int>(State().waiting.size()); }

void PopupService::PopupGone(const engine::GameObject* gone) {
  PopupState& state = State();
  // A scene's unload destroys its objects without asking first: the gone one still resolves.
  if (gone)
    std::erase_if(state.made,
                  [gone](const engine::Ref<engine::GameObject>& p) { return p.id() == gone->id(); });
  if (state.waiting.empty() || popupShowing()) return;
  state.accepted = std::move(state.waiting.front());
  state.waiting.pop_front();
  // Built on the main thread's queue, at its next drain (the next fixed step or frame).
  engine::MainThread::Enqueue([] { BuildAccepted(); });
}

}  // namespace game
