/*
 * Runs the loading screen from the saved level and the application controller. Enabling starts the
 * spinner, empties the bar and chooses the backdrop and heading. From then on SetProgress moves
 * the bar, and Progress reads the value back from the bar itself. Disabling stops the spinner.
 */
#include "app/startup/LoadingSceneCode.h"

#include <cstdio>

#include "app/startup/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void LoadingSceneCode::OnEnable() {
  if (engine::GameObject* spinner = spinnerObject.get()) {
    if (useCustomPivot) spinner->transform().SetPivot(customPivot);
    // This turn has no end of its own, so OnDisable has to cancel it.
    engine::Tweens::RotateAroundZ(spinner, -360.f, 1.f).SetRepeatCount(-1);
  }
  SetProgress(0.f);
  if (engine::Slider* bar = progressBar.get()) bar->gameObject()->SetActive(true);
  // Without a saved level the player counts as being on level 1. The heading panel stays hidden up
  // to level 3 and first shows at level 4.
  const int level = platform::Prefs::GetInt("CurrentLevel", 1);
  AppManager* app = AppManager::i.get();
  if (engine::Image* picture = background.get(); picture && app && !app->GetBackgroundID(level).empty())
    picture->SetSprite(engine::Sprite::Load(app->GetBackgroundID(level)));
  if (level > 3 && app && headingBackPanel) {
    headingBackPanel->SetActive(true);
    if (headingBackText)
      headingBackText->SetText(app->GetLocationInSentence(app->GetBackgroundID(level)) + "...");
  }
}

void LoadingSceneCode::OnDisable() {
  if (engine::GameObject* spinner = spinnerObject.get()) engine::Tweens::CancelAll(spinner);
}

void LoadingSceneCode::SetProgress(float newValue) {
  if (engine::Slider* bar = progressBar.get()) bar->SetValue(newValue);
  // "%g" needs at most 12 characters for a finite float, as in "-1.17549e-38", so 16 bytes hold it
  // with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%g", newValue);
  engine::Debug::Log(std::string("Loading - progress ") + text);
}

float LoadingSceneCode::Progress() const { return progressBar ? progressBar->value() : 0.f; }

}  // namespace game
