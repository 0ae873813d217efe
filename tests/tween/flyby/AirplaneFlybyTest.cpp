// The location-change flyby as the player sees it on the fixed clock: a second of nothing, the
// overlay and the airplane, the cloud wall covering the screen (the moment the caller swaps the
// background), the fade and the new location's fact.
#include <gtest/gtest.h>

#include <string>

#include "app/services/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/flyby/AirplaneFlyby.h"
#include "tween/flyby/AirplaneTriggers.h"
#include "tween/flyby/TweenServices.h"

using namespace game;
using engine::Vector3;
using tweentest::Element;

namespace {

// The screen under the overlay: its background's name, and the new location's fact.
struct FactScreen : engine::Behaviour, IFactPanelHost {
  int facts = 0;
  void FadeInFact() override { ++facts; }
};

engine::Transform* Point(const std::string& name, Vector3 at) {
  auto* go = engine::CreateObject(name);
  go->transform().SetPosition(at);
  return &go->transform();
}

TranslateTween* Cloud(Element& holder, const std::string& name, float start, float end, float seconds) {
  Element cloud(name, holder.obj);
  cloud.t().SetLocalPosition({start, 0, 0});
  auto* t = cloud.Add<TranslateTween>([&](TranslateTween& tt) {
    tt.tweenSettings.moveY = false;
    tt.tweenSettings.xStartPos = start;
    tt.tweenSettings.xEndPos = end;
    tt.tweenSettings.translateDuration = seconds;
    tt.tweenSettings.translateLoopCount = 1;
  });
  cloud.Wake();
  return t;
}

struct FlybyScene {
  vtest::TestApp app;
  Element screen{"GameScreen"};
  engine::Text* background;
  FactScreen* host;
  Element overlay{"AirplaneOverlay"};
  Element top{"Top", overlay.obj};
  Element plane{"Airplane", top.obj};
  Element wall{"CloudWall", top.obj};
  Element holder{"SmallClouds"};
  AirplaneFlyby* flyby;
  engine::Ref<AirplaneFlyby> flybyRef;
  engine::CanvasGroup* group;
  TranslateTween *driftA, *driftB;
  int64_t start = 0;

  FlybyScene() {
    auto* sounds = engine::CreateObject("Audio")->AddComponent<AudioManager>();
    sounds->audioSoundNames = {"airplaneFlyby"};
    sounds->poolCount = 1;
    background = screen.obj->AddComponent<engine::Text>();
    background->SetText("Paris");
    host = screen.Add<FactScreen>();
    TweenServices::SetGameFacts(host);
    TweenServices::SetHomeFacts(host);
    group = top.obj->AddComponent<engine::CanvasGroup>();
    driftA = Cloud(holder, "DriftA", -300, 300, 2);  // 300 units a second
    driftB = Cloud(holder, "DriftB", 50, 50, 0.5f);  // no speed to keep
    flyby = overlay.Add<AirplaneFlyby>([this](AirplaneFlyby& f) {
      f.topCanvasGroup = group;
      f.airplane = plane.obj;
      f.airplaneStartPos = Point("PlaneStart", {-600, 1500, 0});
      f.airplaneEndPos = Point("PlaneEnd", {1400, 1500, 0});
      f.planeTravelSpeed = 0.001f;  // 2000 units: 2 s
      f.cloudWall = wall.obj;
      f.cloudWallStartPos = Point("WallStart", {-1000, 960, 0});
      f.cloudWallEndPos = Point("WallEnd", {500, 960, 0});
      f.cloudTravelSpeed = 0.001f;  // 1500 units: 1.5 s
      f.cloudHolder = holder.obj;
      f.clouds = {driftA, driftB};
      f.smallCloudEndPos = Point("CloudsEnd", {100, 0, 0});
    });
    flybyRef = flyby;
    plane.Wake();
    wall.Wake();
    screen.Wake();
    holder.Wake();
    app.RunFrames(2);  // the sounds load
  }
  ~FlybyScene() {
    TweenServices::SetGameFacts(nullptr);
    TweenServices::SetHomeFacts(nullptr);
  }
  // What the game scene passes: swap the background while covered, then fade.
  void FlyToKyoto(bool home) {
    start = engine::Time::frameCount;
    flyby->AnimateFlyby([this, home] {
      swappedAt = engine::Time::frameCount - start;
      background->SetText("Kyoto");
      flyby->FadeFlyby(nullptr, home);
    });
  }
  void To(int64_t frame) { app.RunFrames(static_cast<int>(start + frame - engine::Time::frameCount)); }
  bool SoundPlaying() const {
    return AudioManager::i && flyby->flyingAudio != -1 &&
           AudioManager::i->playingAudio.count(flyby->flyingAudio);
  }
  int64_t swappedAt = -1;
};

}  // namespace

TEST(AirplaneFlyby, CoversTheScreenSwapsTheBackgroundAndFadesToTheNewFact) {
  FlybyScene s;
  tweentest::LogCapture log;
  s.FlyToKyoto(false);
  EXPECT_TRUE(s.overlay.obj->activeSelf());
  s.To(59);
  EXPECT_FALSE(s.top.obj->activeSelf());  // nothing shows for the first second
  s.To(60);
  EXPECT_TRUE(s.top.obj->activeSelf());
  EXPECT_FLOAT_EQ(s.group->alpha, 1);
  EXPECT_TRUE(s.SoundPlaying());
  EXPECT_TRUE(log.Has(engine::LogType::Log, "2"));    // the airplane's flight, in seconds
  EXPECT_TRUE(log.Has(engine::LogType::Log, "1.5"));  // the wall's
  tweentest::ExpectVec(s.plane.t().position(), {-600, 1500, 0});
  s.To(60 + 45);
  EXPECT_NEAR(s.wall.t().position().x, -250, 1e-2);
  EXPECT_NEAR(s.plane.t().position().x, -600 + 2000 * 0.375f, 1e-2);
  EXPECT_FLOAT_EQ(s.plane.t().position().y, 1500);
  EXPECT_EQ(s.background->text(), "Paris");
  // The small clouds keep their speed to the new end point, or their time when they have none.
  EXPECT_NEAR(s.driftA->tweenSettings.translateDuration, 400.f * 2 / 600, 1e-4);
  EXPECT_FLOAT_EQ(s.driftA->tweenSettings.xEndPos, 100);
  EXPECT_FLOAT_EQ(s.driftB->tweenSettings.translateDuration, 0.5f);

  // Covered after the wall's whole flight: the caller swaps the background.
  s.To(150);
  EXPECT_EQ(s.swappedAt, 150);
  EXPECT_EQ(s.background->text(), "Kyoto");
  EXPECT_NEAR(s.driftA->gameObject()->transform().position().x, 100, 1e-2);
  s.To(180);
  EXPECT_FALSE(s.SoundPlaying());  // the airplane has arrived
  EXPECT_EQ(s.flyby->flyingAudio, -1);
  EXPECT_NEAR(s.group->alpha, 0.5f, 1e-3);
  EXPECT_EQ(s.host->facts, 0);
  s.To(211);
  // Faded out: the game's fact panel comes in and the overlay is gone.
  EXPECT_EQ(s.host->facts, 1);
  EXPECT_FALSE(s.flybyRef);
}

TEST(AirplaneFlyby, OnTheHomeScreenTheOverlayStaysForASecondFlightThatShowsAgain) {
  FlybyScene s;
  s.FlyToKyoto(true);
  s.To(220);
  EXPECT_EQ(s.host->facts, 1);
  EXPECT_FALSE(s.overlay.obj->activeSelf());
  EXPECT_FALSE(s.top.obj->activeSelf());

  s.FlyToKyoto(true);
  s.To(60);
  EXPECT_TRUE(s.top.obj->activeSelf());
  EXPECT_FLOAT_EQ(s.group->alpha, 1);  // visible again, not left at the last fade's 0
  s.To(150);
  EXPECT_EQ(s.swappedAt, 150);
  s.To(220);
  EXPECT_EQ(s.host->facts, 2);
}

TEST(AirplaneFlyby, TheGameScreenGoneBeforeTheFadeEndsIsNotCalled) {
  FlybyScene s;
  s.FlyToKyoto(false);
  s.To(170);
  engine::Destroy(s.screen.obj);  // a scene load under the surviving overlay
  s.To(220);
  EXPECT_FALSE(s.flybyRef);
}

TEST(AirplaneFlyby, AWallThatDoesNotMoveCoversTheScreenAtOnce) {
  FlybyScene s;
  s.flyby->cloudWallEndPos = s.flyby->cloudWallStartPos;
  s.FlyToKyoto(false);
  s.To(61);
  EXPECT_EQ(s.swappedAt, 61);
  tweentest::ExpectVec(s.wall.t().position(), {-1000, 960, 0});
}

TEST(AirplaneTriggers, AnythingEnteringFiresTheEventAndTheCloudsFadeIn) {
  vtest::TestApp app;
  Element area("CloudTrigger");
  Element image("Cloud");
  auto* cloud = image.obj->AddComponent<engine::Image>();
  auto* grow = area.Add<ScaleTween>([](ScaleTween& s) {
    s.scaleTweenSettings.MaxScaleX = s.scaleTweenSettings.MaxScaleY = 1;
    s.scaleTweenSettings.ScaleDuration = 0.5f;
    s.scaleTweenSettings.ScaleLoopCount = 1;
  });
  auto* triggers = area.Add<AirplaneTriggers>([&](AirplaneTriggers& t) {
    t.scaleTween = grow;
    t.target = cloud;
  });
  area.obj->AddComponent<engine::TriggerArea2D>();
  int fired = 0;
  triggers->triggeredEvent.AddListener([&] { ++fired; });
  area.Wake();
  Element plane("Plane");
  plane.obj->AddComponent<engine::TriggerArea2D>();
  plane.t().SetPosition({5000, 0, 0});
  plane.Wake();
  app.RunFrames(2);
  EXPECT_EQ(fired, 0);
  plane.t().SetPosition(area.t().position());
  app.RunFrames(2);
  EXPECT_EQ(fired, 1);

  triggers->FadeCloud();
  EXPECT_FLOAT_EQ(area.sx(), 0);
  EXPECT_FLOAT_EQ(area.t().localScale().z, 1);
  app.RunFrames(30);
  EXPECT_NEAR(cloud->color().a, 0.5f, 1e-3);
  EXPECT_NEAR(area.sx(), 1, 1e-3);
  app.RunFrames(31);
  EXPECT_FLOAT_EQ(cloud->color().a, 1);
  EXPECT_FLOAT_EQ(cloud->color().b, 1);

  image.obj->SetActive(false);
  triggers->TriggerFullFade();
  EXPECT_TRUE(image.obj->activeSelf());
  app.RunFrames(75);
  EXPECT_NEAR(cloud->color().r, 0.9333333f, 1e-5);
  EXPECT_NEAR(cloud->color().g, 0.9843137f, 1e-5);
  EXPECT_FLOAT_EQ(cloud->color().a, 1);
}
