/*
 * Registers a scene with a background, a header bar and a component whose coroutine steps through
 * the popups. Each step shows one through PopupService, waits and kills it before the next; the
 * spinner comes last and stays up.
 */
#include "app/popups/PopupGallery.h"

#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/ui/UiKit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

class Gallery final : public engine::Behaviour {
 public:
  void Start() override { StartCoroutine(Show()); }

 private:
  static constexpr float kEach = 3;

  engine::Routine Show() {
    // A short pause lets the scene appear before the first popup.
    co_await engine::WaitForSeconds{0.2f};
    PopupService::ShowPopup(
        "Find the Internet!",
        "We don\u2019t detect a connection to the internet at this time. Please check your "
        "internet connection and try again.");
    co_await engine::WaitForSeconds{kEach};
    // The popup on screen has to go first, as an alert asked for while one is showing just joins
    // the queue.
    PopupService::KillPopup(false);
    PopupService::ShowPopup(
        "Out of Cards", "Keep going with five more cards?", "100", "Video", "Quit",
        [](int index) { engine::Debug::Log("Popups - picked " + std::to_string(index)); });
    co_await engine::WaitForSeconds{kEach};
    PopupService::KillPopup(false);
    // Its 13 seconds outlast the kEach wait, so KillPopup closes the notice and not its own timer.
    PopupService::ShowPopupWithTimeout("Please wait a moment while we get that level.", 13);
    co_await engine::WaitForSeconds{kEach};
    PopupService::KillPopup(false);
    // Unlike an alert, the input popup is built within the call, so its field can be filled
    // straight away. The null handler means the typed text goes nowhere.
    if (PopupCode* input =
            PopupService::GetInput("Test Level", "Type the id of the level to play.", nullptr)) {
      if (input->inputField) input->inputField->SetText("1234");
    }
    co_await engine::WaitForSeconds{kEach};
    PopupService::KillPopup(false);
    PopupService::ShowLoadingSpinner();
  }
};

void Build(engine::Scene& /*scene*/) {
  engine::GameObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  UiKit::FullScreen("Background", canvas, UiStyle::kNight, "Kyoto");
  UiKit::HeaderBar("Header", canvas, {540, 1820}, {1040, 140}, "Kyoto");
  canvas->AddComponent<Gallery>();
}

}  // namespace

void PopupGallery::Register() { engine::SceneManager::RegisterScene("Popups", Build); }

}  // namespace game
