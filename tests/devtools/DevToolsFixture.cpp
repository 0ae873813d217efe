/*
 * Boots a headless app into a one-button scene and lets tests see and tap what is on screen.
 * Lookups and text searches walk a list of objects gathered afresh on each call, so an answer
 * holds for that moment and must be asked for again once the app has run on.
 */
#include "tests/devtools/DevToolsFixture.h"

#include <gtest/gtest.h>

#include "app/ui/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace vtest {

DevToolsFixture::DevToolsFixture(TestAppOptions options) : app(options) {
  game::DevTools::Register();
  // The scene's builder and the button's listener both keep this fixture's address, so it must not
  // move while the scene is in use.
  engine::SceneManager::RegisterScene("Under", [this](engine::Scene&) {
    engine::GameObject* canvas = engine::CreateObject("UnderCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    game::UiKit::FullScreen("UnderBackground", canvas, game::UiStyle::kNight);
    game::UiKit::MakeButton("UnderButton", canvas, {540, 960}, {400, 140}, game::UiKit::ButtonKind::Primary,
                            "Play")
        ->onClick.AddListener([this] { ++underTaps; });
  });
  EXPECT_TRUE(app.LoadScene("Under"));
}

// Activity is not checked here, so callers filter the list themselves.
std::vector<engine::GameObject*> DevToolsFixture::AllObjects() const {
  std::vector<engine::GameObject*> out;
  std::vector<engine::Scene*> scenes{&engine::SceneManager::PersistentScene()};
  for (const auto& name : engine::SceneManager::LoadedSceneNames())
    if (engine::Scene* s = engine::SceneManager::GetSceneByName(name)) scenes.push_back(s);
  for (engine::Scene* scene : scenes)
    for (auto& root : scene->roots())
      for (auto* d : root->Descendants(true)) out.push_back(d);
  return out;
}

engine::GameObject* DevToolsFixture::Find(const std::string& name) const {
  // Each match replaces the one before, so the last in the walk wins, and the persistent scene is
  // walked first.
  engine::GameObject* found = nullptr;
  for (auto* go : AllObjects())
    if (go->name == name && go->IsAlive() && go->activeInHierarchy()) found = go;
  return found;
}

int DevToolsFixture::CountActive(const std::string& name) const {
  int n = 0;
  for (auto* go : AllObjects())
    if (go->name == name && go->IsAlive() && go->activeInHierarchy()) ++n;
  return n;
}

std::vector<std::string> DevToolsFixture::ShownTexts() const {
  std::vector<std::string> out;
  for (auto* go : AllObjects()) {
    if (!go->IsAlive() || !go->activeInHierarchy()) continue;
    if (auto* text = go->GetComponent<engine::Text>(); text && text->enabled() && !text->text().empty())
      out.push_back(text->text());
  }
  return out;
}

bool DevToolsFixture::Shows(const std::string& part) const {
  for (const auto& t : ShownTexts())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

void DevToolsFixture::TapNamed(const std::string& name) {
  engine::GameObject* go = Find(name);
  ASSERT_NE(go, nullptr) << name;
  app.Tap(go);
}

void DevToolsFixture::DismissAlert(const std::string& message) {
  // The button must be there along with the text, or the tap would have no target.
  ASSERT_TRUE(app.RunUntil([&] { return Shows(message) && Find("Button1"); }, 3.f)) << message;
  TapNamed("Button1");
  // The result is not used, because the check after it reports an alert that stayed.
  app.RunUntil([&] { return !Shows(message); }, 3.f);
  EXPECT_FALSE(Shows(message));
}

}  // namespace vtest
