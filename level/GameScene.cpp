/*
 * Builds the whole "Game" scene in code: the canvas, the managers, the board, the deck row, the
 * bars and the dialogs. Small helpers make each object from a centre in canvas units, and Build
 * wires the results into the managers' fields. Creation order is also drawing order, so the board
 * comes first and the full-screen covers last. Register ties Build to the scene's name, and a
 * dictionary handed over through UseDictionary is picked up at the next build.
 */
#include "level/GameScene.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "app/AudioManager.h"
#include "board/CardDrag.h"
#include "board/CardGui.h"
#include "board/DeckSkip.h"
#include "board/Dictionary.h"
#include "board/GameDeck.h"
#include "board/GameRow.h"
#include "board/GoalManager.h"
#include "board/LetterBox.h"
#include "board/LetterBoxLockHelper.h"
#include "board/PopupCanvas.h"
#include "board/ScoreManager.h"
#include "board/SkipHelper.h"
#include "board/StreakHelper.h"
#include "board/UndoManager.h"
#include "board/WordDefinitionHelper.h"
#include "board/WordManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "level/DeckView.h"
#include "level/GameManager.h"
#include "level/GoalLabel.h"
#include "level/LevelComplete.h"

namespace game {

namespace {

// Kept outside the scene, so each rebuild of the scene can use the same dictionary.
std::shared_ptr<const Dictionary> g_dictionary;

constexpr float kScreenW = 1080.f;
constexpr float kScreenH = 1920.f;

// The palette: a night-blue table, light cards with dark letters, warm accents.
const engine::Color kTable{0.11f, 0.18f, 0.30f, 1};
const engine::Color kPanel{0.07f, 0.12f, 0.21f, 0.9f};
const engine::Color kSlot{0.23f, 0.34f, 0.50f, 1};
const engine::Color kCardEdge{0.14f, 0.18f, 0.27f, 1};
const engine::Color kInk{0.12f, 0.14f, 0.20f, 1};
const engine::Color kLight{0.97f, 0.97f, 1, 1};
const engine::Color kMuted{0.70f, 0.78f, 0.90f, 1};
const engine::Color kGold{1, 0.82f, 0.30f, 1};
const engine::Color kLock{0.80f, 0.22f, 0.22f, 1};
const engine::Color kAction{0.98f, 0.62f, 0.20f, 1};
const engine::Color kGo{0.25f, 0.68f, 0.40f, 1};
const engine::Color kDialog{0.97f, 0.95f, 0.90f, 1};

// Six boxes and five gaps take 6 * 130 + 5 * 14 = 850 of the 1080 width; a card of 124 leaves 3
// units of its box showing on each side.
constexpr float kBox = 130.f;
constexpr float kBoxGap = 14.f;
constexpr float kCard = 124.f;

// Objects are placed by their centre in canvas units (origin bottom left); the centre of
// each object is remembered so its children can be placed the same way.
std::unordered_map<const engine::GameObject*, engine::Vector2> g_centres;

// A null parent, or one not made by Rect such as the canvas itself, counts as centred on the
// screen at 540, 960.
engine::Vector2 CentreOf(const engine::GameObject* object) {
  auto it = g_centres.find(object);
  return it != g_centres.end() ? it->second : engine::Vector2{kScreenW / 2, kScreenH / 2};
}

// Anchors and pivot are all in the middle, so the anchored position is simply the child's centre
// minus the parent's. A child at 640, 1000 under a parent at 540, 960 gets 100, 40.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                         engine::Vector2 size) {
  engine::GameObject* object = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
  engine::Transform& t = object->transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  const engine::Vector2 origin = CentreOf(parent);
  t.SetAnchoredPosition({position.x - origin.x, position.y - origin.y});
  // Remembered for the children. This holds the centre that was asked for, not where a layout
  // group may later move the object.
  g_centres[object] = {position.x, position.y};
  return object;
}

// A picture for decoration only: it lets the pointer through to whatever lies under it.
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                     engine::Vector2 size, engine::Color color, const std::string& sprite = "") {
  auto* image = Rect(name, parent, position, size)->AddComponent<engine::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  if (!sprite.empty()) image->SetSprite(engine::Sprite::Load(sprite));
  return image;
}

// Unlike Panel this leaves raycastTarget as it is, so the covers and dialogs made with it stop
// taps from reaching the board.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent, engine::Color color) {
  engine::GameObject* object = Rect(name, parent, {kScreenW / 2, kScreenH / 2, 0}, {kScreenW, kScreenH});
  object->AddComponent<engine::Image>()->SetColor(color);
  return object;
}

// Texts neither take the pointer nor wrap; a caller that needs several lines switches wrapping on
// afterwards.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                    const std::string& text = "", engine::Vector2 size = {600, 80}, float fontSize = 40,
                    engine::Color color = kLight,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  engine::Text* label = Rect(name, parent, position, size)->AddComponent<engine::Text>();
  label->raycastTarget = false;
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->alignment = alignment;
  label->enableWordWrapping = false;
  label->SetText(text);
  return label;
}

// The button's own image takes the tap, as its caption lets the pointer through. The caption is
// handed out through label for callers that change it later; null skips that.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                           const std::string& text, engine::Text** label = nullptr,
                           engine::Vector2 size = {360, 130}, engine::Color color = kGo,
                           engine::Color textColor = kLight) {
  engine::GameObject* object = Rect(name, parent, position, size);
  object->AddComponent<engine::Image>()->SetColor(color);
  auto* button = object->AddComponent<engine::Button>();
  engine::Text* caption = Label("Text", object, position, text, size, 56, textColor);
  caption->fontStyle = engine::FontStyles::Bold;
  if (label) *label = caption;
  return button;
}

// A card picture: the face (hidden with the card) with its letters, value, multiplier band,
// triple-word mark and lock badge. Nothing of it takes the pointer: the box or card under it does.
CardGui* Picture(const std::string& name, engine::GameObject* parent, engine::Vector3 position) {
  engine::GameObject* object = Rect(name, parent, position, {kCard, kCard});
  auto* gui = object->AddComponent<CardGui>();
  engine::Image* edge = Panel("Face", object, position, {kCard, kCard}, kCardEdge);
  engine::GameObject* face = edge->gameObject();
  // Everything drawn hangs under the face, so switching this one object hides or shows the whole
  // card while its CardGui stays active.
  gui->cardObject = face;
  // The fill is 8 smaller than the edge behind it, which leaves a 4 unit border all round.
  gui->cardImage = Panel("Fill", face, position, {kCard - 8, kCard - 8}, kLight);
  engine::Text* letters =
      Label("Letters", face, position + engine::Vector3{0, 2, 0}, "", {kCard - 8, kCard - 30}, 66, kInk);
  letters->fontStyle = engine::FontStyles::Bold;
  gui->cardTextLabel = letters;
  gui->cardValueLabel = Label("Value", face, position + engine::Vector3{34, -42, 0}, "", {44, 32}, 26, kInk,
                              engine::TextAnchor::MiddleRight);
  // The band, the multiplier text, the triple-word mark and the lock badge start hidden; a plain
  // card shows only letters and value.
  engine::Image* band = Panel("MultiplierBand", face, position + engine::Vector3{0, 46, 0}, {kCard - 8, 24},
                              gui->x2MultiplierColor);
  band->gameObject()->SetActive(false);
  gui->multiplierBorder = band;
  engine::Text* multiplier =
      Label("Multiplier", band->gameObject(), position + engine::Vector3{0, 46, 0}, "", {kCard - 8, 24}, 22);
  multiplier->fontStyle = engine::FontStyles::Bold;
  multiplier->gameObject()->SetActive(false);
  gui->cardMultiplierLabel = multiplier;
  engine::Image* triple =
      Panel("TripleWord", face, position + engine::Vector3{-40, -40, 0}, {36, 36}, {1, 1, 1, 1}, "word3x");
  triple->gameObject()->SetActive(false);
  gui->tripleWord = triple->gameObject();
  engine::Image* badge = Panel("LockBadge", face, position + engine::Vector3{44, 44, 0}, {44, 44}, kLock);
  badge->gameObject()->SetActive(false);
  // A child of the badge, so the count appears and disappears together with it.
  gui->cardLockValueLabel =
      Label("LockCount", badge->gameObject(), position + engine::Vector3{44, 44, 0}, "", {44, 44}, 28);
  // Switched off last: a new picture is an empty place until a card is put in it.
  face->SetActive(false);
  return gui;
}

engine::CanvasGroup* Bar(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                         float height) {
  auto* group = Rect(name, parent, position, {kScreenW, height})->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;  // transparent until the intro
  return group;
}

// An icon at the left end with the text filling the rest. For a box of 340 by 44 the icon is 38
// wide and the text 340 - 38 - 12 = 290, which leaves a gap of 12 between them.
GoalLabel* GoalBox(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                   engine::Vector2 size) {
  engine::GameObject* box = Rect(name, parent, position, size);
  auto* goal = box->AddComponent<GoalLabel>();
  const float iconSize = size.y - 6;
  const engine::Vector3 iconAt = position + engine::Vector3{-size.x / 2 + iconSize / 2, 0, 0};
  goal->icon =
      Panel("Icon", box, iconAt, {iconSize, iconSize}, {1, 1, 1, 0});  // drawn once the goal is named
  goal->label = Label("Text", box, position + engine::Vector3{iconSize / 2 + 6, 0, 0}, "",
                      {size.x - iconSize - 12, size.y}, 30, kLight, engine::TextAnchor::MiddleLeft);
  return goal;
}

// Built once for levels with goals and once for those without; both stay hidden until needed, and
// their button goes to the same handler.
LevelComplete* ClearedDialog(const std::string& name, engine::GameObject* parent, GameManager* game) {
  engine::GameObject* dialog = FullScreen(name, parent, {0, 0, 0, 0.75f});
  auto* complete = dialog->AddComponent<LevelComplete>();
  Panel("Panel", dialog, {540, 1010, 0}, {900, 760}, kDialog);
  engine::Text* title = Label("Title", dialog, {540, 1270, 0}, "LEVEL CLEARED!", {840, 120}, 76, kInk);
  title->fontStyle = engine::FontStyles::Bold;
  complete->summaryText = Label("Summary", dialog, {540, 1040, 0}, "", {820, 300}, 40, kInk);
  complete->summaryText->enableWordWrapping = true;
  engine::Text* nextText = nullptr;
  engine::Button* next = MakeButton("NextButton", dialog, {540, 780, 0}, "NEXT", &nextText);
  complete->nextButtonText = nextText;
  // A Ref and not the raw pointer, since the listener may outlive the manager.
  engine::Ref<GameManager> gm(game);
  next->onClick.AddPersistentListener([gm] {
    if (GameManager* g = gm.get()) g->NextButtonClicked();
  });
  dialog->SetActive(false);
  return complete;
}

// The sounds of the board and the game manager.
const std::vector<std::string> kSoundNames = {
    "cardFlip", "placeCard", "cantPlaceCard", "unlock", "cometLaunch", "hsw5",    "hsw6",
    "hsw7",     "hsw8",      "win",           "win3",   "confettiPop", "closeHit"};

// The sound player outlives scene loads; the first "Game" makes it when no other scene has.
void EnsureAudioManager() {
  // A player that already exists is kept with the sounds it has; the names and pool size below are
  // given only to a new one.
  if (AudioManager::i) return;
  engine::GameObject* object = engine::CreateObject("AudioManager", nullptr);
  auto* audio = object->AddComponent<AudioManager>();
  audio->audioSoundNames = kSoundNames;
  audio->poolCount = 4;
}

void Build(engine::Scene&) {
  // The map is keyed by address, so an entry left from an earlier scene could be mistaken for a
  // new object created at the same place.
  g_centres.clear();
  EnsureAudioManager();
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  // The backdrop is the one full-screen image that must not take the pointer.
  FullScreen("Background", canvas, kTable)->GetComponent<engine::Image>()->raycastTarget = false;

  // All managers share this one object, outside the canvas, and are linked to each other by hand
  // below.
  engine::GameObject* managers = engine::CreateObject("GameManager", nullptr);
  auto* undo = managers->AddComponent<UndoManager>();
  (void)undo;
  auto* goals = managers->AddComponent<GoalManager>();
  auto* score = managers->AddComponent<ScoreManager>();
  auto* words = managers->AddComponent<WordManager>();
  auto* streak = managers->AddComponent<StreakHelper>();
  auto* notices = managers->AddComponent<PopupCanvas>();
  auto* definitions = managers->AddComponent<WordDefinitionHelper>();
  // Without a dictionary from UseDictionary the helper is left as it was created.
  if (g_dictionary) definitions->UseDictionary(g_dictionary);
  words->wordDefinitionHelper = definitions;
  goals->streakHelper = streak;
  auto* game = managers->AddComponent<GameManager>();
  game->scoreManager = score;

  // The board: up to four rows of six boxes, the active ones centred both ways; each
  // row scaled to nothing until the intro. Built first so the flying cards pass over it.
  engine::GameObject* board = Rect("Board", canvas, {540, 990, 0}, {kScreenW, 820});
  // The column stacks the rows and centres them; control and expansion are off, so the rows keep
  // their own height.
  auto* column = board->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::MiddleCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = 18;
  // Gathers the boxes of all rows, since the drag made further down needs each one as a drop
  // target.
  std::vector<LetterBox*> boxes;
  // A row is 182 high, so four rows with three gaps of 18 take 782 of the board's 820.
  constexpr float kRowH = kBox + 52;  // the box and its multiplier tag under it
  for (int r = 0; r < 4; ++r) {
    // Every row is created at the board's centre and the column spreads them out; the children
    // follow because their positions are relative to the row.
    const float y = 990.f;
    engine::GameObject* rowObject = Rect("Row" + std::to_string(r), board, {540, y, 0}, {kScreenW, kRowH});
    auto* row = rowObject->AddComponent<GameRow>();
    row->rowNum = r;
    // The boxes sit 20 above the row's middle to leave room for the tag: a box spans 45 below to
    // 85 above it, the tag 83 to 47 below.
    const float boxY = y + 20;
    engine::GameObject* line = Rect("Boxes", rowObject, {540, boxY, 0}, {6 * kBox + 5 * kBoxGap, kBox});
    auto* across = line->AddComponent<engine::HorizontalLayoutGroup>();
    across->childAlignment = engine::TextAnchor::MiddleCenter;
    across->childControlWidth = across->childControlHeight = false;
    across->childForceExpandWidth = across->childForceExpandHeight = false;
    across->spacing = kBoxGap;
    // The row's words-in-row count, as text at the row's right end.
    engine::GameObject* dots = Rect("RowGoal", rowObject, {1022, boxY, 0}, {104, 52});
    auto* rowGoal = dots->AddComponent<GoalLabel>();
    rowGoal->label = Label("Text", dots, {1022, boxY, 0}, "", {104, 52}, 32, kGold);
    // One label object serves as both the row's goal box and its dots, so whatever is done to
    // either shows in the same text.
    goals->rowGoalBoxes[static_cast<std::size_t>(r)] = rowGoal;
    goals->rowGoalDots[static_cast<std::size_t>(r)] = rowGoal;
    for (int i = 0; i < 6; ++i) {
      // The 2.5 centres six boxes on 540: the first is at 540 - 360 = 180 and the last at 900.
      const engine::Vector3 place{540.f + (kBox + kBoxGap) * (static_cast<float>(i) - 2.5f), boxY, 0};
      engine::GameObject* boxObject = Rect("Box" + std::to_string(i), line, place, {kBox, kBox});
      // This slot image is what the pointer hits, as the pictures on top of it let the pointer
      // pass.
      boxObject->AddComponent<engine::Image>()->SetColor(kSlot);
      boxObject->AddComponent<LetterBoxLockHelper>();
      auto* box = boxObject->AddComponent<LetterBox>();
      box->cardGui = Picture("Card", boxObject, place);
      // A second picture in the same place, for a card in flight; its object is off until then,
      // while the resting card's object stays on with only its face hidden.
      box->fanCardGui = Picture("FlyingCard", boxObject, place);
      box->fanCardGui->gameObject()->SetActive(false);
      engine::Image* highlight = Panel("Highlight", boxObject, place, {kBox, kBox}, {1, 0.82f, 0.3f, 0.35f});
      highlight->SetEnabled(false);  // lit while the box is pressed or a card hovers on it
      box->cardInBoxOverlay = highlight;
      box->multiplierLabel = Label("Multiplier", boxObject, place + engine::Vector3{0, -kBox / 2 - 20, 0}, "",
                                   {kBox + 10, 36}, 30, kGold);
      box->multiplierLabel->fontStyle = engine::FontStyles::Bold;
      // The same box is listed twice: here as a component for dragging, and in the row as an
      // object.
      boxes.push_back(box);
      row->letterBoxObjects.push_back(boxObject);
    }
    for (int d = 0; d < 5; ++d)
      row->directors.push_back(Rect("Director" + std::to_string(d), rowObject, {540, y, 0}, {10, 10}));
    rowObject->transform().SetLocalScale({0, 0, 1});
    game->gameRows.push_back(row);
  }

  // The header: the level's name across the top.
  engine::CanvasGroup* header = Bar("HeaderBar", canvas, {540, 1845, 0}, 150);
  game->headerBar = header;
  Panel("Panel", header->gameObject(), {540, 1845, 0}, {kScreenW, 150}, kPanel);
  game->headerText = Label("Header", header->gameObject(), {540, 1845, 0}, "", {1000, 110}, 68);
  game->headerText->fontStyle = engine::FontStyles::Bold;
  // Lies exactly over the normal header and starts hidden, so the two are meant to be shown in
  // turn.
  game->tutorialHeaderText =
      Label("TutorialHeader", header->gameObject(), {540, 1845, 0}, "", {1000, 110}, 68);
  game->tutorialHeaderText->fontStyle = engine::FontStyles::Bold;
  game->tutorialHeaderText->gameObject()->SetActive(false);

  // Under it the score on the left and the goals on the right.
  engine::CanvasGroup* scoreBar = Bar("ScoreBar", canvas, {540, 1650, 0}, 210);
  game->scoreBar = scoreBar;
  Panel("Panel", scoreBar->gameObject(), {540, 1650, 0}, {1040, 210}, kPanel);
  Label("ScoreCaption", scoreBar->gameObject(), {170, 1725, 0}, "SCORE", {260, 40}, 30, kMuted);
  score->scoreLabel = Label("Score", scoreBar->gameObject(), {170, 1665, 0}, "0", {260, 80}, 76, kGold);
  score->scoreLabel->fontStyle = engine::FontStyles::Bold;
  goals->scoreGoalBox = GoalBox("ScoreGoal", scoreBar->gameObject(), {175, 1585, 0}, {270, 52});
  engine::GameObject* goalGrid = Rect("Goals", scoreBar->gameObject(), {690, 1650, 0}, {700, 190});
  auto* grid = goalGrid->AddComponent<engine::GridLayoutGroup>();
  // Two columns of 350 fill the 700 width, and eight goals make four rows of 47, or 188 of the 190
  // height.
  grid->cellSize = {350, 47};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = engine::TextAnchor::MiddleLeft;
  // All eight start at the grid's centre and the grid moves them to their cells.
  for (int i = 0; i < 8; ++i)
    goals->goalBoxes.push_back(GoalBox("Goal" + std::to_string(i), goalGrid, {690, 1650, 0}, {340, 44}));

  // Only the empty bar is made here; it is transparent like the others until the intro.
  engine::CanvasGroup* powerups = Bar("PowerupBar", canvas, {540, 150, 0}, 160);
  game->powerupBar = powerups;
  engine::CanvasGroup* deckBar = Bar("DeckBar", canvas, {540, 270, 0}, 260);
  game->deckBar = deckBar;
  Panel("Panel", deckBar->gameObject(), {540, 270, 0}, {1040, 260}, kPanel);

  // The deck row: the stack and its count, the face-up card the player taps on a box or
  // drags, and SKIP. The floater rests 66 units above the deck object, on the face-up card.
  const engine::Vector3 faceUpAt{540, 270, 0};
  const engine::Vector3 stackAt{230, 270, 0};
  // The deck object lies 66 below the card, while its children are still given by canvas position,
  // so the card's picture stays at 540, 270.
  engine::GameObject* deckObject =
      Rect("Deck", deckBar->gameObject(), faceUpAt - engine::Vector3{0, 66, 0}, {140, 140});
  auto* deck = deckObject->AddComponent<GameDeck>();
  auto* skipHelper = deckObject->AddComponent<SkipHelper>();
  deck->skipHelper = skipHelper;
  deck->duplicateLetterCanvas = notices;
  // The flipper is the stack's top card: it lies under the stack picture.
  deck->flipperCardGui = Picture("FlipperCard", deckObject, stackAt);
  engine::Image* stack = Panel("CardStack", deckObject, stackAt, {146, 200}, {1, 1, 1, 1}, "3cardStack");
  deck->cardDeck = stack->gameObject();
  deck->deckSprite = "3cardStack";
  deck->cardCountLabel = Label("Count", deckObject, stackAt + engine::Vector3{-6, 6, 0}, "", {120, 80}, 60);
  deck->cardCountLabel->fontStyle = engine::FontStyles::Bold;
  deck->activeCardGui = Picture("ActiveCard", deckObject, faceUpAt);
  // The card's picture takes no pointer, so this invisible image is what lets the active card be
  // tapped and dragged.
  deck->activeCardGui->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  // Made after the active card, so the floater is drawn over it.
  deck->floaterCardGui = Picture("FloaterCard", deckObject, faceUpAt);
  auto* floaterGroup = deck->floaterCardGui->gameObject()->AddComponent<engine::CanvasGroup>();
  // The dragged card is under the pointer all the time; if it caught raycasts, the box beneath it
  // could not be hit.
  floaterGroup->blocksRaycasts = false;
  auto* drag = deck->activeCardGui->gameObject()->AddComponent<CardDrag>();
  deck->ResetFloaterCard();
  deck->restingPos = faceUpAt;
  // The deck and the drag get the same scale; change both together, or their distances no longer
  // agree.
  deck->distancePerWorldUnit = 100.f;
  drag->SetTargets(deck->activeCardGui, deck->floaterCardGui);
  drag->deck = deck;
  drag->distancePerWorldUnit = 100.f;
  // All 24 boxes are targets, including those a level leaves inactive, because the level's layout
  // is not known yet.
  for (LetterBox* box : boxes) drag->dropBoxes.emplace_back(box);
  skipHelper->floaterGui = deck->floaterCardGui;
  skipHelper->flipperGui = deck->flipperCardGui;
  // The skipped card's replacement position starts 200 below the face-up card, at 540, 70.
  skipHelper->targetStartPos = faceUpAt - engine::Vector3{0, 200, 0};
  auto* view = deckObject->AddComponent<DeckView>();
  view->deck = deck;
  view->drag = drag;
  view->stackImage = stack;
  view->floaterGroup = floaterGroup;
  engine::Button* skip = MakeButton("SkipButton", deckBar->gameObject(), {850, 270, 0}, "SKIP", nullptr,
                                    {250, 120}, kAction, kInk);
  auto* deckSkip = skip->gameObject()->AddComponent<DeckSkip>();
  // Shared by the skip and the play button; each listener copies the Ref and tests it before use.
  engine::Ref<GameManager> gm(game);
  deckSkip->skipCard = [gm] {
    if (GameManager* g = gm.get()) g->SkipCard();
  };
  engine::Ref<DeckSkip> skipRef(deckSkip);
  skip->onClick.AddPersistentListener([skipRef] {
    if (DeckSkip* s = skipRef.get()) s->ExecuteSkip();
  });
  game->gameDeck = deck;
  // Placed at the stack's centre but parented to the canvas, so it does not depend on the deck
  // bar.
  game->flyInStartPoint = Rect("FlyInStart", canvas, stackAt, {10, 10});

  // A refused card's notice, between the board and the deck row.
  engine::Image* notice = Panel("Notice", canvas, {540, 500, 0}, {1000, 110}, {0.05f, 0.08f, 0.14f, 0.95f});
  notices->duplicateLetterLabel = Label("Text", notice->gameObject(), {540, 500, 0}, "", {960, 104}, 34);
  notice->gameObject()->SetActive(false);

  // The source hangs under the managers, so it goes away with them when the scene is unloaded.
  engine::GameObject* audio = engine::CreateObject("TimelineAudio", &managers->transform());
  game->timelineAudio = audio->AddComponent<engine::AudioSource>();

  // Covers and dialogs, above the board.
  game->boardBlocker = FullScreen("BoardBlocker", canvas, {0, 0, 0, 0.3f});
  game->boardBlocker->SetActive(false);
  // Fully transparent, yet its image still takes the pointer: when active it blocks the board
  // without dimming it.
  game->tutorialBoardBlocker = FullScreen("TutorialBoardBlocker", canvas, {0, 0, 0, 0});
  game->tutorialBoardBlocker->SetActive(false);
  engine::GameObject* confetti = Rect("Confetti", canvas, {540, 1500, 0}, {10, 10});
  Rect("Burst", confetti, {540, 1500, 0}, {10, 10});
  confetti->SetActive(false);
  game->confetti = confetti;
  game->noGoalsLevelClearedDialog = ClearedDialog("NoGoalsLevelClearedDialog", canvas, game);
  game->goalsLevelClearedDialog = ClearedDialog("GoalsLevelClearedDialog", canvas, game);

  // The play dialog covers the screen as well; its button reloads the scene through the manager.
  engine::GameObject* play = FullScreen("PlayLevelDialog", canvas, {0, 0, 0, 0.75f});
  Panel("Panel", play, {540, 1010, 0}, {900, 620}, kDialog);
  game->playLevelDialogHeader = Label("Header", play, {540, 1180, 0}, "", {840, 140}, 76, kInk);
  game->playLevelDialogHeader->fontStyle = engine::FontStyles::Bold;
  engine::Text* playText = nullptr;
  engine::Button* playButton = MakeButton("PlayButton", play, {540, 860, 0}, "PLAY", &playText);
  game->playLevelButtonText = playText;
  playButton->onClick.AddPersistentListener([gm] {
    if (GameManager* g = gm.get()) g->ReloadScene();
  });
  play->SetActive(false);
  game->playLevelDialog = play;

  // Created after the dialogs, so the fade covers them too, and its group lets it be faded as a
  // whole.
  auto* fade = FullScreen("FadeScreen", canvas, kTable)->AddComponent<engine::CanvasGroup>();
  game->fadeScreen = fade;
  // Last of all, so that while active it catches taps on everything made here, including the
  // dialogs' buttons.
  game->clickBlocker = FullScreen("ClickBlocker", canvas, {0, 0, 0, 0});
  game->clickBlocker->SetActive(false);
  // The centres serve only during building; clearing them leaves no addresses of objects that will
  // be destroyed.
  g_centres.clear();
}

}  // namespace

// Must run before "Game" is loaded by name; Build is then called for the load.
void GameScene::Register() { engine::SceneManager::RegisterScene("Game", Build); }

// Call it before the scene is built: a scene already standing keeps the dictionary it was given,
// and a null one means later builds set none.
void GameScene::UseDictionary(std::shared_ptr<const Dictionary> dictionary) {
  g_dictionary = std::move(dictionary);
}

}  // namespace game
