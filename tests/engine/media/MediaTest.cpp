/*
 * Checks the timed behaviour of sound, timelines, trigger areas, particles and video by stepping a
 * TestApp and comparing state at chosen moments. Times are picked on either side of a boundary,
 * such as the end of a delay, a clip or an emission, so a pass shows that the change fell between
 * the two checks. Callbacks write into local vectors and counters, which give their order and
 * number. Two tests change settings shared by the whole process, the time scale and the asset
 * resolver, and put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Timeline.h"
#include "engine/media/TriggerArea2D.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "platform/assets/Assets.h"
#include "tests/support/TestApp.h"

using namespace engine;

TEST(Audio, IsPlayingEndsOnceTheClipLengthHasPassedOnTheFixedClock) {
  vtest::TestApp app;
  auto clip = AudioClip::Load("levelUp");
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length, 0.05f);
  EXPECT_LT(clip->length, 5.f);
  auto* src = CreateObject("Audio")->AddComponent<AudioSource>();
  src->clip = clip;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  int frames = 0;
  // The frame limit only keeps the test from hanging if the sound never ends.
  while (src->isPlaying() && frames < 1000) {
    app.Step();
    ++frames;
  }
  // Playing for exactly the frames that the clip's length covers.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(clip->length / vtest::TestApp::kFrame - 1e-4)));

  // A delayed play waits, a looping one never ends, stop ends it at once; the time scale does not slow sound.
  auto half = AudioClip::Create("half", 0.5f);
  src->clip = half;
  Time::timeScale = 0;
  src->PlayDelayed(0.25f);
  // 0.2 s is still inside the 0.25 s delay: the source already reports playing, but its time
  // stands at 0.
  app.RunFor(0.2f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0);
  // 0.8 s in total passes the 0.25 s delay plus the 0.5 s clip, which end at 0.75 s, even with the
  // time scale at 0.
  app.RunFor(0.6f);
  EXPECT_FALSE(src->isPlaying());
  src->loop = true;
  src->Play();
  // Four times the clip's length, so only looping can keep the source playing.
  app.RunFor(2);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  Time::timeScale = 1;

  // A missing sound gives a null clip and a log entry that names the address.
  EXPECT_EQ(AudioClip::Load("no-such-sound"), nullptr);
  EXPECT_TRUE(app.HasLog("no clip at address \"no-such-sound\""));
}

TEST(Timeline, SignalsFireAtTheirTimesAndRangesAndCurvesFollowTheClock) {
  vtest::TestApp app;
  auto* go = CreateObject("Director");
  auto* shown = CreateObject("Flash");
  shown->SetActive(false);
  auto* director = go->AddComponent<PlayableDirector>();
  std::vector<std::pair<std::string, float>> fired;
  float value = -1;
  auto asset = std::make_shared<TimelineAsset>();
  // The signals are added out of time order, yet they are expected to fire by time: "start", then
  // "a", then "b".
  asset->AddSignal(0.5, [&] { fired.emplace_back("a", Time::time); })
      .AddSignal(1.0, [&] { fired.emplace_back("b", Time::time); })
      .AddSignal(0.0, [&] { fired.emplace_back("start", Time::time); })
      .AddActivation(shown, 0.25, 0.75)
      .AddCurve([&](float v) { value = v; }, {{0, 0}, {1, 10}});
  asset->duration = 1.5;
  int stops = 0;
  director->stopped.AddListener([&](PlayableDirector*) { ++stops; });
  app.RunFrames(1);
  // Play is called between frames, so this is the moment from which the firing times are measured.
  float t0 = Time::time;
  director->Play(asset);
  EXPECT_TRUE(director->isPlaying());
  ASSERT_EQ(fired.size(), 1u);  // the signal at 0 fires on play
  // At 0.3 s the activation range from 0.25 to 0.75 is open, and the curve from 0 to 10 over one
  // second stands near 3.
  app.RunFor(0.3f);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_NEAR(value, 3, 0.2);
  // At 0.8 s the range has closed again, so the object is switched off.
  app.RunFor(0.5f);
  EXPECT_FALSE(shown->activeSelf());
  // Brings the total to 1.8 s, past the duration of 1.5, so the director stops by itself and
  // reports it once.
  app.RunFor(1.0f);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[1].first, "a");
  EXPECT_EQ(fired[2].first, "b");
  // Each fires on the first frame at or after its time.
  EXPECT_GE(fired[1].second - t0, 0.5f - 1e-4f);
  EXPECT_LT(fired[1].second - t0, 0.5f + vtest::TestApp::kFrame);
  EXPECT_GE(fired[2].second - t0, 1.0f - 1e-4f);
  EXPECT_LT(fired[2].second - t0, 1.0f + vtest::TestApp::kFrame);
  EXPECT_FALSE(director->isPlaying());  // no extrapolation: it stopped at the end
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(director->duration(), 1.5, 1e-9);

  // Set time and evaluate apply the state without firing signals.
  director->SetTime(0.5);
  director->Evaluate();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_NEAR(value, 5, 1e-4);
  EXPECT_EQ(fired.size(), 3u);
}

TEST(Triggers, EnterWhenTwoRectsMeetNotBeforeAndExitsComeFirst) {
  struct Recorder : public Behaviour, public ITriggerHandler2D {
    std::vector<std::string> events;
    void OnTriggerEnter2D(TriggerArea2D* o) override { events.push_back("enter " + o->gameObject()->name); }
    void OnTriggerExit2D(TriggerArea2D* o) override {
      // The other area may be null here, so its name is read only when it exists.
      events.push_back("exit " + (o ? o->gameObject()->name : "?"));
    }
  };
  vtest::TestApp app;
  auto* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // All areas are 100 wide and share one parent, so two of them overlap when their x positions
  // differ by less than 100.
  auto make = [&](const char* name, Vector2 pos) {
    auto* g = CreateObject(name, &canvas->transform());
    g->transform().SetAnchoredPosition(pos);
    g->transform().SetSizeDelta({100, 100});
    g->AddComponent<TriggerArea2D>();
    return g;
  };
  auto* card = make("Card", {-300, 0});
  auto* boxA = make("BoxA", {0, 0});
  make("BoxB", {100, 0});  // touching A's right edge only
  auto* rec = card->AddComponent<Recorder>();
  app.RunFrames(1);
  // Step right 10 units a frame up to edge contact (x = -100): touching edges are not a meeting.
  while (card->transform().anchoredPosition().x < -100) {
    card->transform().SetAnchoredPosition(card->transform().anchoredPosition() + Vector2{10, 0});
    app.Step();
    ASSERT_TRUE(rec->events.empty()) << "before they meet, at " << card->transform().anchoredPosition().x;
  }
  // 99 from BoxA, so they overlap by a single unit, the smallest meeting after the edge contact at
  // 100.
  card->transform().SetAnchoredPosition({-99, 0});
  app.Step();
  ASSERT_EQ(rec->events.size(), 1u);
  EXPECT_EQ(rec->events[0], "enter BoxA");
  // One jump from A into B: the exit from A comes before the enter into B.
  card->transform().SetAnchoredPosition({160, 0});
  // At 160 the card is 160 away from BoxA and 60 from BoxB, so both changes fall within this one
  // step.
  app.Step();
  ASSERT_EQ(rec->events.size(), 3u);
  EXPECT_EQ(rec->events[1], "exit BoxA");
  EXPECT_EQ(rec->events[2], "enter BoxB");
  // A switched-off area reports its pair's end.
  card->GetComponent<TriggerArea2D>()->SetEnabled(false);
  app.Step();
  EXPECT_EQ(rec->events.back(), "exit BoxB");
  (void)boxA;
}

TEST(Particles, PlayRunsForTheDurationPlusLifetimeAndStopEndsEmission) {
  vtest::TestApp app;
  auto* go = CreateObject("Poof");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 0.3f;
  ps->rateOverTime = 20;
  auto* child = CreateObject("Sparks", &go->transform())->AddComponent<ParticleSystem>();
  // Keeps the child still until the parent's Play reaches it, so its playing below can only come
  // from there.
  child->main.playOnAwake = false;
  app.RunFrames(1);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(child->isPlaying());  // with children
  app.RunFor(0.4f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  // At 0.6 s emission, which lasts 0.5 s, is over, but a particle born near its end lives 0.3 s
  // more, until about 0.8 s.
  app.RunFor(0.2f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the last particles still live
  // 0.95 s is past duration plus lifetime, so the last particle has died and the system stops
  // counting as playing.
  app.RunFor(0.35f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  app.RunFor(0.2f);
  // The first argument includes the children. Clearing removes the living particles too, so the
  // system stops at once instead of waiting for them to die.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST(Video, AClipWithoutAFilePlaysOnTheClockAsItsPlaceholder) {
  vtest::TestApp app;
  auto* screen = CreateObject("Screen");
  auto* img = screen->AddComponent<Image>();
  auto* vp = CreateObject("Video")->AddComponent<VideoPlayer>();
  vp->clip = VideoClip::Create("lesson1", 1.0f, 30);
  vp->targetImage = img;
  int ends = 0, prepared = 0;
  vp->loopPointReached.AddListener([&](VideoPlayer*) { ++ends; });
  vp->prepareCompleted.AddListener([&](VideoPlayer*) { ++prepared; });
  vp->Prepare();
  app.Step();
  EXPECT_TRUE(vp->isPrepared());
  EXPECT_EQ(prepared, 1);
  vp->Play();
  EXPECT_EQ(img->color(), vp->placeholderColor);
  // Half a second at 30 frames a second is frame 15.
  app.RunFor(0.5f);
  EXPECT_NEAR(vp->time(), 0.5, 0.02);
  EXPECT_EQ(vp->frame(), 15);
  vp->Pause();
  // The clock runs on for half a second while paused, and the video's time must not follow it.
  app.RunFor(0.5f);
  EXPECT_NEAR(vp->time(), 0.5, 0.02);
  vp->Play();
  // 0.5 s played before the pause plus 0.6 s passes the one-second length, so the end is reported
  // once.
  app.RunFor(0.6f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_EQ(vp->frameCount(), 30u);
  // Without a file there is no picture to clear: the placeholder stays.
  vp->ClearTarget();
  EXPECT_EQ(img->color(), vp->placeholderColor);
}

TEST(Audio, AClipAndAPictureMayShareAnAddress) {
  vtest::TestApp app;
  // The game resolves addresses through its catalogue, which answers a picture before a sound.
  AssetLocator::SetResolver([](const std::string& address) { return platform::Assets::PathOf(address); });
  auto clip = AudioClip::Load("undo");
  auto sprite = Sprite::Load("undo");
  // The resolver is static and would carry over into later tests. It is reset before the ASSERT,
  // which returns from the test when it fails.
  AssetLocator::SetResolver(nullptr);
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length, 0.f);
  EXPECT_TRUE(sprite);
}
