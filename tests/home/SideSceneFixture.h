#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/device/UrlOpener.h"
#include "tests/home/HomeFixture.h"

namespace game::testing_support {

// The home screen of a saved player with one of its side scenes opened over it by a tap, and
// the popups the player answers on the way. Links open nothing on this machine.
struct SideSceneFixture {
  SideSceneFixture(HomeFixture::Player player, std::string sceneName, std::string rootName)
      : home(player), scene(std::move(sceneName)), root(std::move(rootName)) {
    platform::UrlOpener::SetLauncher("true");
  }
  ~SideSceneFixture() { platform::UrlOpener::SetLauncher("xdg-open"); }

  // Taps the home button that opens the scene and waits for it.
  bool Open(const std::string& button) {
    home.Tap(button);
    return home.WaitLoaded(scene);
  }
  engine::GameObject* At(const std::string& path) const { return HomeFixture::At(path, scene, root); }
  bool Visible(const std::string& path) const {
    engine::GameObject* object = At(path);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* object = At(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  void Tap(const std::string& path) {
    engine::GameObject* object = At(path);
    ASSERT_NE(object, nullptr) << path;
    home.app().Tap(object);
    home.app().RunFrames(2);
  }
  void TapTimes(const std::string& path, int times) {
    for (int n = 0; n < times; ++n) Tap(path);
  }

  // The popup in front, once its opening has settled.
  PopupCode* Popup() {
    home.app().RunFor(0.3f);
    engine::GameObject* shown = PopupService::shownPopup();
    return shown ? shown->GetComponent<PopupCode>() : nullptr;
  }
  std::string PopupTitle() {
    PopupCode* popup = Popup();
    return popup && popup->titleText ? popup->titleText->text() : "<none>";
  }
  std::string PopupMessage() {
    PopupCode* popup = Popup();
    return popup && popup->messageText ? popup->messageText->text() : "<none>";
  }
  // Taps the button of the popup in front that reads the caption.
  void Answer(const std::string& caption) {
    PopupCode* popup = Popup();
    ASSERT_NE(popup, nullptr) << caption;
    for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
      engine::Text* text = button->gameObject()->GetComponentInChildren<engine::Text>();
      if (text && text->text() == caption) {
        home.app().Tap(button->gameObject());
        home.app().RunFrames(2);
        return;
      }
    }
    FAIL() << "no button " << caption;
  }
  // Types into the input popup in front and confirms it.
  void Type(const std::string& text) {
    PopupCode* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->inputField);
    home.app().Tap(popup->inputField->gameObject());
    engine::Input::QueueText(text);
    home.app().Step();
    Answer("OK");
  }
  void CloseAllPopups() {
    while (PopupService::popupShowing()) {
      PopupService::KillPopup(false);
      home.app().RunFrames(2);
    }
  }

  HomeFixture home;
  std::string scene, root;
};

}  // namespace game::testing_support
