/*
 * Checks when a suspended routine runs again, what ends it, and that its locals are destroyed when
 * it ends, then checks the queue that carries work to the main thread. A test starts small
 * coroutines on a Host component, steps a TestApp by frames or seconds, and reads what the
 * coroutines wrote through pointers to the test's own variables. StartCoroutine runs a body up to
 * its first wait before it returns, so the counts expected straight after a start already include
 * that first stretch. The later tests end routines from awkward places: inside their own wait
 * condition, during another routine's unwinding, or in the middle of an update pass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {
// Overrides nothing, so whatever a test observes comes from the routines it owns and not from the
// component's own callbacks.
struct Host : Behaviour {};

// Declared as a local of a coroutine, it lives in the coroutine's frame, so the flag turns true
// when that frame is destroyed, even if the body never reaches its end.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

Routine ResumeAfter(int64_t* frameOut, NextFrame) {
  co_await NextFrame{};
  *frameOut = Time::frameCount;
}
// Writes the clock only after the wait, so a test that starts the target at -1 can tell "still
// waiting" from any real time.
Routine Seconds(float s, float* at) {
  co_await WaitForSeconds{s};
  *at = Time::time;
}
Routine Realtime(float s, float* at) {
  co_await WaitForSecondsRealtime{s};
  *at = Time::realtimeSinceStartup;
}
Routine EndOfFrame(std::vector<std::string>* log) {
  co_await WaitForEndOfFrame{};
  log->push_back("eof");
}
struct LateRecorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  void LateUpdate() override {
    if (log) log->push_back("late");
  }
};
// Stores the engine's step counter as it stands on resuming; a value above the one read before the
// start proves that a fixed step ran in between.
Routine Fixed(int64_t* count) {
  co_await WaitForFixedUpdate{};
  *count = Engine::Get().fixedStepCount();
}
// The closure captures a plain pointer, so it owns nothing and may be written inside the co_await.
// The flag is read afresh at each ask, which lets the test flip it between frames.
Routine Until(bool* flag, int64_t* frame) {
  co_await WaitUntil{[flag] { return *flag; }};
  *frame = Time::frameCount;
}
Routine While(bool* flag, int64_t* frame) {
  co_await WaitWhile{[flag] { return *flag; }};
  *frame = Time::frameCount;
}
// Takes the shared_ptr by value, so the frame holds its own share of the operation while it waits.
Routine Operation(std::shared_ptr<AsyncOperation> op, bool* resumed) {
  co_await op;
  *resumed = true;
}

// Leaves 2 in the trace before its wait and 3 after it, then yields 42, which becomes the result
// of the parent's co_await.
Routine Child(std::vector<int>* trace) {
  trace->push_back(2);
  co_await NextFrame{};
  trace->push_back(3);
  co_yield 42;
}
// The yielded value arrives as std::any, and any_cast throws unless it holds exactly an int. The 1
// and 4 bracket the child's 2 and 3, so the trace shows the order of control between the two.
Routine Parent(std::vector<int>* trace, int* childValue) {
  trace->push_back(1);
  std::any v = co_await Child(trace);
  *childValue = std::any_cast<int>(v);
  trace->push_back(4);
}

// Never finishes by itself; it has to be ended from outside. The count rises after the wait, so it
// is 0 just after the start and gains one for each frame resumed. The guard exists only once the
// body has begun.
Routine Guarded(bool* destroyed, int* steps) {
  Guard g{destroyed};
  for (;;) {
    co_await NextFrame{};
    ++*steps;
  }
}
}  // namespace

TEST(Routines, EachWaitResumesWhenItShould) {
  vtest::TestApp app;
  auto* host = CreateObject("Host")->AddComponent<Host>();
  app.RunFrames(1);
  // Later expectations are relative to this frame: the routines below all start in it, between two
  // RunFrames calls.
  int64_t startFrame = Time::frameCount;

  int64_t nextFrame = 0;
  host->StartCoroutine(ResumeAfter(&nextFrame, {}));
  float secondsAt = -1, realAt = -1;
  host->StartCoroutine(Seconds(0.5f, &secondsAt));
  host->StartCoroutine(Realtime(0.25f, &realAt));
  int64_t fixedCount = 0;
  int64_t fixedBefore = app.engine().fixedStepCount();
  host->StartCoroutine(Fixed(&fixedCount));
  bool untilFlag = false, whileFlag = true;
  int64_t untilFrame = 0, whileFrame = 0;
  host->StartCoroutine(Until(&untilFlag, &untilFrame));
  host->StartCoroutine(While(&whileFlag, &whileFrame));
  auto op = std::make_shared<AsyncOperation>();
  bool opResumed = false;
  host->StartCoroutine(Operation(op, &opResumed));

  // One frame is enough for the frame wait and the fixed-step wait, while both conditions still
  // hold their routines back and leave the frame numbers at 0.
  app.RunFrames(1);
  EXPECT_EQ(nextFrame, startFrame + 1);
  EXPECT_GT(fixedCount, fixedBefore);
  EXPECT_EQ(untilFrame, 0);
  EXPECT_EQ(whileFrame, 0);
  // Flipped between frames, so both conditions are seen to change in the second frame after the
  // start, hence startFrame + 2.
  untilFlag = true;
  whileFlag = false;
  app.RunFrames(1);
  EXPECT_EQ(untilFrame, startFrame + 2);
  EXPECT_EQ(whileFrame, startFrame + 2);
  EXPECT_FALSE(opResumed);
  // Completing the operation is followed by a frame before the check, as the routine is expected
  // to have gone on by the end of that frame.
  op->Complete();
  app.RunFrames(1);
  EXPECT_TRUE(opResumed);

  // Three frames have already passed since the start, so another half second takes the clock
  // beyond the 0.5 s wait. The bounds take startFrame * kFrame as the starting time and allow less
  // than two frames of lateness, with 1e-4 for float rounding.
  app.RunFor(0.5f);
  EXPECT_GE(secondsAt, 0.5f - 1e-4f + (startFrame)*vtest::TestApp::kFrame);
  EXPECT_LT(secondsAt, startFrame * vtest::TestApp::kFrame + 0.5f + 2 * vtest::TestApp::kFrame);
  EXPECT_GT(realAt, 0.f);
}

TEST(Routines, SecondsFollowTimeScaleAndRealtimeDoesNot) {
  vtest::TestApp app;
  auto* host = CreateObject("Host")->AddComponent<Host>();
  // With the scale at 0 the scaled clock stands still, so the 0.1 s wait cannot end however long
  // the app runs, while the realtime wait does.
  Time::timeScale = 0;
  float secondsAt = -1, realAt = -1;
  host->StartCoroutine(Seconds(0.1f, &secondsAt));
  host->StartCoroutine(Realtime(0.1f, &realAt));
  app.RunFor(0.5f);
  EXPECT_LT(secondsAt, 0.f);
  EXPECT_GT(realAt, 0.f);
  Time::timeScale = 1;
  app.RunFor(0.2f);
  EXPECT_GT(secondsAt, 0.f);
}

TEST(Routines, EndOfFrameComesAfterLateUpdate) {
  vtest::TestApp app;
  std::vector<std::string> log;
  auto* go = CreateObject("Host");
  auto* host = go->AddComponent<Host>();
  go->AddComponent<LateRecorder>()->log = &log;
  app.RunFrames(1);
  // The frame just run has already logged a "late"; clearing leaves only the entries of the frame
  // under test.
  log.clear();
  host->StartCoroutine(EndOfFrame(&log));
  app.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "eof"}));
}

TEST(Routines, NestedRoutineRunsAtOnceAndHandsBackItsValue) {
  vtest::TestApp app;
  auto* host = CreateObject("Host")->AddComponent<Host>();
  std::vector<int> trace;
  int value = 0;
  // Parent and child both run inside this call until the child's wait, so 1 and 2 are in the trace
  // before any frame has passed.
  RoutineHandle h = host->StartCoroutine(Parent(&trace, &value));
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  // The child resumes, adds 3 and yields. The parent does not go on in the same frame: its 4 and
  // the value 42 appear only after the next one.
  app.RunFrames(1);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
  app.RunFrames(1);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(h.isDone());
}

TEST(Routines, StoppedOrKilledWithTheirObjectRoutinesUnwind) {
  vtest::TestApp app;
  auto* go = CreateObject("Host");
  auto* host = go->AddComponent<Host>();
  bool stoppedGuard = false, deactivatedGuard = false, destroyedGuard = false, disabledGuard = false;
  int stoppedSteps = 0, deactivatedSteps = 0, destroyedSteps = 0, disabledSteps = 0;
  RoutineHandle h = host->StartCoroutine(Guarded(&stoppedGuard, &stoppedSteps));
  app.RunFrames(2);
  // Unwinds the routine before returning, so the guard is checked without running a frame. The
  // steps stay at the 2 gained in the two frames before.
  host->StopCoroutine(h);
  EXPECT_TRUE(stoppedGuard);
  app.RunFrames(2);
  EXPECT_EQ(stoppedSteps, 2);

  // Disabling the behaviour alone does not stop its routines.
  host->StartCoroutine(Guarded(&disabledGuard, &disabledSteps));
  host->SetEnabled(false);
  app.RunFrames(2);
  EXPECT_EQ(disabledSteps, 2);
  EXPECT_FALSE(disabledGuard);
  host->SetEnabled(true);

  host->StartCoroutine(Guarded(&deactivatedGuard, &deactivatedSteps));
  // Deactivating the object ends both routines still alive on it, the new one and the one that
  // survived disabling, and does so within the call.
  go->SetActive(false);
  EXPECT_TRUE(deactivatedGuard);
  EXPECT_TRUE(disabledGuard);
  // Reactivating does not bring the routines back: after two more frames the count is still 0.
  go->SetActive(true);
  app.RunFrames(2);
  EXPECT_EQ(deactivatedSteps, 0);

  host->StartCoroutine(Guarded(&destroyedGuard, &destroyedSteps));
  app.RunFrames(1);
  // The single step came from the frame before; the routine does not resume again after Destroy,
  // and the engine's routine count falls to 0.
  Destroy(go);
  app.RunFrames(3);
  EXPECT_TRUE(destroyedGuard);
  EXPECT_EQ(destroyedSteps, 1);
  EXPECT_EQ(app.engine().routines().count(), 0u);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
  vtest::TestApp app;
  auto* go = CreateObject("Host");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  bool g = false;
  int steps = 0;
  // The start is refused with an empty handle instead of being put off until the object is active
  // again.
  RoutineHandle h = host->StartCoroutine(Guarded(&g, &steps));
  EXPECT_FALSE(h);
  EXPECT_FALSE(g);  // never ran, so nothing to unwind
  EXPECT_EQ(steps, 0);
}

TEST(MainThreadQueue, ActionsFromAnotherThreadRunOnTheMainThread) {
  vtest::TestApp app;
  std::atomic<int> ranOnMain{0};
  std::atomic<int> ranElsewhere{0};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      MainThread::Enqueue([&] { (MainThread::IsMainThread() ? ranOnMain : ranElsewhere)++; });
  });
  // Joining first means all 100 actions are queued before the check. Finding 0 run shows that
  // Enqueue did not call them on the worker; the next frame then runs the whole batch.
  worker.join();
  EXPECT_EQ(ranOnMain.load(), 0);
  app.RunFrames(1);
  EXPECT_EQ(ranOnMain.load(), 100);
  EXPECT_EQ(ranElsewhere.load(), 0);
}

namespace {
// A condition that ends its own routine while it is being asked, then still reads what it
// captured: the engine must not free the routine under the call.
enum class EndBy { StopHandle, StopAll, Destroy, DestroyImmediate, Deactivate };
// Kept outside the coroutine frame, so the condition and the test can still read it after the
// routine has been ended.
struct EndingState {
  GameObject* go = nullptr;
  Host* host = nullptr;
  RoutineHandle handle;
  EndBy how = EndBy::StopHandle;
  int asked = 0;
  bool passed = false;
  bool unwound = false;
};
// Serves both callers: a condition that ends its own routine from within, and a test that ends a
// waiting routine from outside.
void EndIt(EndingState& s) {
  switch (s.how) {
    case EndBy::StopHandle:
      s.host->StopCoroutine(s.handle);
      break;
    case EndBy::StopAll:
      s.host->StopAllCoroutines();
      break;
    case EndBy::Destroy:
      Destroy(s.go);
      break;
    case EndBy::DestroyImmediate:
      DestroyImmediate(s.go);
      break;
    case EndBy::Deactivate:
      s.go->SetActive(false);
      break;
  }
}
// The first ask answers false. The second ends the routine and then answers true, so an engine
// that trusted the answer without checking whether the routine was still alive would set passed.
Routine WaitsOnAnEndingCondition(EndingState* s) {
  Guard g{&s->unwound};
  co_await WaitUntil{[s] {
    if (++s->asked == 2) EndIt(*s);
    return s->asked >= 2;
  }};
  s->passed = true;
}
// Puts the ending condition one level down, so the handle belongs to the outer routine while the
// inner one is being asked.
Routine WaitsInAChild(EndingState* s) { co_await WaitsOnAnEndingCondition(s); }
}  // namespace

TEST(Routines, AConditionMayEndItsOwnRoutineWhileItIsAsked) {
  for (bool nested : {false, true})
    for (EndBy how :
         {EndBy::StopHandle, EndBy::StopAll, EndBy::Destroy, EndBy::DestroyImmediate, EndBy::Deactivate}) {
      SCOPED_TRACE(testing::Message() << "nested " << nested << ", way " << static_cast<int>(how));
      vtest::TestApp app;
      EndingState s;
      s.go = CreateObject("Host");
      s.host = s.go->AddComponent<Host>();
      s.how = how;
      s.handle = s.host->StartCoroutine(nested ? WaitsInAChild(&s) : WaitsOnAnEndingCondition(&s));
      // One frame more than the two asks strictly need, so a third ask of an ended routine would
      // show up as asked == 3.
      app.RunFrames(3);
      EXPECT_EQ(s.asked, 2);
      EXPECT_FALSE(s.passed);  // ended, so it never goes on past its wait
      EXPECT_TRUE(s.unwound);
      EXPECT_TRUE(s.handle.isDone());
      EXPECT_EQ(app.engine().routines().count(), 0u);
    }
}

namespace {
// Each living copy adds one to the shared count, which makes copies and releases of the condition
// measurable. It always answers false, so the wait can end only with the routine.
struct Counted {
  std::shared_ptr<int> owners;
  bool operator()() const { return false; }
};
Routine WaitsOnAHeldCondition(std::function<bool()> condition) {
  // The condition is handed over by name: a capture that owns something, written inside
  // the co_await itself, is refused at compile time (see WaitUntil).
  WaitUntil wait{condition};
  co_await wait;
}
// Moves its condition on, so the child's frame holds it; ending the outer routine must release
// what the nested frame owns.
Routine WaitsOnAHeldConditionInAChild(std::function<bool()> condition) {
  co_await WaitsOnAHeldCondition(std::move(condition));
}
}  // namespace

// GCC 12 copies a closure written inside a co_await into a second slot of the frame and destroys
// both, so a capture that owns memory is freed twice. Such closures are refused; plain ones
// (pointers, this, Refs) are taken.
static_assert(!std::is_constructible_v<WaitUntil, Counted>);
static_assert(!std::is_constructible_v<WaitWhile, Counted>);
// A named std::function is accepted even though its target may own memory, because the caller's
// variable is an ordinary local and not a temporary of the co_await.
static_assert(std::is_constructible_v<WaitUntil, std::function<bool()>&>);
static_assert(std::is_constructible_v<WaitUntil, bool (*)()>);

TEST(Routines, AConditionThatOwnsStateIsReleasedOnceWhenItsRoutineEnds) {
  for (EndBy how :
       {EndBy::StopHandle, EndBy::StopAll, EndBy::Destroy, EndBy::DestroyImmediate, EndBy::Deactivate}) {
    SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(how));
    vtest::TestApp app;
    EndingState s;
    s.go = CreateObject("Host");
    s.host = s.go->AddComponent<Host>();
    s.how = how;
    auto owners = std::make_shared<int>(0);
    s.handle = s.host->StartCoroutine(WaitsOnAHeldConditionInAChild(Counted{owners}));
    app.RunFrames(2);
    EXPECT_GT(owners.use_count(), 1);
    // Ends the routine from outside its condition; the frame run afterwards gives the ways that do
    // not act at once time to finish.
    EndIt(s);
    app.RunFrames(1);
    // Exactly 1 is the test's own share. A leaked copy would leave the count higher, and a second
    // release of the same copy would bring it lower.
    EXPECT_EQ(owners.use_count(), 1);
    EXPECT_TRUE(s.handle.isDone());
  }
}

namespace {
// Its destructor starts a routine on another owner, so the engine's set of routines grows while
// one of them is being unwound.
struct StartsOnDestroy {
  Host* other;
  int* steps;
  bool* guard;
  ~StartsOnDestroy() { other->StartCoroutine(Guarded(guard, steps)); }
};
Routine StartsAnotherWhenItEnds(Host* other, int* steps, bool* guard) {
  StartsOnDestroy s{other, steps, guard};
  for (;;) co_await NextFrame{};
}
}  // namespace

TEST(Routines, StoppingOneOwnersRoutinesLeavesTheOthersRunning) {
  vtest::TestApp app;
  auto* a = CreateObject("A")->AddComponent<Host>();
  auto* b = CreateObject("B")->AddComponent<Host>();
  bool ga[3] = {}, gb[2] = {}, late = false;
  int sa[3] = {}, sb[2] = {}, lateSteps = 0;
  // Interleaved, so each owner's routines sit between the other's.
  a->StartCoroutine(Guarded(&ga[0], &sa[0]));
  b->StartCoroutine(Guarded(&gb[0], &sb[0]));
  a->StartCoroutine(Guarded(&ga[1], &sa[1]));
  RoutineHandle bSecond = b->StartCoroutine(Guarded(&gb[1], &sb[1]));
  a->StartCoroutine(StartsAnotherWhenItEnds(b, &lateSteps, &late));
  app.RunFrames(1);
  // Ends A's three routines after one step each. Unwinding the third starts a new one on B, which
  // must survive this call although it was born during it.
  a->StopAllCoroutines();
  EXPECT_TRUE(ga[0] && ga[1]);
  EXPECT_FALSE(gb[0] || gb[1]);
  app.RunFrames(2);
  EXPECT_EQ(sa[0], 1);
  EXPECT_EQ(sb[0], 3);
  EXPECT_EQ(lateSteps, 2);  // started on B while A's routine unwound
  // B's two original routines and the one started during the unwinding.
  EXPECT_EQ(app.engine().routines().count(), 3u);

  // A stale handle never stops the routine that took over its slot.
  b->StopCoroutine(bSecond);
  EXPECT_TRUE(gb[1]);
  bool reused = false;
  int reusedSteps = 0;
  b->StartCoroutine(Guarded(&reused, &reusedSteps));
  // The handle was already used to stop its routine. Used again after a new routine has started,
  // it must match nothing, even if that routine sits in the same slot.
  b->StopCoroutine(bSecond);
  app.RunFrames(1);
  EXPECT_FALSE(reused);
  EXPECT_EQ(reusedSteps, 1);

  Destroy(b->gameObject());
  app.RunFrames(1);
  EXPECT_TRUE(gb[0] && late && reused);
  EXPECT_EQ(app.engine().routines().count(), 0u);
}

namespace {
// Counts its resumes; each one may stop a routine (itself or another) before it waits again.
struct Stepper {
  int steps = 0;
  Host* host = nullptr;
  // Points to the handle instead of holding it, because the routine takes its first step before
  // StartCoroutine has returned the handle to store.
  RoutineHandle* stopAtSecond = nullptr;
  bool unwound = false;
};
// Counts before waiting, so steps is 1 as soon as it has started, unlike Guarded. When it stops
// itself it still runs on to the co_await, so the frame has to stay valid until then.
Routine Steps(Stepper* s) {
  Guard g{&s->unwound};
  for (;;) {
    ++s->steps;
    if (s->steps == 2 && s->stopAtSecond) s->host->StopCoroutine(*s->stopAtSecond);
    co_await NextFrame{};
  }
}
Routine EndsAtOnce() { co_return; }
Routine WaitsAfterAnInstantChild(int* steps) {
  for (;;) {
    co_await EndsAtOnce();
    ++*steps;
    co_await NextFrame{};
  }
}
// Started from a routine in the middle of the update pass.
Routine StartsOneLater(Host* host, Stepper* started, bool* done) {
  // Waiting one frame moves the start below into the update pass, instead of the test's own call.
  co_await NextFrame{};
  host->StartCoroutine(Steps(started));
  *done = true;
}
struct FixedStarter : Behaviour {
  Stepper* started = nullptr;
  void FixedUpdate() override {
    // The first step happens inside StartCoroutine and makes steps 1, so later fixed steps do not
    // start a second routine.
    if (started && started->steps == 0) StartCoroutine(Steps(started));
  }
};
}  // namespace

TEST(Routines, AFrameWaitResumesOnceAFrameFromTheFrameAfterItBegan) {
  vtest::TestApp app;
  auto* host = CreateObject("Host")->AddComponent<Host>();
  app.RunFrames(1);

  // A routine started by another in the update pass runs from the next frame, even in a slot the
  // pass has still to visit (one freed earlier).
  Stepper early, late;
  bool startedLate = false;
  host->StartCoroutine(StartsOneLater(host, &late, &startedLate));
  // Started after the starter and stopped at once, which frees a slot behind the starter's for the
  // late routine to take.
  RoutineHandle freed = host->StartCoroutine(Steps(&early));
  host->StopCoroutine(freed);
  EXPECT_TRUE(early.unwound);
  app.RunFrames(1);
  ASSERT_TRUE(startedLate);
  EXPECT_EQ(late.steps, 1);  // its first step, at its start
  app.RunFrames(1);
  EXPECT_EQ(late.steps, 2);

  // Started during a fixed step: its first wait ends in the next frame, not this one.
  Stepper fixedStarted;
  auto* fixed = CreateObject("Fixed")->AddComponent<FixedStarter>();
  fixed->started = &fixedStarted;
  // A rendered frame need not contain a fixed step, so this runs until one has happened, at most
  // ten frames. A count of 1 afterwards shows that the same frame's update did not resume the new
  // routine.
  for (int i = 0; i < 10 && fixedStarted.steps == 0; ++i) app.RunFrames(1);
  EXPECT_EQ(fixedStarted.steps, 1);
  app.RunFrames(1);
  EXPECT_EQ(fixedStarted.steps, 2);

  // A child that ends at once hands straight back; the parent's own wait still counts.
  int parentSteps = 0;
  host->StartCoroutine(WaitsAfterAnInstantChild(&parentSteps));
  // The child ends without waiting, so the parent reaches its first count within the start; three
  // frames then bring it to 4.
  EXPECT_EQ(parentSteps, 1);
  app.RunFrames(3);
  EXPECT_EQ(parentSteps, 4);
}

TEST(Routines, ARoutineStoppedWhileItRunsNeverResumesAgain) {
  struct Case {
    const char* name;
    bool stopsItself;  // else the routine before it stops it, in the same pass
  };
  for (const Case& tc : {Case{"stops itself", true}, Case{"stopped earlier in the pass", false}}) {
    SCOPED_TRACE(tc.name);
    vtest::TestApp app;
    auto* host = CreateObject("Host")->AddComponent<Host>();
    Stepper stopper, victim;
    RoutineHandle victimHandle;
    stopper.host = victim.host = host;
    if (tc.stopsItself) {
      victim.stopAtSecond = &victimHandle;
    } else {
      stopper.stopAtSecond = &victimHandle;
      // Started first so that it comes before the victim in the pass. In the first frame it
      // reaches its second step and stops the victim, which therefore stays at 1.
      host->StartCoroutine(Steps(&stopper));
    }
    victimHandle = host->StartCoroutine(Steps(&victim));
    app.RunFrames(5);
    // Stopping itself happens during its own second step, hence 2. In the other case the stopper
    // goes on running, which is the one routine still counted.
    EXPECT_EQ(victim.steps, tc.stopsItself ? 2 : 1);
    EXPECT_TRUE(victim.unwound);
    EXPECT_TRUE(victimHandle.isDone());
    EXPECT_EQ(app.engine().routines().count(), tc.stopsItself ? 0u : 1u);
  }
}
