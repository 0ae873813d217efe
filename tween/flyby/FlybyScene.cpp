/*
 * Builds the airplane overlay from code and registers a demo scene that uses it. BuildOverlay
 * creates the pictures, the path markers and the AirplaneFlyby that ties them together, and
 * returns it inactive. Build puts a background and a label under such an overlay, and FlybyDemo
 * then flies in a loop, swapping the location each time the wall covers the screen.
 */
#include "tween/flyby/FlybyScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tween/flyby/AirplaneFlyby.h"

namespace game {
namespace {

// The layout's width and height in canvas units; positions and sizes below are derived from them.
constexpr float kW = 1080, kH = 1920;

// A rect placed by its centre in canvas units (origin at the bottom left).
engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                          engine::Vector2 size) {
  engine::GameObject* go = engine::CreateObject(name, &parent->transform());
  engine::Transform& t = go->transform();
  // Both anchors sit on the parent's bottom left corner and the pivot is the centre, so the
  // anchored position is the centre's distance from that corner.
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(centre);
  return go;
}

engine::Image* Block(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                     engine::Vector2 size, engine::Color color) {
  auto* image = Place(name, parent, centre, size)->AddComponent<engine::Image>();
  image->SetColor(color);
  // The picture is decoration and must not catch pointer input.
  image->raycastTarget = false;
  return image;
}

// A cloud of overlapping white puffs.
engine::GameObject* Cloud(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                          float size) {
  engine::GameObject* cloud = Place(name, parent, centre, {size * 2, size});
  const engine::Color white{1, 1, 1, 1};
  // At size 160 the puffs are 144 wide with centres at 80, 160 and 240, so neighbours overlap by
  // 64 units and read as one cloud.
  Block("Puff", cloud, {size * 0.5f, size * 0.4f}, {size * 0.9f, size * 0.6f}, white);
  Block("Puff", cloud, {size * 1.0f, size * 0.55f}, {size * 0.9f, size * 0.8f}, white);
  Block("Puff", cloud, {size * 1.5f, size * 0.4f}, {size * 0.9f, size * 0.6f}, white);
  return cloud;
}

// Flies the overlay from one location to the other, again and again.
class FlybyDemo : public engine::Behaviour {
 public:
  engine::Ref<AirplaneFlyby> flyby;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> place;
  // Starts false to match the Paris picture and label that Build sets.
  bool inKyoto = false;

  void Start() override { StartCoroutine(Fly()); }

 private:
  engine::Routine Fly() {
    co_await engine::NextFrame{};  // laid out: world distances are known
    while (flyby) {
      engine::Ref<FlybyDemo> self(this);
      flyby->AnimateFlyby([self] {
        FlybyDemo* demo = self.get();
        if (!demo) return;
        demo->inKyoto = !demo->inKyoto;
        const std::string name = demo->inKyoto ? "Kyoto" : "Paris";
        if (demo->background) demo->background->SetSprite(engine::Sprite::Load(name));
        if (demo->place) demo->place->SetText(name);
        // Passing true keeps the overlay for the next round. With false it would be destroyed, and
        // the loop would end at its next test of flyby.
        if (demo->flyby) demo->flyby->FadeFlyby(nullptr, true);
      });
      // Must outlast a whole round, that is the second before the flight, the wall's sweep and the
      // 1 s fade, or the next flight starts into an unfinished one.
      co_await engine::WaitForSeconds{7};
    }
  }
};

void Build(engine::Scene& /*scene*/) {
  engine::GameObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Image* background = Block("Background", canvas, {kW / 2, kH / 2}, {kW, kH}, {1, 1, 1, 1});
  background->SetSprite(engine::Sprite::Load("Paris"));
  auto* label = Place("Place", canvas, {kW / 2, kH - 160}, {kW, 120})->AddComponent<engine::Text>();
  label->SetText("Paris");
  label->SetFontSize(72);
  label->SetColor({1, 1, 1, 1});
  label->alignment = engine::TextAnchor::MiddleCenter;

  AirplaneFlyby* flyby = FlybyScene::BuildOverlay(canvas);

  auto* demo = canvas->AddComponent<FlybyDemo>();
  demo->flyby = flyby;
  demo->background = background;
  demo->place = label;
}

}  // namespace

AirplaneFlyby* FlybyScene::BuildOverlay(engine::GameObject* parent, float planeSeconds, float wallSeconds) {
  engine::GameObject* overlay = Place("AirplaneOverlay", parent, {kW / 2, kH / 2}, {kW, kH});
  // Holds what fades. The flyby component sits on the overlay above it, so it stays active when
  // this object is hidden.
  engine::GameObject* top = Place("Top", overlay, {kW / 2, kH / 2}, {kW, kH});
  auto* group = top->AddComponent<engine::CanvasGroup>();
  // The wall: a sky-white screen with a ragged leading edge, wider than the screen.
  engine::GameObject* wall = Place("CloudWall", top, {-kW, kH / 2}, {kW * 1.4f, kH});
  // The body is 1512 units wide. Centred at -1080 it ends at x -324, and the edge squares reach
  // -184, so the wall starts wholly off screen.
  Block("Body", wall, {kW * 0.7f, kH / 2}, {kW * 1.4f, kH}, {0.9333333f, 0.9843137f, 1, 1});
  // Squares of 200 units, 240 apart from y 120 to 1800, leave gaps of 40 between them, which makes
  // the edge ragged.
  for (int i = 0; i < 8; ++i)
    Block("Edge", wall, {kW * 1.4f + 40, 120.f + 240.f * static_cast<float>(i)}, {200, 200},
          {0.9333333f, 0.9843137f, 1, 1});
  // The airplane: fuselage, wings and tail, flying left to right above the middle.
  engine::GameObject* plane = Place("Airplane", top, {-200, kH * 0.62f}, {320, 320});
  // The picture is optional: if it does not load, the airplane is put together from coloured
  // blocks.
  if (std::shared_ptr<engine::Sprite> picture = engine::Sprite::Load("plane")) {
    auto* image = plane->AddComponent<engine::Image>();
    image->SetSprite(std::move(picture));
    image->raycastTarget = false;
  } else {
    const engine::Color hull{0.93f, 0.36f, 0.25f, 1}, trim{0.2f, 0.27f, 0.45f, 1};
    Block("Fuselage", plane, {160, 160}, {300, 50}, hull);
    Block("Wing", plane, {150, 160}, {70, 170}, trim);
    Block("Tail", plane, {25, 195}, {40, 70}, trim);
    Block("Nose", plane, {315, 160}, {30, 30}, hull);
  }
  engine::GameObject* holder = Place("SmallClouds", top, {kW / 2, kH / 2}, {kW, kH});
  std::vector<engine::Ref<TranslateTween>> drifts;
  const float heights[] = {kH * 0.2f, kH * 0.45f, kH * 0.8f};
  for (int i = 0; i < 3; ++i) {
    // Measured from the holder's centre, where the screen's left border is -540. The clouds start
    // at -740, -940 and -1140; the nearest, 160 to each side, reaches only -580.
    const float startX = -kW / 2 - 200.f * static_cast<float>(i + 1);
    engine::GameObject* cloud = Cloud("Drift", holder, {0, heights[i]}, 160);
    // Replaces the placement by corner with one from the centre, hence the subtracted half height:
    // 384 becomes -576.
    cloud->transform().SetLocalPosition({startX, heights[i] - kH / 2, 0});
    // Kept inactive until the tween has its object and settings, so that it does not start up with
    // defaults.
    cloud->SetActive(false);
    auto* move = cloud->AddComponent<TranslateTween>();
    move->go = cloud;
    move->tweenSettings.moveY = false;
    move->tweenSettings.xStartPos = startX;
    // This end and the duration matter as a speed, 300 units in 0.6 s; AnimateSmallerClouds puts
    // the real end in place and keeps the speed.
    move->tweenSettings.xEndPos = startX + 300;
    move->tweenSettings.translateDuration = 0.6f;
    move->tweenSettings.translateLoopCount = 1;
    cloud->SetActive(true);
    drifts.emplace_back(move);
  }
  // Stays hidden until DelayFlybyStart shows it, a second after the overlay itself.
  top->SetActive(false);

  auto* flyby = overlay->AddComponent<AirplaneFlyby>();
  flyby->topCanvasGroup = group;
  flyby->airplane = plane;
  // The airplane is 320 wide, so at -200 its right side is at -40, and at the end, 1330, its left
  // side is at 1170: both are off screen.
  flyby->airplaneStartPos = &Place("PlaneStart", overlay, {-200, kH * 0.62f}, {1, 1})->transform();
  flyby->airplaneEndPos = &Place("PlaneEnd", overlay, {kW + 250, kH * 0.62f}, {1, 1})->transform();
  flyby->cloudWall = wall;
  flyby->cloudWallStartPos = &Place("WallStart", overlay, {-kW, kH / 2}, {1, 1})->transform();
  // Centred at 432, the body spans -324 to 1188 and so covers the screen's 0 to 1080 when the
  // callback runs.
  flyby->cloudWallEndPos = &Place("WallEnd", overlay, {kW * 0.4f, kH / 2}, {1, 1})->transform();
  flyby->cloudHolder = holder;
  flyby->clouds = drifts;
  // At 594 from the left, this is 54 right of the holder's centre, the end that all three clouds
  // share.
  flyby->smallCloudEndPos = &Place("CloudsEnd", overlay, {kW * 0.55f, kH / 2}, {1, 1})->transform();

  // No travel speeds are set here, so both durations need to be above 0; otherwise the speeds stay
  // 0 and the flight takes no time.
  flyby->planeFlightSeconds = planeSeconds;
  flyby->cloudWallSeconds = wallSeconds;
  // Hidden until AnimateFlyby switches it on.
  overlay->SetActive(false);
  return flyby;
}

void FlybyScene::Register() { engine::SceneManager::RegisterScene("Flyby", Build); }

}  // namespace game
