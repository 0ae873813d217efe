/*
 * Checks which object receives a pointer and which callbacks follow, by building small canvases,
 * feeding taps, drags or queued pointer actions through a TestApp, and reading click counters or
 * the log of a Probe. The raycast decides the target, so most tests arrange overlapping rectangles
 * and expect the topmost eligible one to win. Rectangles are given as position and size, and
 * pointer positions use the same units, so hits can be worked out by hand from the numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::MakeRect;

namespace {

// Records every pointer callback it gets, with the pointer position.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler {
 public:
  // Holds copies, including the dragged object's name, so an entry can be checked after the event
  // data has changed.
  struct Event {
    std::string what;
    Vector2 at;
    std::string dragged;
  };
  std::vector<Event> events;
  void Note(const char* what, PointerEventData& e) {
    events.push_back({what, e.position, e.pointerDrag ? e.pointerDrag->name : ""});
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
  // Leaves out the "drag" entries, whose number depends on how many moves a test makes, so the
  // order of the other callbacks can be compared as one string.
  std::string Kinds() const {
    std::string s;
    for (auto& e : events)
      if (e.what != "drag") s += (s.empty() ? "" : " ") + e.what;
    return s;
  }
  // Adds one for every entry whose kind matches, as the comparison converts to 0 or 1.
  int Count(const std::string& w) const {
    int n = 0;
    for (auto& e : events) n += e.what == w;
    return n;
  }
};

struct Board {
  GameObject* canvas;
  Button* button;
  int clicks = 0;
};

// The button needs a graphic to be hit, so it is added to the image's own object.
Board MakeButtonBoard() {
  Board b;
  b.canvas = MakeCanvas();
  auto* img = MakeImage("Button", b.canvas, {100, 100}, {300, 120});
  b.button = img->gameObject()->AddComponent<Button>();
  return b;
}

}  // namespace

TEST(PointerRouting, TapClicksAButtonOnlyWhenNothingAboveTakesTheRay) {
  struct Case {
    const char* name;
    bool overlay;
    bool groupBlocks;
    bool overlayRaycastTarget;
    int expectedClicks;
  } cases[] = {
      {"no overlay", false, true, true, 1},
      {"blocking group above", true, true, true, 0},
      {"group that lets rays through", true, false, true, 1},
      {"overlay image not a raycast target", true, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TestApp app;
    Board b = MakeButtonBoard();
    int clicks = 0;
    b.button->onClick.AddListener([&] { ++clicks; });
    if (c.overlay) {
      // Drawn after the button, so on top of it.
      auto* panel = MakeRect("Panel", b.canvas, {0, 0}, {1080, 1920});
      auto* g = panel->AddComponent<CanvasGroup>();
      g->blocksRaycasts = c.groupBlocks;
      // Fully transparent, yet it still takes the ray in the blocking case: alpha plays no part in
      // whether an image is hit.
      auto* shade = MakeImage("Shade", panel, {0, 0}, {1080, 1920}, {0, 0, 0, 0});
      shade->raycastTarget = c.overlayRaycastTarget;
    }
    app.RunFrames(1);
    app.Tap(b.button->gameObject());
    EXPECT_EQ(clicks, c.expectedClicks);
  }
}

TEST(PointerRouting, NonInteractableGroupLetsNothingThrough) {
  vtest::TestApp app;
  Board b = MakeButtonBoard();
  int behind = 0, inside = 0;
  b.button->onClick.AddListener([&] { ++behind; });
  auto* panel = MakeRect("Popup", b.canvas, {0, 0}, {1080, 1920});
  auto* group = panel->AddComponent<CanvasGroup>();
  // Interactable off silences the button inside the group, but the group's images still take the
  // ray, so the button behind gets no click either.
  group->interactable = false;
  MakeImage("Back", panel, {0, 0}, {1080, 1920}, {0, 0, 0, 0.5f});
  auto* innerImg = MakeImage("Inner", panel, {500, 500}, {200, 100});
  auto* inner = innerImg->gameObject()->AddComponent<Button>();
  inner->onClick.AddListener([&] { ++inside; });
  app.RunFrames(1);
  app.Tap(b.button->gameObject());
  app.Tap(inner->gameObject());
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(inside, 0);

  group->interactable = true;
  app.Tap(inner->gameObject());
  app.Tap(b.button->gameObject());  // still covered by the popup's back
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(behind, 0);
}

// Four taps are made. The first listener hears only the first, the second hears two before the
// button is switched off, and the persistent one misses only the tap made while it was off, which
// gives 1, 2 and 3.
TEST(PointerRouting, ButtonListenersAreRemovedByHandleAndNotWhenInteractableIsOff) {
  vtest::TestApp app;
  Board b = MakeButtonBoard();
  int a = 0, c = 0, scene = 0;
  auto ha = b.button->onClick.AddListener([&] { ++a; });
  b.button->onClick.AddListener([&] { ++c; });
  b.button->onClick.AddPersistentListener([&] { ++scene; });
  app.RunFrames(1);
  app.Tap(b.button->gameObject());
  b.button->onClick.RemoveListener(ha);
  app.Tap(b.button->gameObject());
  b.button->SetInteractable(false);
  app.Tap(b.button->gameObject());
  b.button->SetInteractable(true);
  b.button->onClick.RemoveAllListeners();
  app.Tap(b.button->gameObject());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(scene, 3);  // the scene's own listener outlives RemoveAllListeners
}

TEST(PointerRouting, DragReachesItsHandlersWithPositionsAndDropsOnTheTargetUnderThePointer) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* left = MakeImage("LeftBox", canvas, {100, 100}, {200, 200})->gameObject()->AddComponent<Probe>();
  auto* right = MakeImage("RightBox", canvas, {700, 100}, {200, 200})->gameObject()->AddComponent<Probe>();
  auto* card = MakeImage("Card", canvas, {400, 1000}, {100, 150})->gameObject()->AddComponent<Probe>();
  app.RunFrames(1);

  // Ten equal moves of (35, -87.5) from the card's centre to the centre of the right box. The
  // first brings y to 987.5, below the card's lower edge at 1000, and is about 94 px long, so exit
  // and begin both fall on it.
  app.Drag({450, 1075}, {800, 200}, 10);
  // The card saw press, begin, drags, end; no click after a drag that left it.
  // The first move leaves the card's rect (exit) and passes the drag threshold (begin).
  EXPECT_EQ(card->Kinds(), "enter down exit begin up end");
  EXPECT_EQ(card->Count("drag"), 10);
  Probe::Event begin;
  for (auto& e : card->events)
    if (e.what == "begin") begin = e;
  EXPECT_NEAR(begin.at.x, 450 + 35, 0.01);  // first move past the 10 px threshold
  EXPECT_NEAR(begin.at.y, 1075 - 87.5, 0.01);
  Vector2 lastDrag;
  for (auto& e : card->events)
    if (e.what == "drag") lastDrag = e.at;
  EXPECT_NEAR(lastDrag.x, 800, 0.01);
  EXPECT_NEAR(lastDrag.y, 200, 0.01);
  EXPECT_NEAR(card->events.back().at.x, 800, 0.01);  // end at the release point

  // The drop lands on the box under the pointer, naming the dragged card.
  EXPECT_EQ(right->Count("drop"), 1);
  EXPECT_EQ(left->Count("drop"), 0);
  for (auto& e : right->events)
    if (e.what == "drop") {
      EXPECT_EQ(e.dragged, "Card");
    }
  // The finger crossed into the right box during the drag and left it on release.
  EXPECT_EQ(right->Kinds(), "enter drop exit");
}

TEST(PointerRouting, SmallMovementStaysATapAndDestroyedTargetsAreSkipped) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* p = MakeImage("P", canvas, {100, 100}, {300, 300})->gameObject()->AddComponent<Probe>();
  app.RunFrames(1);
  // The whole movement is (5, 4), about 6.4 px and under the 10 px threshold, so no drag begins
  // and the release still counts as a click.
  app.Drag({200, 200}, {205, 204}, 2);
  EXPECT_EQ(p->Kinds(), "enter down up click exit");

  // Destroyed between press and release: the release reaches nothing and nothing crashes.
  auto* es = EventSystem::current();
  es->QueuePointer(PointerAction::Down, {200, 200});
  // Delivers the press before the object is destroyed, so the event system holds a pressed target
  // that is about to vanish.
  app.Step();
  Destroy(p->gameObject());
  // The move of (60, 60) would be long enough to begin a drag, so this also covers a drag whose
  // target is gone. The release must still clear the pressed state.
  es->QueuePointer(PointerAction::Move, {260, 260});
  es->QueuePointer(PointerAction::Up, {260, 260});
  app.RunFrames(2);
  EXPECT_FALSE(es->pointerPressed());
}

TEST(PointerRouting, MasksClipHitsAndLaterSiblingsAndSortingOrderAreOnTop) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  auto* view = MakeRect("View", canvas, {100, 100}, {200, 200});
  view->AddComponent<RectMask2D>();
  // Placed inside the view, it covers x from 100 to 900, while the mask shows only 100 to 300. So
  // x = 150 hits it and x = 600 does not.
  auto* inside = MakeImage("Long", view, {0, 0}, {800, 200});  // reaches past the mask
  auto* a = MakeImage("A", canvas, {500, 500}, {100, 100});
  // Overlaps A between 550 and 600 on both axes: (575, 575) goes to B as the later sibling, while
  // (520, 520) lies in A alone.
  auto* b = MakeImage("B", canvas, {550, 550}, {100, 100});
  auto* top = MakeCanvas("Top");
  top->GetComponent<Canvas>()->sortingOrder = 5;
  auto* c = MakeImage("C", top, {900, 900}, {100, 100});
  // Same rectangle as C and created after it, so C can win only through its canvas's sorting
  // order.
  auto* under = MakeImage("Under", canvas, {900, 900}, {100, 100});
  app.RunFrames(1);
  auto* es = EventSystem::current();
  EXPECT_EQ(es->Raycast({150, 150}).gameObject, inside->gameObject());
  EXPECT_EQ(es->Raycast({600, 150}).gameObject, nullptr);  // clipped away
  EXPECT_EQ(es->Raycast({575, 575}).gameObject, b->gameObject());
  EXPECT_EQ(es->Raycast({520, 520}).gameObject, a->gameObject());
  EXPECT_EQ(es->Raycast({950, 950}).gameObject, c->gameObject());
  (void)under;
}
