/*
 * Registers one object template per row of a table, each building a boost overlay from that row.
 * The table holds the differences (template name, icon, texts), while Build holds the shared
 * layout, so a new overlay needs just a new row. Nothing is built until a template is
 * instantiated, and the button gets no listener here: whoever opens the overlay has to attach one.
 */
#include "level/tutorial/BoostTutorialOverlays.h"

#include <string>

#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/Templates.h"

namespace game {

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

struct Overlay {
  // Both the template's name and the name of the overlay's root object.
  const char* address;
  const char* icon;
  const char* title;
  const char* text;
  const char* button;
};

const Overlay kOverlays[] = {
    {"scoreBoostTut", "score", "VOZER ODIZU",
     "A new boost! Vozer Odizu lifts the points of every word you make in a level. Here's one on the house, "
     "ready for this level.",
     "TAKE IT"},
    {"shieldBoostTut", "shield", "ZODEZAZ SHIELD",
     "Breaking a word locks one of its boxes. The Zodezaz Shield turns that lock away! Take one free, ready "
     "for this level.",
     "TAKE IT"},
    {"tipBoostTut", "helpingHand", "REVAVED",
     "Not sure where a card fits? Revaved points out a good spot for it. Here's one free, ready for this "
     "level.",
     "TAKE IT"},
    {"revavedBonusTut", "star", "REVAVED BONUS",
     "Win a level on your first try and your next level starts with bonus letters on the board. Keep the "
     "streak going!",
     "SHOW ME"},
};

// Places everything relative to the centre of the parent, or of no holder when parent is null. The
// root's children are made in the order Dim, Card, Button, Pointer; that order matters because the
// pointer is found as the fourth child. A new child of the root must therefore come after it.
engine::GameObject* Build(const Overlay& o, engine::Transform* parent) {
  engine::GameObject* holder = parent ? parent->gameObject() : nullptr;
  const Vector2 c = Kit::CentreOf(holder);
  engine::GameObject* root = Kit::Rect(o.address, holder, c, {1080, 1920});
  // Takes every tap around the card: the overlay is answered by its own button only.
  Kit::FullScreen("Dim", root, UiStyle::kDim);
  engine::GameObject* card =
      Kit::Panel("Card", root, c + Vector2{0, 40}, {860, 640}, Kit::PanelKind::Dialog)->gameObject();
  Kit::Picture("Icon", card, c + Vector2{0, 250}, {150, 150}, o.icon);
  Kit::Label("Title", card, c + Vector2{0, 140}, 780, Role::Heading, o.title, UiStyle::kInk);
  Kit::Label("Text", card, c + Vector2{0, -10}, 760, Role::Body, o.text, UiStyle::kInkSoft,
             engine::TextAnchor::MiddleCenter, 4);
  // Hangs from the root, not the card, though it lies within the card's area: the card reaches
  // down to -280 and the button to -265.
  Kit::MakeButton("Button", root, c + Vector2{0, -200}, {380, 130}, Kit::ButtonKind::Primary, o.button);
  // The hand over the button (fourth child): its holder rests at the overlay's centre and bobs.
  engine::GameObject* pointer = Kit::Rect("Pointer", root, c, {10, 10});
  // Overlaps the button's lower right corner: the hand covers x 85 to 215 and the button ends at
  // 190.
  Kit::Picture("Hand", pointer, c + Vector2{150, -270}, {130, 130}, "hand");
  return root;
}

}  // namespace

void BoostTutorialOverlays::Register() {
  // The row is captured by value, so each template carries its own copy.
  for (const Overlay& o : kOverlays)
    engine::Templates::Register(o.address, [o](engine::Transform* parent) { return Build(o, parent); });
}

}  // namespace game
