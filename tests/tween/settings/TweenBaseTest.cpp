/*
 * Plays concrete tweens on simulated frames to pin down what their shared base does with events,
 * running tweens and captured start values. Play registers one-shot actions beside the persistent
 * listeners, and a Trace records the order in which both are called. Stop(true) writes back values
 * that were captured or set by the caller, so the reset test changes the element between capture
 * and stop. The later tests cover TweenObject, which finds tweens by kind in a list it fills once,
 * and audio played through a manager.
 */
#include <gtest/gtest.h>

#include "app/services/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/components/AudioTween.h"
#include "tween/components/RotateTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/ShakeTween.h"
#include "tween/components/TweenObject.h"

using namespace game;
using tweentest::Element;
using tweentest::Trace;

namespace {

// A 90-degree turn that by default ends well within the RunFor(0.5f) of the event tests; the test
// that needs tweens still going passes 1 second.
std::shared_ptr<RotateTweenSettings> OneTurn(float seconds = 0.2f) {
  auto s = std::make_shared<RotateTweenSettings>();
  s->ZAngle = 90;
  s->Duration = seconds;
  return s;
}

struct Piece : TweenObject {};

}  // namespace

TEST(TweenBase, OneShotListenersRunBeforeTheEditorListsAndOnlyOnce) {
  vtest::TestApp app;
  Element e;
  auto* rot = e.Add<RotateTweenSO>([](RotateTweenSO& r) { r.rotateTweenSettings = OneTurn(); });
  e.Wake();
  Trace trace;
  rot->onStartEvent.AddPersistentListener(trace.Note("editor start"));
  rot->onCompleteEvent.AddPersistentListener(trace.Note("editor complete"));

  rot->Play(trace.Note("a"), nullptr, false);
  rot->Play(trace.Note("b"), trace.Note("done"), false);  // replaces a before it fired
  app.RunFor(0.5f);
  // Two tweens ran (the first was not cancelled), but the one-shot actions fired once.
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"b", "editor start", "editor start", "done",
                                                   "editor complete", "editor complete"}));

  trace.calls.clear();
  rot->Play(nullptr, nullptr, false);  // absent actions leave the lists as they were
  app.RunFor(0.5f);
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"editor start", "editor complete"}));
}

TEST(TweenBase, OneShotRegisteredDuringItsOwnCallIsLostAndSelfRemovalKeepsOthers) {
  vtest::TestApp app;
  Element e;
  auto* rot = e.Add<RotateTweenSO>([](RotateTweenSO& r) { r.rotateTweenSettings = OneTurn(); });
  e.Wake();
  Trace trace;
  rot->Play(
      nullptr,
      [&] {
        trace.calls.push_back("first");
        // The nested action is added while its list is being called and goes away with the
        // one-shots removed after the call, so chaining from inside a one-shot does not work. The
        // second Play below shows that it does not fire late either.
        rot->HandleOnCompleteEventOnce(trace.Note("nested"), true);
      },
      false);
  app.RunFor(0.5f);
  EXPECT_EQ(rot->onCompleteEventOnce.GetListenerCount(), 0);
  rot->Play();
  app.RunFor(0.5f);
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"first"}));

  // Without clearing, a listener removes only itself.
  trace.calls.clear();
  rot->HandleOnStartEventOnce(trace.Note("x"), false);
  rot->HandleOnStartEventOnce(trace.Note("y"), false);
  // Calling x takes x off the list while the list is being run; y must still be reached and then
  // remove itself, which leaves a count of 0.
  rot->Play();
  app.RunFor(0.5f);
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(rot->onStartEventOnce.GetListenerCount(), 0);
}

TEST(TweenBase, ShakeRaisesNoEventsSoItsOneShotsWaitUntilReplaced) {
  vtest::TestApp app;
  Element e;
  auto* shake =
      e.Add<ShakeTween>([](ShakeTween& s) { s.shakeTweenSettings = std::make_shared<ShakeTweenSettings>(); });
  e.Wake();
  Trace trace;
  shake->Play(trace.Note("start"), trace.Note("done"), false);
  app.RunFor(2);
  shake->Stop(false);
  EXPECT_TRUE(trace.calls.empty());
  // The first start action is still waiting because the shake did not raise it; true clears it
  // before adding, so the count is 1 and not 2.
  shake->HandleOnStartEventOnce(trace.Note("again"), true);
  EXPECT_EQ(shake->onStartEventOnce.GetListenerCount(), 1);
}

TEST(TweenBase, SecondPlayLeavesTheFirstRunningAndStopCancelsOnlyTheSecond) {
  vtest::TestApp app;
  Element e;
  auto* rot = e.Add<RotateTweenSO>([](RotateTweenSO& r) { r.rotateTweenSettings = OneTurn(1); });
  e.Wake();
  engine::TweenHandle first = rot->Rotate();
  engine::TweenHandle second = rot->Rotate();
  EXPECT_EQ(rot->rotateTweenID, second.id());
  app.RunFor(0.1f);
  // Stop works from rotateTweenID, which holds just the latest id, so the first tween is out of
  // the component's reach. Both last 1 s, so at 0.1 s neither has ended by itself.
  rot->Stop(false);
  EXPECT_TRUE(engine::Tweens::IsTweening(first.id()));
  EXPECT_FALSE(engine::Tweens::IsTweening(second.id()));
}

TEST(TweenBase, ResetRestoresOnlyWhatWasCapturedOrSet) {
  vtest::TestApp app;
  Element e;
  e.t().SetLocalScale({2, 3, 1});
  e.t().SetPivot({0.2f, 0.8f});
  e.t().SetAnchoredPosition({40, 50});
  e.t().SetLocalEulerZ(10);
  auto* group = e.obj->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.7f;
  auto* shake =
      e.Add<ShakeTween>([](ShakeTween& s) { s.shakeTweenSettings = std::make_shared<ShakeTweenSettings>(); });
  e.Wake();
  app.RunFrames(1);  // the end-of-frame capture of the rotation
  shake->Shake();
  app.RunFor(0.6f);
  // Scale, position and alpha move away from their starting 2, 40 and 0.7 after the shake, so a
  // reset that restored too much would bring those back.
  e.t().SetLocalScale({5, 5, 1});
  e.t().SetAnchoredPosition({1, 1});
  group->alpha = 0.1f;
  shake->Stop(true);
  // The shake captured only its rotation: scale, pivot, position and alpha stay as they are.
  EXPECT_FLOAT_EQ(e.angle(), 10);
  EXPECT_FLOAT_EQ(e.sx(), 5);
  EXPECT_FLOAT_EQ(e.t().pivot().x, 0.2f);
  EXPECT_FLOAT_EQ(e.t().anchoredPosition().x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0.1f);

  // Values set by the caller are restored too; an alpha of 1 is stored as 1.0.
  shake->SetInitialScale({1, 1, 1});
  shake->SetInitialAlpha(1);
  EXPECT_FLOAT_EQ(shake->initialAlpha, 1.f);
  // The reset does not need a running tween: the shake was stopped above, yet scale goes from 5 to
  // 1 and alpha from 0.1 to 1.
  shake->Stop(true);
  EXPECT_FLOAT_EQ(e.sx(), 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST(TweenBase, CaptureWaitsForTheEndOfTheFrameUnlessAskedNot) {
  vtest::TestApp app;
  Element e;
  // A scale other than zero tells the two outcomes apart: By adds 1, so starting from the real
  // scale would end at 1.5 and starting from the uncaptured zero ends at 1.
  e.t().SetLocalScale({0.5f, 0.5f, 1});
  auto settings = std::make_shared<ScaleTweenSettings>();
  settings->ScaleAnimType = Tweenums::By;
  settings->MaxScaleX = settings->MaxScaleY = 1;
  settings->ScaleDuration = 0.1f;
  settings->ScaleLoopCount = 1;
  settings->PlayOnAwake = true;
  auto* scale = e.Add<ScaleTweenSO>([&](ScaleTweenSO& s) { s.scaleTweenSettings = settings; });
  e.Wake();
  EXPECT_FLOAT_EQ(scale->initialScale.x, 0) << "not yet captured";
  app.RunFor(0.3f);
  // Played at creation, so By started from the zero held before the capture: 0 + 1.
  EXPECT_FLOAT_EQ(e.sx(), 1);
  EXPECT_GT(scale->initialScale.x, 0.5f)
      << "captured at the end of the first frame, the tween already moving";
  e.t().SetLocalScale({2, 2, 1});
  // False captures at once, so 2 can be read on the next line without running a frame.
  scale->UpdateInitialScale(false);
  EXPECT_FLOAT_EQ(scale->initialScale.x, 2);
}

TEST(TweenObject, FindsTweensByKindInListOrderAndFillsItsListOnce) {
  vtest::TestApp app;
  Element e;
  Element child("Child", e.obj);
  auto* s1 = e.Add<ScaleTweenSO>();
  auto* r1 = e.Add<RotateTween>();
  auto* s2 = e.Add<ScaleTweenSO>();
  // Left out of the count of 3 because piece does not set includeChildren.
  auto* inChild = child.Add<ScaleTweenSO>();
  auto* piece = e.obj->AddComponent<Piece>();
  e.Wake();
  app.RunFrames(1);
  EXPECT_EQ(piece->GetTweenList().size(), 3u);
  EXPECT_EQ(piece->GetTweensByType(Tweenums::Scale), (std::vector<TweenBase*>{s1, s2}));
  // None is matched as a kind of its own; as a wildcard it would return s1, which stands earlier
  // in the list.
  EXPECT_EQ(piece->GetTweenByType(Tweenums::None), r1);
  EXPECT_EQ(piece->GetTweenByType(Tweenums::Alpha), nullptr);
  EXPECT_TRUE(piece->GetTweensByType(Tweenums::Translate).empty());
  e.Add<RotateTweenSO>();
  piece->SetupTweens();
  EXPECT_EQ(piece->GetTweenList().size(), 3u) << "a filled list is kept";

  // With children, inactive ones included, in the engine's order.
  Element other;
  Element kid("Kid", other.obj);
  auto* a = other.Add<ScaleTweenSO>();
  auto* b = kid.Add<ScaleTweenSO>();
  auto* p2 = other.obj->AddComponent<Piece>();
  p2->includeChildren = true;
  other.Wake();
  app.RunFrames(1);
  EXPECT_EQ(p2->GetTweensByType(Tweenums::Scale), (std::vector<TweenBase*>{a, b}));
  (void)inChild;
}

TEST(TweenObject, ADestroyedTweenIsSkippedFramesLater) {
  vtest::TestApp app;
  Element e;
  auto* first = e.Add<ScaleTweenSO>();
  auto* rotate = e.Add<RotateTweenSO>();
  auto* second = e.Add<ScaleTweenSO>();
  auto* piece = e.obj->AddComponent<Piece>();
  e.Wake();
  app.RunFrames(1);
  ASSERT_EQ(piece->GetTweenByType(Tweenums::Scale), first);

  engine::Destroy(first);
  app.RunFrames(2);  // gone from memory at the end of the first
  EXPECT_EQ(piece->GetTweenByType(Tweenums::Scale), second);
  EXPECT_EQ(piece->GetTweensByType(Tweenums::Scale), std::vector<TweenBase*>{second});
  EXPECT_EQ(piece->GetTweenByType(Tweenums::Rotate), rotate);
  // The list keeps its order; the destroyed entry reads empty.
  ASSERT_EQ(piece->GetTweenList().size(), 3u);
  // Entries go false when their component is destroyed but are not removed, so indexes stay valid
  // and users of the list must test an entry before following it.
  EXPECT_FALSE(piece->GetTweenList()[0]);
  EXPECT_TRUE(piece->GetTweenList()[2]);
}

TEST(AudioTween, PlaysItsSoundThroughTheSoundPlayer) {
  vtest::TestApp app;
  {
    tweentest::LogCapture log;
    auto* lone = engine::CreateObject("Lone")->AddComponent<AudioTween>();
    lone->audioSettings = AudioSettings("win", 1, 0, false, "");
    lone->PlayAudio();  // no player yet: a warning, nothing else
    EXPECT_FALSE(log.lines.empty());
  }
  auto* manager = engine::CreateObject("AudioManager")->AddComponent<AudioManager>();
  manager->audioSoundNames = {"win"};
  manager->poolCount = 1;
  // Gives the manager frames to set itself up from its sound names and pool size before a tween
  // asks it to play.
  app.RunFrames(3);
  auto* tween = engine::CreateObject("Button")->AddComponent<AudioTween>();
  tween->audioSettings = AudioSettings("win", 1, 0, false, "");
  tween->PlayAudio();
  EXPECT_EQ(manager->playingAudio.size(), 1u);
}
