/*
 * Turns the JSON text of a tutorial stage into a tree of UI objects with a TutorialStage script on
 * its root. Register puts a template under each stage address; using one loads the text and hands
 * it to Build, which has ReadStage parse and check it. Build then makes the masks, hotspots,
 * pointers, inventory checks and buttons, files them by id, and only afterwards translates the
 * steps, whose ids are looked up among those objects. Board objects are found through
 * TutorialManager::i during the build, so the host and its registry must be ready by then. Bad
 * data gives a log line and null.
 */
#include "level/tutorial/TutorialStageBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/ui/ButtonPress.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "level/powerups/PowerupInvChecker.h"
#include "level/tutorial/TutorialBox.h"
#include "level/tutorial/TutorialCutOut.h"
#include "level/tutorial/TutorialFollow.h"
#include "level/tutorial/TutorialManager.h"
#include "level/tutorial/TutorialStage.h"
#include "platform/assets/Assets.h"
#include "tween/components/TranslateTween.h"
#include "tween/ui/MovingPointer.h"
#include "tween/ui/Pointer.h"

namespace game {

// Scene objects are stored by number; one outside 0 to 79 is no object.
template <class J>
void from_json(const J& j, GameSceneObjects& object) {
  // A value that is no integer, is negative or is too large throws here, and the catch in
  // ReadStage then refuses the whole stage. One wrong object number is therefore enough to lose
  // it.
  const std::optional<int> n = engine::JsonInteger<int>(j);
  if (!n || *n < 0 || *n >= kGameSceneObjectsCount) throw std::out_of_range("not a game-scene object");
  object = static_cast<GameSceneObjects>(*n);
}

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// The goal is kept as text here; Build turns it into a GoalNames value and drops the stage if the
// text matches none.
struct GoalData {
  std::string goal;
  int target = 0;
};
VORNA_JSON(GoalData, goal, target)

struct ReplacerData {
  // ReadStage accepts a card of one or two bytes and a multiplier from 1 to 3; anything else
  // refuses the stage.
  std::string card;
  int letterMultiplier = 1;
  int deckIndex = 0;
};
VORNA_JSON(ReplacerData, card, letterMultiplier, deckIndex)

// A mask darkens everything but its holes.
struct MaskData {
  // Steps refer to a mask by this id. Masks, hotspots, pointers and inventory checks share one id
  // map with the built-in "next" and "tryAgain", so an id must be unique among all of them: a
  // later entry replaces an earlier one.
  std::string id;
  std::vector<GameSceneObjects> holes;
};
VORNA_JSON(MaskData, id, holes)

// The hand appears on the first object of its path and glides over the others.
struct PointerData {
  std::string id;
  std::vector<GameSceneObjects> path;
};
VORNA_JSON(PointerData, id, path)

struct HotspotData {
  std::string id;
  GameSceneObjects target = GameSceneObjects::AdvanceBtn;
};
VORNA_JSON(HotspotData, id, target)

// Shows a power-up button's owned count, or its price when none is owned, once a step turns
// it on (among its cut-outs).
struct InventoryCheckData {
  std::string id;
  ItemIDs item = ItemIDs::Undo;
  GameSceneObjects inv = GameSceneObjects::UndoBtnInv;
  GameSceneObjects cost = GameSceneObjects::UndoBtnCost;
};
VORNA_JSON(InventoryCheckData, id, item, inv, cost)

struct StepData {
  // The string lists hold ids of objects built from the same stage, while objectsOn and objectsOff
  // hold numbers of scene objects. The lists cutOuts and images may name anything in the shared id
  // map; activeTargets and deactivateTargets may name hotspots only.
  std::string text;
  std::string logEventOnStart;
  int sortOrder = -999;
  std::vector<std::string> cutOutsOn, cutOutsOff;
  std::vector<GameSceneObjects> objectsOn, objectsOff;
  std::vector<std::string> imagesOn, imagesOff;
  std::vector<std::string> activeTargets, deactivateTargets;
  bool pause = false;
  std::vector<GoalData> goals;
  bool levelScoreGoal = false;
  std::vector<std::string> words;
  int cardsRemain = -1;
  bool autoAdvance = false;
  std::string eventText, goalCompletedEvent, levelCompletedEvent;
  int textY = 1480;
};
VORNA_JSON(StepData, text, logEventOnStart, sortOrder, cutOutsOn, cutOutsOff, objectsOn, objectsOff, imagesOn,
           imagesOff, activeTargets, deactivateTargets, pause, goals, levelScoreGoal, words, cardsRemain,
           autoAdvance, eventText, goalCompletedEvent, levelCompletedEvent, textY)

struct StageData {
  bool displayDelayed = true;
  double delayTime = 0.5;
  bool endLevelAfterLastStep = false;
  bool skipButton = false;
  bool signInButton = false;
  std::string lostMessage;
  std::vector<GameSceneObjects> objectsThatStartOff;
  std::vector<ReplacerData> replacementCards;
  std::vector<std::string> tutorialText;
  std::vector<MaskData> masks;
  std::vector<PointerData> pointers;
  std::vector<HotspotData> hotspots;
  std::vector<InventoryCheckData> inventoryChecks;
  std::vector<StepData> steps;
};
VORNA_JSON(StageData, displayDelayed, delayTime, endLevelAfterLastStep, skipButton, signInButton, lostMessage,
           objectsThatStartOff, replacementCards, tutorialText, masks, pointers, hotspots, inventoryChecks,
           steps)

constexpr std::size_t kMaxStageBytes = 256 * 1024;
// The deepest data a stage has is a goal: stage object, steps array, step, goals array, goal
// object, which makes five levels and fits under this limit. Nesting the format further has to
// stay within it.
constexpr int kMaxStageDepth = 8;
// FitTextBox in TutorialStage resizes the bubble to its words later; this is only the height it is
// built with.
constexpr int kTextBoxHeight = 300;
// Positions are centres on a 1080 by 1920 canvas with y growing upwards. This pill spans x 755 to
// 1055 and the sign-in pill 180 to 430, so the middle of the header stays free.
constexpr Vector2 kSkipTutorialAt{905, 1850};
constexpr Vector2 kSkipTutorialSize{300, 84};
constexpr Vector2 kSignInAt{305, 1850};
constexpr Vector2 kSignInSize{250, 84};

// Returns the stage only when it can be built from: parsed within the size and depth limits, of
// the right types, with at least one step and with usable cards. Each refusal logs its reason with
// the stage's name.
std::optional<StageData> ReadStage(const std::string& data, const std::string& name) {
  std::string why;
  const std::optional<engine::Json> json = engine::ParseJson(data, &why, {kMaxStageBytes, kMaxStageDepth});
  if (!json) {
    engine::Debug::LogError("TutorialStage: " + name + " is not stage JSON: " + why);
    return std::nullopt;
  }
  StageData stage;
  try {
    // Parsing proved only that the text is JSON. Fields of the wrong type or out of range show up
    // here as exceptions, which must not escape into the template call.
    stage = json->get<StageData>();
  } catch (const std::exception& e) {
    engine::Debug::LogError("TutorialStage: " + name + " does not read: " + e.what());
    return std::nullopt;
  }
  if (stage.steps.empty()) {
    engine::Debug::LogError("TutorialStage: " + name + " has no steps");
    return std::nullopt;
  }
  // A bad delay is repaired instead of refusing the stage: 75 or -1 becomes 0.5, while 60 stays.
  // The finite test is needed because NaN would pass both comparisons.
  if (!std::isfinite(stage.delayTime) || stage.delayTime < 0 || stage.delayTime > 60) stage.delayTime = 0.5;
  for (const ReplacerData& card : stage.replacementCards) {
    if (card.card.empty() || card.card.size() > 2 || card.letterMultiplier < 1 || card.letterMultiplier > 3) {
      engine::Debug::LogError("TutorialStage: " + name + " rigs a card the deck cannot hold");
      return std::nullopt;
    }
  }
  return stage;
}

// Null when no host is running or the lookup finds no object. Masks and pointers leave such a
// target out.
engine::GameObject* Registered(GameSceneObjects key) {
  const TutorialManager* host = TutorialManager::i.get();
  return host ? host->GetRelatedGameobject(key) : nullptr;
}

// Starts with no size; BuildMask hands it to the TutorialCutOut. Four panes around the hole leave
// the hole itself without an image, so taps there reach the board.
engine::Image* Pane(const std::string& name, engine::GameObject* parent) {
  auto* pane = Kit::Rect(name, parent, {540, 960}, {0, 0})->AddComponent<engine::Image>();
  pane->SetColor({0.03f, 0.05f, 0.13f, 0.74f});
  return pane;  // takes the taps that miss the hole
}

// The mask covers the full canvas and starts switched off; a step turns it on by naming its id.
engine::GameObject* BuildMask(const MaskData& data, engine::GameObject* root) {
  engine::GameObject* mask = Kit::Rect("Mask_" + data.id, root, {540, 960}, {1080, 1920});
  auto* cut = mask->AddComponent<TutorialCutOut>();
  for (GameSceneObjects key : data.holes) {
    if (engine::GameObject* target = Registered(key)) cut->holes.emplace_back(target);
  }
  cut->below = Pane("Below", mask)->gameObject();
  cut->above = Pane("Above", mask)->gameObject();
  cut->left = Pane("Left", mask)->gameObject();
  cut->right = Pane("Right", mask)->gameObject();
  engine::Image* ring = Kit::Picture("Ring", mask, {540, 960}, {0, 0}, "box_lit", UiStyle::kGold);
  // Holes come in many shapes, so the ring must be free to stretch instead of keeping the
  // picture's proportions.
  ring->preserveAspect = false;
  // Without holes there is nothing for the gold ring to frame.
  if (data.holes.empty()) ring->gameObject()->SetActive(false);
  cut->ring = ring->gameObject();
  mask->SetActive(false);
  return mask;
}

// Two nested objects keep two motions apart: the holder carries MovingPointer with the path, and
// the hand inside it carries the bobbing tween.
engine::GameObject* BuildPointer(const PointerData& data, engine::GameObject* root) {
  engine::GameObject* holder = Kit::Rect("Pointer_" + data.id, root, {540, 960}, {10, 10});
  // The fingertip rests on the point: the picture hangs below and right of it.
  engine::Image* hand = Kit::Picture("Hand", holder, {540 + 20, 960 - 69}, {150, 150}, "hand");
  auto* hover = hand->gameObject()->AddComponent<TranslateTween>();
  hover->go = hand->gameObject();  // a translate tween moves the object it is given, none by itself
  hover->tweenSettings.moveX = false;
  // The end is counted from the hand's own resting place, so it must be read after the picture is
  // positioned. With ping-pong the hand goes 22 units up and back.
  hover->tweenSettings.yEndPos = hand->transform().anchoredPosition().y + 22;
  hover->tweenSettings.translateDuration = 0.45f;
  hover->tweenSettings.leanTweenLoop = pingPong;
  hover->tweenSettings.leanTweenEase = easeInOutQuad;
  auto* pointer = hand->gameObject()->AddComponent<Pointer>();
  pointer->HandHover = hover;
  auto* moving = holder->AddComponent<MovingPointer>();
  moving->Pointer = pointer;
  moving->HideBeforeBeginDelay = 0.1f;
  moving->DelayBeforeMovement = 0.9f;
  moving->speed = 900.f;
  // Unregistered objects are skipped, so the path can be shorter than the data. Three found
  // targets A, B, C end up as A, B, C, A; a single one is not repeated.
  for (GameSceneObjects key : data.path) {
    if (engine::GameObject* target = Registered(key)) moving->Targets.emplace_back(&target->transform());
  }
  // Over a row the hand shows the order, then comes back to rest where the first card goes.
  if (moving->Targets.size() > 1) moving->Targets.push_back(moving->Targets.front());
  holder->SetActive(false);
  return holder;
}

// Unlike a mask or a pointer, a hotspot stays active from the start. It is invisible and takes no
// taps until a step makes it live through its TutorialBox.
engine::GameObject* BuildHotspot(const HotspotData& data, engine::GameObject* root) {
  engine::GameObject* spot = Kit::Rect("Hotspot_" + data.id, root, {540, 960}, {10, 10});
  auto* image = spot->AddComponent<engine::Image>();
  image->SetColor(UiStyle::kClear);
  image->raycastTarget = false;  // only while the step makes it live
  auto* box = spot->AddComponent<TutorialBox>();
  box->stepTargetObject = data.target;
  auto* follow = spot->AddComponent<TutorialFollow>();
  follow->target = Registered(data.target);
  return spot;
}

// Appends the objects in the order of the ids and stops at the first unknown one. The output may
// then be half filled, which does no harm because Build throws the whole stage away. The id is cut
// to 40 characters to keep broken data from flooding the log.
template <class T>
bool Resolve(const std::map<std::string, T>& known, const std::vector<std::string>& ids, std::vector<T>& out,
             const std::string& name) {
  for (const std::string& id : ids) {
    const auto it = known.find(id);
    if (it == known.end()) {
      engine::Debug::LogError("TutorialStage: " + name + " names no object \"" + id.substr(0, 40) + "\"");
      return false;
    }
    out.push_back(it->second);
  }
  return true;
}

}  // namespace

// Nothing is created until ReadStage has accepted the data. Failures after that destroy the root,
// and with it all that was built under it, so the caller gets either a complete stage or null.
engine::GameObject* TutorialStageBuilder::Build(const std::string& data, const std::string& name,
                                                engine::Transform* parent) {
  const std::optional<StageData> read = ReadStage(data, name);
  if (!read) return nullptr;
  const StageData& d = *read;
  engine::GameObject* root =
      Kit::Rect(name, parent ? parent->gameObject() : nullptr, {540, 960}, {1080, 1920});
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // A delayed stage starts fully transparent, so its objects exist and can be set up before the
  // player sees them.
  group->alpha = d.displayDelayed ? 0.f : 1.f;
  auto* stage = root->AddComponent<TutorialStage>();
  stage->displayDelayed = d.displayDelayed;
  stage->delayTime = static_cast<float>(d.delayTime);
  stage->tutorial.EndLevelAfterLastStep = d.endLevelAfterLastStep;
  stage->tutorial.LostMessage = d.lostMessage;
  stage->tutorial.ObjectsThatStartOff = d.objectsThatStartOff;
  for (const ReplacerData& card : d.replacementCards)
    stage->replacementCards.push_back({card.card, card.letterMultiplier, card.deckIndex});
  // TutorialStage keeps its texts as one JSON string, so the list is written back to that form:
  // the texts Hi and Bye become ["Hi","Bye"].
  stage->tutorialText = engine::Json(d.tutorialText).dump();

  // Objects can be switched on and off by id, whereas spots holds the TutorialBox of each hotspot,
  // which can be made live. A hotspot is entered in both under the same id.
  std::map<std::string, engine::Ref<engine::GameObject>> objects;
  std::map<std::string, engine::Ref<TutorialBox>> spots;
  for (const MaskData& mask : d.masks) objects[mask.id] = BuildMask(mask, root);
  for (const HotspotData& spot : d.hotspots) {
    engine::GameObject* object = BuildHotspot(spot, root);
    objects[spot.id] = object;
    spots[spot.id] = object->GetComponent<TutorialBox>();
  }
  for (const PointerData& pointer : d.pointers) objects[pointer.id] = BuildPointer(pointer, root);
  for (const InventoryCheckData& check : d.inventoryChecks) {
    engine::GameObject* object = Kit::Rect("InventoryCheck_" + check.id, root, {540, 960}, {10, 10});
    // Kept off until a step turns it on; by then the item and both slots below are filled in.
    object->SetActive(false);
    auto* checker = object->AddComponent<PowerupInvChecker>();
    checker->id = check.item;
    checker->targetInv = check.inv;
    checker->targetCost = check.cost;
    objects[check.id] = object;
  }

  // The guide's words in a speech panel, with the step's buttons under them.
  engine::GameObject* box = Kit::Panel("TextBox", root, {540, 1480},
                                       {980, static_cast<float>(kTextBoxHeight)}, Kit::PanelKind::Panel)
                                ->gameObject();
  // The label starts empty because the words belong to the steps. Its width of 900 leaves 40 on
  // either side of the 980 panel.
  stage->tutorialTextObject = Kit::Label("Text", box, {540, 1520}, 900, Role::Body, "", UiStyle::kInk,
                                         engine::TextAnchor::MiddleCenter, 4);
  // The centre is at 1480 - 150 + 8 = 1338, just above the panel's lower edge at 1330, so the
  // button straddles that edge. The try-again button has the same place, so only one of them
  // should show at a time.
  engine::Button* next = Kit::MakeButton("NextButton", box, {540, 1480 - kTextBoxHeight / 2.f + 8},
                                         {320, 110}, Kit::ButtonKind::Primary, "NEXT");
  // This box is not entered in spots, so a step shows the button through the id "next" and cannot
  // list it among its activeTargets.
  next->gameObject()->AddComponent<TutorialBox>()->stepTargetObject = GameSceneObjects::AdvanceBtn;
  next->gameObject()->SetActive(false);
  stage->nextBtn = next->gameObject();
  objects["next"] = next->gameObject();
  engine::Button* again = Kit::MakeButton("TryAgainButton", box, {540, 1480 - kTextBoxHeight / 2.f + 8},
                                          {380, 110}, Kit::ButtonKind::Danger, "TRY AGAIN");
  // The listeners hold this reference instead of the bare pointer, so a press that comes after the
  // stage is gone finds null and does nothing.
  engine::Ref<TutorialStage> self(stage);
  again->onClick.AddPersistentListener([self] {
    if (TutorialStage* s = self.get()) s->TryAgainClicked();
  });
  again->gameObject()->SetActive(false);
  stage->tryAgainButton = again->gameObject();
  objects["tryAgain"] = again->gameObject();
  if (d.skipButton) {
    // A quiet slate pill in the header, far from the card's own SKIP at the deck, so nobody
    // takes it for a turn's skip; it asks before it throws the tutorial away.
    engine::Image* pill =
        Kit::Panel("SkipTutorialButton", root, kSkipTutorialAt, kSkipTutorialSize, Kit::PanelKind::Pill);
    // The pill's image is what taps hit, so it must be a raycast target for the button to get
    // them.
    pill->raycastTarget = true;
    auto* skip = pill->gameObject()->AddComponent<engine::Button>();
    skip->targetGraphic = pill;
    pill->gameObject()->AddComponent<ButtonPress>();
    engine::Text* caption =
        Kit::Label("Text", pill->gameObject(), kSkipTutorialAt, kSkipTutorialSize.x - 2 * UiStyle::kPad,
                   Role::Caption, "Skip tutorial", UiStyle::kOnDark);
    Kit::SetTextSize(caption, 34);
    skip->onClick.AddPersistentListener([self] {
      if (TutorialStage* s = self.get()) s->AskToSkipTutorial();
    });
  }
  if (d.signInButton) {
    // The header's other side, clear of the gear: signing in keeps the trip on every device.
    engine::Image* pill = Kit::Panel("SignInButton", root, kSignInAt, kSignInSize, Kit::PanelKind::Pill);
    pill->raycastTarget = true;
    auto* signIn = pill->gameObject()->AddComponent<engine::Button>();
    signIn->targetGraphic = pill;
    pill->gameObject()->AddComponent<ButtonPress>();
    engine::Text* caption =
        Kit::Label("Text", pill->gameObject(), kSignInAt, kSignInSize.x - 2 * UiStyle::kPad, Role::Caption,
                   "Sign in", UiStyle::kOnDark);
    Kit::SetTextSize(caption, 34);
    signIn->onClick.AddPersistentListener([self] {
      if (TutorialStage* s = self.get()) s->LoadSettingsForSignIn();
    });
    // Set only for stages with a sign-in button; in the others the reference stays empty and its
    // users must allow for that.
    stage->loginBtn = pill->gameObject();
  }

  // Runs after all objects are built, since each step is linked to them directly and keeps no ids.
  for (const StepData& entry : d.steps) {
    Step step;
    step.Text = entry.text;
    step.LogEventOnStart = entry.logEventOnStart;
    step.TextBoxSortOrderOverride = entry.sortOrder;
    step.ObjectsToTurnOn = entry.objectsOn;
    step.ObjectsToTurnOff = entry.objectsOff;
    step.PauseTillGoalsComplete = entry.pause;
    step.LevelScoreGoal = entry.levelScoreGoal;
    step.WordsToSpell = entry.words;
    step.CardsRemainToAdvance = entry.cardsRemain;
    step.AutoAdvance = entry.autoAdvance;
    step.EventText = entry.eventText;
    step.GoalCompletedEvent = entry.goalCompletedEvent;
    step.LevelCompletedEvent = entry.levelCompletedEvent;
    // Keeps the bubble on the canvas whatever the data says: 100 becomes 200 and 1800 becomes
    // 1750.
    step.TextBoxY = static_cast<float>(std::clamp(entry.textY, 200, 1750));
    for (const GoalData& goal : entry.goals) {
      const std::optional<GoalNames> kind = GoalNamesFromText(goal.goal);
      if (!kind) {
        engine::Debug::LogError("TutorialStage: " + name + " waits for no goal \"" + goal.goal.substr(0, 20) +
                                "\"");
        // Destroyed at once, so that no half-built stage is left under the parent when null is
        // returned.
        engine::DestroyImmediate(root);
        return nullptr;
      }
      step.GoalRequirements.push_back({*kind, goal.target, 0});
    }
    // The chain stops at the first list that fails, so a broken step logs one unknown id. The last
    // two lists search only the hotspots, so a mask's id there refuses the stage.
    if (!Resolve(objects, entry.cutOutsOn, step.CutOutsToTurnOn, name) ||
        !Resolve(objects, entry.cutOutsOff, step.CutOutsToTurnOff, name) ||
        !Resolve(objects, entry.imagesOn, step.ImagesToTurnOn, name) ||
        !Resolve(objects, entry.imagesOff, step.ImagesToTurnOff, name) ||
        !Resolve(spots, entry.activeTargets, step.ActiveTargets, name) ||
        !Resolve(spots, entry.deactivateTargets, step.DeactivateTargets, name)) {
      engine::DestroyImmediate(root);
      return nullptr;
    }
    stage->tutorial.TutorialSteps.push_back(std::move(step));
  }
  // Hides the panel together with its words and both buttons until a step needs them. The root
  // stays active so that the stage script can start.
  box->SetActive(false);
  return root;
}

void TutorialStageBuilder::Register() {
  // "Tut12" passes and "TutA" fails on its letter. The length test refuses a bare "Tut", which
  // would otherwise pass, since all_of is true for an empty range.
  for (const std::string& address : platform::Assets::AddressesWithLabel("tutorials")) {
    // "Tut" and a level number: the other texts of the folder are no stages.
    if (address.size() < 4 || address.rfind("Tut", 0) != 0 ||
        !std::all_of(address.begin() + 3, address.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // The address is captured by value because the template outlives this loop. The text is loaded
    // when the template is used, which is also when the tutorial host must be running.
    engine::Templates::Register(address, [address](engine::Transform* parent) -> engine::GameObject* {
      const std::optional<std::string> data = platform::Assets::LoadText(address);
      if (!data) {
        engine::Debug::LogError("TutorialStage: no stage data \"" + address + "\"");
        return nullptr;
      }
      return Build(*data, address, parent);
    });
  }
}

}  // namespace game
