/*
 * Builds a full-screen overlay and runs its fades, within one scene or across a scene load. Create
 * lays out the object tree with the overlay hidden at alpha 0, and Awake finds the two images
 * again by their place in that tree, so the two must agree. Both fades go through Fade, which
 * reports through its callback even when there is no overlay. A fade meant for the next scene
 * waits on a scene-loaded listener, whose id is kept so that it can be removed.
 */
#include "level/presentation/SceneTransitionHelper.h"

#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {
// Above the dialogs and popups of any scene, below a network's ad.
constexpr int kOverlaySorting = 30000;
}  // namespace

SceneTransitionHelper* SceneTransitionHelper::Create(const std::string& name) {
  engine::GameObject* root = engine::CreateObject(name, nullptr);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kOverlaySorting;
  engine::Image* overlay = UiKit::FullScreen("Overlay", root, UiStyle::kWhite);
  overlay->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  UiKit::FullScreen("Tint", overlay->gameObject(), {0, 0, 0, 0});
  overlay->gameObject()->SetActive(false);
  // Added last, once the overlay and its tint are in place, because Awake looks them up among the
  // children.
  return root->AddComponent<SceneTransitionHelper>();
}

void SceneTransitionHelper::Awake() {
  engine::Transform& t = gameObject()->transform();
  if (t.childCount() == 0) return;
  engine::GameObject* first = t.GetChild(0)->gameObject();
  overlayImage = first->GetComponent<engine::Image>();
  if (first->transform().childCount() > 0)
    overlayTint = first->transform().GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void SceneTransitionHelper::OnDestroy() { StopListening(); }

void SceneTransitionHelper::SetupOverlay(std::shared_ptr<engine::Sprite> sprite, engine::Color colour) {
  if (engine::Image* overlay = overlayImage.get()) overlay->SetSprite(std::move(sprite));
  if (engine::Image* tint = overlayTint.get()) tint->SetColor({0, 0, 0, colour.a});
}

void SceneTransitionHelper::FadeInOverlay(Action fadeInCompleteAction, float delay, float duration) {
  Fade(1.f, std::move(fadeInCompleteAction), delay, duration);
}

void SceneTransitionHelper::FadeOutOverlay(Action fadeOutCompleteAction, float delay, float duration) {
  Fade(0.f, std::move(fadeOutCompleteAction), delay, duration);
}

void SceneTransitionHelper::Fade(float to, Action done, float delay, float duration) {
  engine::Image* overlay = overlayImage.get();
  // With nothing to fade the callback runs at once, before Fade returns, so a caller waiting for
  // it still goes on.
  if (!overlay) {
    if (done) done();
    return;
  }
  // Shown while it fades, so it takes the taps meant for the scene under it.
  overlay->gameObject()->SetActive(true);
  engine::Tweens::Alpha(overlay->gameObject(), to, duration).SetDelay(delay).SetOnComplete([done] {
    if (done) done();
  });
}

// The object has to outlive the load, which is what DontDestroyThisOnLoad is for: if it goes with
// its scene, OnDestroy removes the listener and the fade never starts.
void SceneTransitionHelper::FadeOutInNextScene(Action fadeOutCompleteAction, float delay, float duration) {
  // One listener at a time: a second request made before the load replaces the first, and the
  // first one's callback is dropped.
  StopListening();
  engine::Ref<SceneTransitionHelper> self(this);
  sceneLoaded_ =
      engine::SceneManager::AddSceneLoadedListener([self, done = std::move(fadeOutCompleteAction), delay,
                                                    duration](engine::Scene&, engine::LoadSceneMode) {
        SceneTransitionHelper* helper = self.get();
        if (!helper) return;
        // The listener serves a single load; left in place, it would start a fade out after every
        // later one.
        helper->StopListening();
        helper->FadeOutOverlay(done, delay, duration);
      });
}

// An id of 0 means no listener, so a repeated call does nothing.
void SceneTransitionHelper::StopListening() {
  if (sceneLoaded_) engine::SceneManager::RemoveSceneLoadedListener(sceneLoaded_);
  sceneLoaded_ = 0;
}

void SceneTransitionHelper::DontDestroyThisOnLoad() { engine::DontDestroyOnLoad(gameObject()); }

void SceneTransitionHelper::DestroyThis() { engine::Destroy(gameObject()); }

}  // namespace game
