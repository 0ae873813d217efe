/*
 * Builds the row of three boost tiles and the bonus help panel, then hands the parts to the
 * objects that use them. Build calls MakeSlot for each tile, which creates the pictures and texts,
 * stores them in the tile's BoostBtn and binds the boost at the end. The Wire overloads pass the
 * finished parts on, so they come after Build. Positions given to the kit all start from the same
 * centre, for nested elements too, and are not offsets from the parent.
 */
#include "level/powerups/BoostSlots.h"

#include <string>

#include "app/economy/GameValues.h"
#include "app/economy/Items.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "level/dialogs/PlayLevel.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/powerups/BoostBtn.h"
#include "level/tutorial/UpgradeTutHelper.h"

namespace game {

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// Tiles 190 wide at steps of 240 leave gaps of 50.
constexpr float kTile = 190;
constexpr float kStep = 240;

// What differs between the tiles. unlockLevel is only printed on the locked tile; nothing here
// compares it with the player's level.
struct SlotSpec {
  const char* name;
  const char* lockedName;
  ItemIDs id;
  const char* icon;
  const char* caption;
  int unlockLevel;
};

// Creates the open tile and its locked twin at the same place. The order matters at the end:
// SetupItem writes into the texts assigned before it.
BoostSlots::Slot MakeSlot(engine::GameObject* row, Vector2 at, const SlotSpec& spec) {
  BoostSlots::Slot slot;
  slot.button = Kit::MakeButton(spec.name, row, at, {kTile, kTile}, Kit::ButtonKind::Secondary, "");
  engine::GameObject* tile = slot.button->gameObject();
  auto* boost = tile->AddComponent<BoostBtn>();
  slot.boost = boost;
  boost->boostInfo.ID = spec.id;
  // Chosen: the tile turns green behind its picture and the check mark comes up.
  engine::Image* green = Kit::Picture("GreenBG", tile, at, {kTile, kTile}, "button_primary");
  green->gameObject()->SetActive(false);
  boost->greenBG = green->gameObject();
  // Set before the badge is made, since the badge takes this as its first colour. ToggleCheckmark
  // later swaps it with greenColor, a faint white that lets the green tile show through.
  boost->darkGreenColor = {0.09f, 0.13f, 0.25f, 0.35f};
  boost->greenColor = {1, 1, 1, 0.4f};
  boost->badgeFill =
      Kit::Picture("Badge", tile, at + Vector2{0, 6}, {136, 136}, "circle", boost->darkGreenColor);
  Kit::Picture("Icon", tile, at + Vector2{0, 6}, {112, 112}, spec.icon);
  // Starts with alpha 0 rather than inactive, because ToggleCheckmark shows it by raising the
  // alpha.
  boost->checkMark = Kit::Picture("Check", tile, at + Vector2{62, 62}, {72, 72}, "check", {1, 1, 1, 0});
  // The owned count at the top right, the price with a coin at the bottom in its place.
  engine::GameObject* count =
      Kit::Panel("Count", tile, at + Vector2{62, 66}, {72, 52}, Kit::PanelKind::Pill)->gameObject();
  boost->itemsRemaingText =
      Kit::Label("Text", count, at + Vector2{62, 66}, 66, Role::Caption, "", UiStyle::kOnDark);
  boost->itemsRemainingHolder = count;
  const Kit::CounterParts cost =
      Kit::Counter("Cost", tile, at + Vector2{0, -70}, {132, 52}, "coin", "", UiStyle::kGold);
  boost->coinCostText = cost.value;
  boost->itemCostHolder = cost.value->gameObject()->parent();
  // Sits on the same spot as the price, which CheckMarkActive hides while this badge is shown. It
  // has to start inactive: while it is active, BoostBtn treats a tap as a free choice.
  engine::GameObject* free =
      Kit::Panel("Free", tile, at + Vector2{0, -70}, {120, 52}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("Text", free, at + Vector2{0, -70}, 110, Role::Caption, "FREE", UiStyle::kGreen);
  free->SetActive(false);
  boost->freeUseGui = free;
  // The handler holds a Ref and checks it, so a tap after the boost component is gone does
  // nothing.
  engine::Ref<BoostBtn> ref(boost);
  slot.button->onClick.AddPersistentListener([ref] {
    if (BoostBtn* b = ref.get()) b->SelectBoost();
  });
  // The caption hangs on the row and not on the tile, so hiding the tile leaves it visible. It is
  // centred 95 + 26 = 121 below the tile's middle, and its width of 230 keeps neighbouring
  // captions 10 apart.
  Kit::Label(std::string(spec.name) + "Name", row, at + Vector2{0, -kTile / 2 - 26}, kStep - 10,
             Role::Caption, spec.caption, UiStyle::kInk);
  // Below its level: a grey tile with a padlock and the level that opens it.
  engine::GameObject* locked = Kit::Rect(spec.lockedName, row, at, {kTile, kTile});
  Kit::Picture("Tile", locked, at, {kTile, kTile}, "button_disabled");
  Kit::Picture("Lock", locked, at + Vector2{0, 14}, {96, 96}, "lock");
  Kit::Label("Level", locked, at + Vector2{0, -58}, kTile - 20, Role::Caption,
             "LEVEL " + std::to_string(spec.unlockLevel), UiStyle::kOnDark);
  // The slot starts as open; whoever receives slot.locked decides when to show it.
  locked->SetActive(false);
  slot.locked = locked;
  const ItemInfo* entry = Items::Find(spec.id);
  // A boost missing from the item table gets a default entry. The ID is then set in either case,
  // because SetupItem looks up the tuned price by it and the owned count depends on it.
  ItemInfo info = entry ? *entry : ItemInfo{};
  info.ID = spec.id;
  // Called last because the price and count labels were created empty and are filled here. Any
  // earlier and those references would still be null, leaving the labels blank.
  boost->SetupItem(info);
  return slot;
}

}  // namespace

BoostSlots::Parts BoostSlots::Build(engine::GameObject* parent, Vector2 centre) {
  Parts parts;
  // The row measures 720 by 300. Its heading, centred 129 above the middle, and the tile captions,
  // 121 below, both have their centres within the half height of 150.
  parts.root = Kit::Rect("Boosts", parent, centre, {3 * kStep, kTile + 110});
  Kit::Label("Caption", parts.root, centre + Vector2{0, kTile / 2 + 34}, 3 * kStep, Role::Caption,
             "CHOOSE YOUR BOOSTS", UiStyle::kInkSoft);
  // The entries are picked by index below, so a new order here would put the wrong boost into
  // parts.score, parts.helpingHand or parts.shield, and Wire would pass the mix-up on.
  const SlotSpec specs[] = {
      {"ScoreBoost", "LockedScoreBoost", ItemIDs::FirstClass, "score", "VOZER ODIZU", 9},
      {"HelpingHandBoost", "LockedHelpingHandBoost", ItemIDs::Revaved, "helpingHand", "REVAVED", 18},
      {"ShieldBoost", "LockedShieldBoost", ItemIDs::ZodezazShield, "shield", "SHIELD", 23},
  };
  parts.score = MakeSlot(parts.root, centre + Vector2{-kStep, 0}, specs[0]);
  parts.helpingHand = MakeSlot(parts.root, centre, specs[1]);
  parts.shield = MakeSlot(parts.root, centre + Vector2{kStep, 0}, specs[2]);
  return parts;
}

// Gives the tutorials the open button and the locked tile of each boost. A null helper is
// accepted, so a dialog without tutorials can make the same call.
void BoostSlots::Wire(const Parts& parts, UpgradeTutHelper* tutorials) {
  if (!tutorials) return;
  tutorials->scoreBoost = parts.score.button;
  tutorials->helpingHand = parts.helpingHand.button;
  tutorials->zodezazShield = parts.shield.button;
  tutorials->lockedScore = parts.score.locked;
  tutorials->lockedHelpingHand = parts.helpingHand.locked;
  tutorials->lockedZodezazShield = parts.shield.locked;
}

// The game manager gets the BoostBtn components, not the plain buttons, as it works with the
// choices.
void BoostSlots::Wire(const Parts& parts, GameManager* game) {
  if (!game) return;
  game->scoreBonusBtn = parts.score.boost;
  game->helpingHandBtn = parts.helpingHand.boost;
  game->shieldBtn = parts.shield.boost;
}

void BoostSlots::BuildBonusHelp(engine::GameObject* dialogRoot, engine::GameObject* panel, PlayLevel* play,
                                UpgradeTutHelper* tutorials) {
  const Vector2 at = Kit::CentreOf(panel);
  const Vector2 size = panel->transform().sizeDelta();
  // Placed 80 in from the left and top edges: on a panel of 900 by 1200 the offset is (-370, 520).
  engine::Button* info =
      Kit::IconButton("RevavedInfoButton", panel, at + Vector2{-size.x / 2 + 80, size.y / 2 - 80}, 96,
                      Kit::ButtonKind::Secondary, "info", "");
  // Decided once, while the dialog is being built; a later change of level does not update it
  // here.
  info->gameObject()->SetActive(LevelServices::CurrentLevel() >= GameValues::GetValue("RevavedBonusUnlock"));
  // Hangs on the dialog's root and not on the panel, though it takes the panel's centre and width.
  engine::GameObject* help =
      Kit::Panel("RevavedHelp", dialogRoot, at, {size.x, 760}, Kit::PanelKind::Dialog)->gameObject();
  Kit::Label("Title", help, at + Vector2{0, 270}, size.x - 120, Role::Heading, "REVAVED BONUS",
             UiStyle::kInk);
  for (int i = 0; i < 3; ++i)
    Kit::Picture("Star" + std::to_string(i), help, at + Vector2{-130.f + 130.f * static_cast<float>(i), 150},
                 {110, 110}, "star");
  Kit::Label("Text", help, at + Vector2{0, -10}, size.x - 120, Role::Body,
             "Win a level on your first try and your bonus grows, up to 3. Each step lays more double and "
             "triple letters on the board of your next level. A lost try starts it over.",
             UiStyle::kInkSoft, engine::TextAnchor::MiddleCenter, 4);
  engine::Button* gotIt = Kit::MakeButton("GotItButton", help, at + Vector2{0, -260}, {380, 130},
                                          Kit::ButtonKind::Primary, "GOT IT");
  // Hidden only after its contents are in place; DisplayRevavedHelp is what the info button calls
  // to bring it up.
  help->SetActive(false);
  // Opening and closing belong to PlayLevel, so without one neither button gets a handler.
  if (play) {
    play->revavedHelp = help;
    engine::Ref<PlayLevel> ref(play);
    info->onClick.AddPersistentListener([ref] {
      if (PlayLevel* p = ref.get()) p->DisplayRevavedHelp();
    });
    gotIt->onClick.AddPersistentListener([ref] {
      if (PlayLevel* p = ref.get()) p->CloseRevavedHelp();
    });
  }
  if (tutorials) tutorials->revavedInfoButton = info;
}

}  // namespace game
