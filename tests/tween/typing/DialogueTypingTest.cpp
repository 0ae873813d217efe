/*
 * Types dialogue into a laid-out text box and reads back the mesh it draws, so letters are judged
 * by vertex colour and position. ProcessInputString turns a message into cleaned text plus
 * commands placed by character index; AnimateTextIn then runs as a coroutine that reveals letters,
 * offsets the moving stretches and calls its finish action. DialogStage supplies a box, a manager
 * and a button, while some tests run an animator on an owner of their own. Stretches go on moving
 * after the message is typed, until the coroutine is stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tween/components/MonobehaviourExtensions.h"
#include "tween/typing/DialogueManager.h"
#include "tween/typing/DialogueUtility.h"

using namespace engine;
using game::DialogueManager;
using game::DialogueUtility;
using game::DialogueVertexAnimator;
using game::MonobehaviourExtensions;

namespace {

// A win message box with its continue button, as a dialog scene wires it.
struct DialogStage {
  GameObject* canvas = uitest::MakeCanvas();
  Text* box = nullptr;
  DialogueManager* dialogue = nullptr;
  GameObject* button = nullptr;

  explicit DialogStage(const std::string& message) {
    box = uitest::MakeRect("Message", canvas, {100, 1000}, {880, 300})->AddComponent<Text>();
    box->SetFontSize(48);
    dialogue = uitest::MakeRect("Dialogue", canvas, {0, 0}, {10, 10})->AddComponent<DialogueManager>();
    dialogue->textBox = box;
    dialogue->text = message;
    auto* img = uitest::MakeImage("Continue", canvas, {340, 200}, {400, 150});
    button = img->gameObject();
    button->AddComponent<Button>()->onClick.AddListener([d = dialogue] { d->Click(); });
  }

  // Hidden letters stay in the mesh with alpha 0, so one vertex of the quad is enough to tell.
  bool Shown(int j) const {
    return box->drawnMesh().colors[static_cast<size_t>(CharAt(j).vertexIndex)].a > 0;
  }
  const TextCharacterInfo& CharAt(int j) const {
    return box->textInfo().characterInfo[static_cast<size_t>(j)];
  }
  Vector3 Drawn(int j, int k) const {
    return box->drawnMesh().vertices[static_cast<size_t>(CharAt(j).vertexIndex + k)];
  }
  int ShownCount() const {
    int n = 0;
    // isVisible comes first so that Shown is not asked about spaces, which the count leaves out:
    // "Well done!" has 10 characters and counts 9.
    for (int j = 0; j < box->textInfo().characterCount; ++j) n += CharAt(j).isVisible && Shown(j);
    return n;
  }
};

// Whether the drawn quad of character j is its laid-out quad moved by the offset.
void ExpectAtRest(const DialogStage& s, int j, Vector3 offset) {
  const auto& c = s.CharAt(j);
  // Same corner order as k in Drawn: bottom left, top left, top right, bottom right. The width
  // check further down relies on it by taking corner 3 less corner 0.
  Vector3 corners[4] = {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(s.Drawn(j, k).x, corners[k].x + offset.x, 1e-3) << j << " corner " << k;
    EXPECT_NEAR(s.Drawn(j, k).y, corners[k].y + offset.y, 1e-3) << j << " corner " << k;
  }
}

// Parses the message apart from the running animator, so the expected offsets come from the parser
// and the clock and not from the animator's state.
std::vector<game::TextAnimInfo> StretchesOf(const std::string& message) {
  std::string cleaned;
  auto cmds = DialogueUtility::ProcessInputString(message, cleaned);
  return DialogueVertexAnimator::SeparateOutTextAnimInfo(cmds);
}

struct Owner : Behaviour {};

}  // namespace

TEST(DialogueTyping, TapTypesTheMessageGrowingEachLetterFromItsCentre) {
  vtest::TestApp app;
  const std::string message = "Hi <anim:shake>Oslo</anim> <color=#FF8800>and</color> <anim:WAVE>Rome</anim>!";
  DialogStage s(message);
  app.RunFrames(1);
  app.Tap(s.button);
  ASSERT_TRUE(s.dialogue->dialogueVertexAnimator->textAnimating);
  // The anim tags are gone, with WAVE accepted in capitals, but the colour tag stays for the box
  // to interpret; it takes up no character, which gives 17.
  EXPECT_EQ(s.box->text(), "Hi Oslo <color=#FF8800>and</color> Rome!");
  const int count = s.box->textInfo().characterCount;
  ASSERT_EQ(count, 17);

  // Letters appear in order, at most one a frame, collapsed at their centre and then growing.
  const auto& i = s.CharAt(1);  // "i" of "Hi", outside any stretch
  const Vector3 centre = (i.bottomLeft + i.topRight) / 2.f;
  ASSERT_FALSE(s.Shown(1));
  // iFrames tracks the letter i: 0 until it is first seen collapsed, 1 on the next frame for the
  // width check, then 2, after which -2 plus the increment parks it at -1. Ending on -1 therefore
  // proves that both checks ran.
  int shown = s.ShownCount(), frames = 0, iFrames = 0;
  while (s.dialogue->dialogueVertexAnimator->textAnimating && frames < 120) {
    app.RunFrames(1);
    ++frames;
    int now = s.ShownCount();
    EXPECT_LE(now - shown, 1);
    shown = now;
    bool gap = false;
    for (int j = 0; j < count; ++j) {
      if (!s.CharAt(j).isVisible) continue;
      if (s.Shown(j))
        EXPECT_FALSE(gap) << "letter " << j << " shown after a hidden one";
      else
        gap = true;
    }
    if (iFrames >= 0 && s.Shown(1)) {
      // After one frame of its 0.07 s growth the width should be about 24% of the full one: (1/60)
      // / 0.07 = 0.238.
      float width = s.Drawn(1, 3).x - s.Drawn(1, 0).x;
      if (iFrames == 0)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR((s.Drawn(1, k) - centre).magnitude(), 0, 1e-3);
      else if (iFrames == 1)
        EXPECT_NEAR(width, (i.bottomRight.x - i.bottomLeft.x) * (vtest::TestApp::kFrame / 0.07f), 1e-2);
      else
        iFrames = -2;
      ++iFrames;
    }
  }
  EXPECT_EQ(iFrames, -1) << "the growth of i was never seen";
  EXPECT_FALSE(s.dialogue->dialogueVertexAnimator->textAnimating);
  EXPECT_GE(frames, 14);

  // At rest: every letter in its tag colour, still letters at their place, stretches moving.
  app.RunFrames(6);
  // The six frames just run last 0.1 s, longer than the 0.07 s growth, so the last letter has its
  // full size. The clock is read before another frame runs, so the offsets below match the drawn
  // ones.
  auto stretches = StretchesOf(message);
  const float now = Time::unscaledTime;
  for (int j = 0; j < count; ++j) {
    if (!s.CharAt(j).isVisible) continue;
    EXPECT_EQ(s.box->drawnMesh().colors[static_cast<size_t>(s.CharAt(j).vertexIndex)], s.CharAt(j).color)
        << j;
    ExpectAtRest(s, j, DialogueVertexAnimator::GetAnimPosAdjustment(stretches, j, s.box->fontSize(), now));
  }
  Vector3 oslo = s.Drawn(4, 0), rome = s.Drawn(13, 0), bang = s.Drawn(16, 0), hi = s.Drawn(0, 0);
  app.RunFrames(5);
  EXPECT_NE(s.Drawn(4, 0), oslo);             // shaking
  EXPECT_FLOAT_EQ(s.Drawn(13, 0).x, rome.x);  // waving: up and down only
  EXPECT_NE(s.Drawn(13, 0).y, rome.y);
  EXPECT_EQ(s.Drawn(16, 0), bang);
  EXPECT_EQ(s.Drawn(0, 0), hi);
}

TEST(DialogueTyping, PausesAndTypingRunOnUnscaledTime) {
  vtest::TestApp app;
  DialogStage s("Hi<p:long> there");
  app.RunFrames(1);
  Time::timeScale = 0;  // a paused game still reads its message
  app.Tap(s.button);
  app.RunFor(0.5f);
  EXPECT_TRUE(s.Shown(0) && s.Shown(1));
  // Index 2 is the space, so 3 is the first letter after the pause.
  EXPECT_FALSE(s.Shown(3));
  EXPECT_TRUE(s.dialogue->dialogueVertexAnimator->textAnimating);
  EXPECT_TRUE(app.RunUntil([&] { return s.Shown(3); }, 1.f));
  EXPECT_TRUE(app.RunUntil([&] { return !s.dialogue->dialogueVertexAnimator->textAnimating; }, 0.5f));
  // timeScale is static and would otherwise stay at 0 for whatever code follows.
  Time::timeScale = 1;
}

TEST(DialogueTyping, ClickingAgainRestartsTheMessageAndDisableTextHidesIt) {
  vtest::TestApp app;
  DialogStage s("<sp:30>Well done!");
  app.RunFrames(1);
  app.Tap(s.button);
  // Copied now because the second tap puts a new handle in typeRoutine.
  RoutineHandle first = s.dialogue->typeRoutine;
  ASSERT_TRUE(app.RunUntil([&] { return !s.dialogue->dialogueVertexAnimator->textAnimating; }, 2.f));
  EXPECT_EQ(s.ShownCount(), 9);

  app.Tap(s.button);
  EXPECT_TRUE(first.isDone());  // the old run was stopped, not left to fight the new one
  EXPECT_NE(s.dialogue->typeRoutine.id(), first.id());
  EXPECT_TRUE(s.dialogue->dialogueVertexAnimator->textAnimating);
  EXPECT_LT(s.ShownCount(), 3);
  ASSERT_TRUE(app.RunUntil([&] { return s.ShownCount() == 9; }, 2.f));

  s.dialogue->DisableText();
  EXPECT_FALSE(s.box->gameObject()->activeSelf());
  app.RunFrames(2);  // the run lives on the dialogue's object and keeps going harmlessly
}

TEST(DialogueTyping, AnOwnerOfItsOwnSkipsFinishesOnceAndStopsTheRun) {
  vtest::TestApp app;
  DialogStage s("");
  auto* owner = uitest::MakeRect("Lock", s.canvas, {0, 0}, {10, 10})->AddComponent<Owner>();
  DialogueVertexAnimator animator(s.box);
  std::string cleaned;
  auto cmds = DialogueUtility::ProcessInputString("Locked<p:read> <anim:wave>box</anim>", cleaned);
  int finished = 0;
  RoutineHandle run = owner->StartCoroutine(animator.AnimateTextIn(cmds, cleaned, [&] { ++finished; }));
  app.RunFrames(20);
  EXPECT_EQ(finished, 0);
  // "Locked" is 6 letters and the pause sits at index 6, so "box", at 7 to 9, is still hidden.
  EXPECT_EQ(s.ShownCount(), 6);

  animator.SkipToEndOfCurrentMessage();
  app.RunFrames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(animator.textAnimating);
  EXPECT_FALSE(animator.stopAnimating);
  EXPECT_EQ(s.ShownCount(), 9);
  animator.SkipToEndOfCurrentMessage();  // nothing left to skip
  // A flag left set here would still be there when the next message starts.
  EXPECT_FALSE(animator.stopAnimating);

  // The wave goes on after the end until the owner stops the run.
  app.RunFrames(6);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(run.isDone());
  Vector3 before = s.Drawn(7, 0);
  app.RunFrames(3);
  EXPECT_NE(s.Drawn(7, 0), before);
  // A second copy is needed to see the outcome, since EnsureCoroutineStopped empties the handle it
  // is given.
  RoutineHandle kept = run;
  MonobehaviourExtensions::EnsureCoroutineStopped(owner, run);
  EXPECT_FALSE(run);
  EXPECT_TRUE(kept.isDone());
  before = s.Drawn(7, 0);
  app.RunFrames(3);
  EXPECT_EQ(s.Drawn(7, 0), before);
  MonobehaviourExtensions::EnsureCoroutineStopped(owner, run);  // an empty handle is fine
}

TEST(DialogueTyping, RunsThatCannotTypeStillFinish) {
  vtest::TestApp app;
  DialogStage s("");
  auto* owner = uitest::MakeRect("Lock", s.canvas, {0, 0}, {10, 10})->AddComponent<Owner>();
  int finished = 0;

  // Nothing to type: the end comes at once rather than never.
  DialogueVertexAnimator animator(s.box);
  std::string cleaned;
  auto cmds = DialogueUtility::ProcessInputString("<p:long><anim:wave></anim>", cleaned);
  owner->StartCoroutine(animator.AnimateTextIn(cmds, cleaned, [&] { ++finished; }));
  // Already counted without running a frame: with tags but no characters, the run finishes inside
  // StartCoroutine.
  EXPECT_EQ(finished, 1);
  owner->StartCoroutine(animator.AnimateTextIn({}, "", [&] { ++finished; }));
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(animator.textAnimating);

  // The box goes away mid-message.
  finished = 0;
  DialogueVertexAnimator gone(s.box);
  RoutineHandle run = owner->StartCoroutine(gone.AnimateTextIn({}, "Farewell, Vienna", [&] { ++finished; }));
  app.RunFrames(3);
  Destroy(s.box->gameObject());
  app.RunFrames(2);
  // Losing the box ends the run and still calls the finish action, so callers waiting on it are
  // not left hanging.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(run.isDone());

  // No box at all.
  tweentest::LogCapture log;
  DialogueVertexAnimator none(nullptr);
  owner->StartCoroutine(none.AnimateTextIn({}, "Hello", [&] { ++finished; }));
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(log.Has(LogType::Error, "Dialogue typing has no text box"));
}

TEST(DialogueTyping, TagPositionsLandOnTheCharactersTheBoxLaysOut) {
  vtest::TestApp app;
  DialogStage s("");
  // The box's own count is the expected value, so parser and layout have to agree on sprites, line
  // breaks, stray angle brackets, unknown tags and two-byte UTF-8 letters. A hex escape swallows
  // the hex digits that follow it; r and o are not hex digits, so these strings need no split.
  for (std::string message :
       {"<b>Bon</b> <i>voyage</i>", "<sprite=2> x3 coins", "one<br>two\nthree",
        "Z\xC3\xBCrich & S\xC3\xA3o Paulo", "3 < 5 > 2 <size=120%>big</size>", "a<unknown>b"}) {
    std::string cleaned;
    // The speed tag is put last so that its position equals the number of characters before it.
    auto cmds = DialogueUtility::ProcessInputString(message + "<sp:40>", cleaned);
    ASSERT_EQ(cmds.size(), 1u);
    s.box->SetText(cleaned);
    s.box->ForceMeshUpdate();
    EXPECT_EQ(cmds[0].position, s.box->textInfo().characterCount) << message;
  }
  // A stretch after an inline sprite covers the letters it was written around.
  std::string cleaned;
  auto cmds = DialogueUtility::ProcessInputString("<sprite=1>ab<anim:wave>cd</anim>e", cleaned);
  auto stretches = DialogueVertexAnimator::SeparateOutTextAnimInfo(cmds);
  ASSERT_EQ(stretches.size(), 1u);
  s.box->SetText(cleaned);
  s.box->ForceMeshUpdate();
  const auto& ch = s.box->textInfo().characterInfo;
  EXPECT_EQ(ch[static_cast<size_t>(stretches[0].startIndex)].character, U'c');
  // endIndex is exclusive: it names e, the first letter after the closing tag.
  EXPECT_EQ(ch[static_cast<size_t>(stretches[0].endIndex)].character, U'e');
}

TEST(DialogueTyping, ABoxReLaidMidMessageIsAnimatedFromItsNewLayout) {
  vtest::TestApp app;
  DialogStage s("<sp:40>Next stop: Buenos Aires");
  app.RunFrames(1);
  app.Tap(s.button);
  app.RunFor(0.2f);
  ASSERT_TRUE(s.dialogue->dialogueVertexAnimator->textAnimating);
  // Held by value, since the re-lay changes the character info it is read from.
  const Vector3 before = s.CharAt(11).bottomLeft;  // "B"
  s.box->transform().SetSizeDelta({300, 600});     // now it wraps
  s.box->SetColor({0.2f, 0.4f, 1, 1});
  app.RunFrames(1);
  EXPECT_NE(s.CharAt(11).bottomLeft, before);
  EXPECT_FALSE(s.Shown(20));  // the re-lay showed nothing early
  ASSERT_TRUE(app.RunUntil([&] { return !s.dialogue->dialogueVertexAnimator->textAnimating; }, 3.f));
  app.RunFrames(6);
  for (int j = 0; j < s.box->textInfo().characterCount; ++j) {
    if (!s.CharAt(j).isVisible) continue;
    // Offsets are zero without anim tags, so the letters must sit on the new layout, in the new
    // colour and not the one typing began with.
    ExpectAtRest(s, j, {});
    EXPECT_EQ(s.box->drawnMesh().colors[static_cast<size_t>(s.CharAt(j).vertexIndex)],
              Color(0.2f, 0.4f, 1, 1))
        << j;
  }
}
