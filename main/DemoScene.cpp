/*
 * Builds a small showcase scene and registers its builder under the name "Demo". Centred creates
 * and places an object, Box and Label add an image or a text to it, and Build puts the scene
 * together from them. A tap travels from the button's onClick through a listener to DemoCounter,
 * which updates the count, the text and the colour.
 */
#include "main/DemoScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vorna {
namespace {
using namespace engine;

// A rect centred on the canvas's centre, at pos (reference units) with a size.
GameObject* Centred(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  auto* go = CreateObject(name, parent);
  go->transform().SetAnchoredPosition(pos);
  go->transform().SetSizeDelta(size);
  return go;
}

Image* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color c) {
  auto* img = Centred(name, parent, pos, size)->AddComponent<Image>();
  img->SetColor(c);
  return img;
}

Text* Label(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& s,
            float fontSize, Color c) {
  auto* t = Centred(name, parent, pos, size)->AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(fontSize);
  t->SetColor(c);
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// Counts taps on the button and swaps its colour, so a click shows on screen.
class DemoCounter final : public Behaviour {
 public:
  // Both references are filled in by Build after the component is added. Tapped checks each one,
  // so a tap is still counted and logged when a target is gone.
  Ref<Text> label;
  Ref<Image> button;
  int taps = 0;
  void Tapped() {
    ++taps;
    if (label) label->SetText("Taps: " + std::to_string(taps));
    // The first tap (1 % 2 = 1) turns the button violet; the second brings back the orange that
    // Build gave it, so two taps in a row always look different.
    if (button) button->SetColor(taps % 2 ? Color(0.55f, 0.25f, 0.85f) : Color(1, 0.6f, 0.1f));
    Debug::Log("Demo - button tapped " + std::to_string(taps) + " times");
  }
  void OnApplicationFocus(bool focused) override {
    Debug::Log(focused ? "Demo - focus gained" : "Demo - focus lost");
  }
  void OnApplicationPause(bool paused) override { Debug::Log(paused ? "Demo - paused" : "Demo - resumed"); }
  void OnApplicationQuit() override { Debug::Log("Demo - quit"); }
};

void Build(Scene&) {
  auto* camera = CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>();
  auto* canvasGo = CreateObject("Demo Canvas");
  canvasGo->AddComponent<Canvas>();
  Transform* root = &canvasGo->transform();

  auto* bg = CreateObject("Background", root)->AddComponent<Image>();
  bg->transform().StretchToParent();
  bg->SetColor({0.12f, 0.16f, 0.27f});

  // Anchored to the top centre, so y = -200 counts down from the top edge: on the 1920 high
  // reference screen that is 760 above the middle, clear of the subtitle at 540.
  auto* title = Label("Title", root, {0, -200}, {1000, 200}, "<b>Vorna</b>", 110, {1, 1, 1});
  title->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  Label("Subtitle", root, {0, 540}, {1000, 100}, "A word trip <color=#FFC845>around the world</color>", 52,
        {0.85f, 0.88f, 0.95f});

  // The three boxes pass no position or size because the layout group arranges them; two gaps of
  // 30 leave 840 of the row's 900 for them.
  auto* row = Centred("Row", root, {0, 300}, {900, 200});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 30;
  Box("Red", &row->transform(), {}, {}, {0.9f, 0.2f, 0.2f});
  Box("Green", &row->transform(), {}, {}, {0.2f, 0.8f, 0.3f});
  Box("Blue", &row->transform(), {}, {}, {0.2f, 0.4f, 0.9f});

  // The bar is 1400 wide in a 600 wide window, so 400 on each side must be cut off if the mask
  // works.
  auto* window = Box("Mask", root, {0, -100}, {600, 150}, {0.3f, 0.3f, 0.32f});
  window->gameObject()->AddComponent<RectMask2D>();
  Box("Bar", &window->transform(), {0, 0}, {1400, 60}, {1, 0.85f, 0.1f});

  auto* buttonImg = Box("Button", root, {0, -450}, {500, 160}, {1, 0.6f, 0.1f});
  auto* button = buttonImg->gameObject()->AddComponent<Button>();
  Label("Button Label", &buttonImg->transform(), {0, 0}, {500, 160}, "Tap me", 60, {0.1f, 0.1f, 0.12f});
  auto* counterText = Label("Counter", root, {0, -620}, {900, 100}, "Taps: 0", 56, {1, 1, 1});

  auto* card = Centred("Card", root, {0, -800}, {160, 220})->AddComponent<Image>();
  card->SetSprite(Sprite::Load("1cardStack"));

  auto* counter = canvasGo->AddComponent<DemoCounter>();
  counter->label = counterText;
  counter->button = buttonImg;
  // The listener holds a Ref rather than the raw pointer, so a click that arrives after the
  // counter is destroyed does nothing.
  Ref<DemoCounter> ref(counter);
  button->onClick.AddListener([ref] {
    if (ref) ref->Tapped();
  });
}
}  // namespace

// Has to run before main looks up the requested scene, or "--scene Demo" is refused as unknown.
void RegisterDemoScene() { SceneManager::RegisterScene("Demo", Build); }

}  // namespace vorna
