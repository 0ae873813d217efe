/*
 * Builds two kinds of popup for the ad layer, each on a canvas of its own that survives scene
 * loads: a spinner owned by whoever asked for it, and an alert held in a shared reference so that
 * one shows at a time. Neither closes by itself: the caller passes the spinner's handle to Kill,
 * and the alert's button kills its own canvas.
 */
#include "app/AdPopups.h"

#include "app/UiKit.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

engine::Ref<engine::GameObject> currentAlert;

// The flag exists only so that the registration runs during static initialization.
[[maybe_unused]] const bool kAdPopupsReset =
    engine::StaticState::Register("AdPopups", [] { currentAlert.reset(); });

// A root canvas of its own, over the scene's popups, kept through scene loads like the
// ad it belongs to.
engine::GameObject* PopupCanvas(const std::string& name, int order) {
  engine::GameObject* root = engine::CreateObject(name);
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  return root;
}

}  // namespace

engine::Ref<engine::GameObject> AdPopups::ShowLoadingSpinner() {
  engine::GameObject* root = PopupCanvas("AdSpinnerCanvas", 31000);
  engine::Image* cover = UiKit::FullScreen("Cover", root, UiStyle::kDim);
  cover->raycastTarget = true;
  engine::Image* ring = UiKit::Picture("Spinner", root, {540, 960}, {180, 180}, "spinner", UiStyle::kGold);
  engine::Tweens::RotateAroundZ(ring->gameObject(), -360, 1.2f).SetLoopCount(-1);
  UiKit::Label("Message", root, {540, 800}, 800, UiStyle::Role::Body, "Loading the video…", UiStyle::kOnDark);
  return root;
}

void AdPopups::Kill(const engine::Ref<engine::GameObject>& popup) {
  // A handle that yields no object is ignored, so a popup that is already gone needs no test by
  // the caller.
  if (engine::GameObject* obj = popup.get()) engine::Destroy(obj);
}

void AdPopups::ShowPopup(const std::string& title, const std::string& message) {
  if (currentAlert) return;
  // 31500 is above the spinner's 31000, so an alert raised while a video loads is drawn over the
  // spinner.
  engine::GameObject* root = PopupCanvas("AdAlertCanvas", 31500);
  UiKit::DialogParts dialog = UiKit::Dialog("Alert", root, {540, 960}, {900, 620}, title);
  dialog.title->gameObject()->name = "Title";
  UiKit::Label("Message", dialog.body, {540, 980}, 780, UiStyle::Role::Body, message, UiStyle::kInk,
               engine::TextAnchor::MiddleCenter, 4);
  engine::Ref<engine::GameObject> self(root);
  UiKit::MakeButton("OK", dialog.body, {540, 760}, {360, 130}, UiKit::ButtonKind::Primary, "OK")
      ->onClick.AddListener([self] { Kill(self); });
  currentAlert = root;
}

engine::GameObject* AdPopups::CurrentAlert() { return currentAlert.get(); }

}  // namespace game
