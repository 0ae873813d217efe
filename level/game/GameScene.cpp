#include "level/game/GameScene.h"

#include <optional>
#include <string>
#include <vector>

#include "app/ads/AdManagerVorna.h"
#include "app/records/BackgroundImageData.h"
#include "app/records/ConfigJson.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "board/PopupCanvas.h"
#include "board/cards/CardDrag.h"
#include "board/cards/CardGui.h"
#include "board/cards/DeckSkip.h"
#include "board/cards/GameDeck.h"
#include "board/cards/SkipHelper.h"
#include "board/goals/GoalManager.h"
#include "board/goals/RowGoalDotsHolder.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/LetterBoxLockHelper.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/Dictionary.h"
#include "board/words/SharedWordLists.h"
#include "board/words/WordDefinition.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "level/dialogs/LevelComplete.h"
#include "level/dialogs/LevelDialogs.h"
#include "level/game/DailyPieces.h"
#include "level/game/GameManager.h"
#include "level/game/LevelEconomy.h"
#include "level/game/LevelServices.h"
#include "level/powerups/PowerupScene.h"
#include "level/presentation/BoardLook.h"
#include "level/presentation/CardFlip.h"
#include "level/presentation/DeckMotion.h"
#include "level/presentation/DeckView.h"
#include "level/presentation/DictionaryView.h"
#include "level/presentation/EventHelper.h"
#include "level/presentation/Fade.h"
#include "level/presentation/FoundWordsView.h"
#include "level/presentation/GameLocation.h"
#include "level/presentation/GoalBox.h"
#include "level/presentation/GoalLabel.h"
#include "level/presentation/MaxPopupMove.h"
#include "level/store/StoreScene.h"
#include "level/tutorial/BoostTutorialOverlays.h"
#include "level/tutorial/TutorialHostSetup.h"
#include "level/tutorial/TutorialStageBuilder.h"
#include "platform/assets/Assets.h"
#include "tween/typing/DialogueManager.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

std::shared_ptr<const Dictionary> g_dictionary;

constexpr float kScreenW = 1080.f;
constexpr float kBox = 130.f;
constexpr float kBoxGap = 14.f;
constexpr float kCard = 124.f;
constexpr int kMaxRowGoalDots = 6;  // the most words a shipped level asks of one row
constexpr float kFaceUpCard = 150.f;

// The scene's dead ends say so and offer the way on.
const char* const kEndOfLevels = "You've played every level! New destinations are on the way.";

// The level's location picture: the chapter of the current level in the location list
// (highest first), the daily challenge's own picture, or the list's last one.
std::string BackgroundFor(int level) {
  if (LevelServices::mode == GameModes::Daily) return "DailyBg";
  static const std::optional<BackgroundImageList> list = ReadConfigRecord<BackgroundImageList>(
      platform::Assets::LoadText("Locations").value_or(""), "the location list");
  if (!list || list->BackgroundList.empty()) return "Placeholder";
  for (const BackgroundImageData& location : list->BackgroundList) {
    if (level >= location.MinLevel) return location.BackgroundID;
  }
  return list->BackgroundList.back().BackgroundID;
}

// A card picture: the face (hidden with the card) with its letters, value, multiplier band,
// word-multiplier mark and lock badge. Nothing of it takes the pointer: the box or card under it does.
CardGui* Picture(const std::string& name, engine::GameObject* parent, Vector2 at, float size) {
  const float k = size / kCard;
  engine::GameObject* object = Kit::Rect(name, parent, at, {size, size * 1.1f});
  auto* gui = object->AddComponent<CardGui>();
  gui->x2MultiplierColor = UiStyle::kDoubleLetter;
  gui->x3MultiplierColor = UiStyle::kTripleLetter;
  engine::Image* face = Kit::Picture("Face", object, at, {size, size * 1.1f}, "card_face", UiStyle::kCream);
  face->preserveAspect = false;
  gui->cardObject = face->gameObject();
  gui->cardImage = face;
  engine::GameObject* card = face->gameObject();
  engine::Text* letters =
      Kit::Label("Letters", card, at + Vector2{0, 2 * k}, size - 16 * k, Role::CardLetter, "", UiStyle::kInk);
  Kit::SetTextSize(letters, UiStyle::Text(Role::CardLetter).size * k);
  gui->cardTextLabel = letters;
  // The points in the face's bottom-right corner, inside its frame (the picture's rim and shadow
  // take the outer tenth), big enough to read at a glance under the letters.
  engine::Text* value = Kit::Label("Value", card, at + Vector2{size * 0.2f, -size * 0.28f}, size * 0.38f,
                                   Role::Number, "", UiStyle::kInkSoft, TextAnchor::MiddleRight);
  Kit::SetTextSize(value, 34 * k);
  value->transform().SetSizeDelta({size * 0.38f, size * 0.44f});
  gui->cardValueLabel = value;
  // A flat band: the card's own code colours it by its multiplier.
  engine::Image* band =
      Kit::Picture("MultiplierBand", card, at + Vector2{0, size * 0.4f}, {size - 18 * k, 34 * k}, "");
  band->gameObject()->SetActive(false);
  gui->multiplierBorder = band;
  engine::Text* multiplier = Kit::Label("Multiplier", band->gameObject(), at + Vector2{0, size * 0.4f},
                                        size - 24 * k, Role::Caption, "", UiStyle::kWhite);
  multiplier->gameObject()->SetActive(false);
  gui->cardMultiplierLabel = multiplier;
  engine::Image* word = Kit::Picture("TripleWord", card, at + Vector2{-size * 0.32f, -size * 0.36f},
                                     {40 * k, 40 * k}, "word3x");
  word->gameObject()->SetActive(false);
  gui->tripleWord = word->gameObject();
  engine::Image* badge = Kit::Picture("LockBadge", card, at + Vector2{size * 0.36f, size * 0.4f},
                                      {54 * k, 54 * k}, "lock", UiStyle::kCoral);
  badge->gameObject()->SetActive(false);
  gui->cardLockValueLabel =
      Kit::Label("LockCount", badge->gameObject(), at + Vector2{size * 0.36f, size * 0.37f}, 48 * k,
                 Role::Caption, "", UiStyle::kWhite);
  card->SetActive(false);
  return gui;
}

engine::CanvasGroup* Bar(const std::string& name, engine::GameObject* parent, Vector2 at, float height) {
  auto* group = Kit::Rect(name, parent, at, {kScreenW, height})->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;  // transparent until the intro
  return group;
}

// One goal line of the cleared dialog: icon, a full bar and its count.
LevelComplete::GoalLine GoalLine(engine::GameObject* parent, int index, Vector2 at, float width) {
  engine::GameObject* line = Kit::Rect("GoalLine" + std::to_string(index), parent, at, {width, 84});
  LevelComplete::GoalLine parts;
  parts.icon = Kit::Picture("Icon", line, {at.x - width / 2 + 40, at.y}, {72, 72}, "");
  const float barLeft = at.x - width / 2 + 96, barWidth = width - 96 - 170;
  Kit::Panel("Track", line, {barLeft + barWidth / 2, at.y}, {barWidth, 40}, Kit::PanelKind::Track);
  parts.fill = Kit::Panel("Fill", line, {barLeft + barWidth / 2, at.y}, {barWidth, 40}, Kit::PanelKind::Fill);
  parts.text = Kit::Label("Count", line, {at.x + width / 2 - 80, at.y}, 160, Role::Number, "", UiStyle::kInk,
                          TextAnchor::MiddleRight);
  line->SetActive(false);
  return parts;
}

LevelComplete* ClearedDialog(const std::string& name, engine::GameObject* parent, GameManager* game,
                             int lines) {
  const float height = 900.f + 96.f * static_cast<float>(lines);
  const Vector2 centre{540, 1000};
  const float top = centre.y + height / 2;
  Kit::DialogParts parts = Kit::Dialog(name, parent, centre, {940, height}, "LEVEL CLEARED!");
  auto* complete = parts.root->AddComponent<LevelComplete>();
  engine::GameObject* body = parts.body;
  // Three stars over the score: the look of a won level.
  for (int i = 0; i < 3; ++i) {
    const float x = 540.f + 150.f * static_cast<float>(i - 1);
    Kit::Picture("Star" + std::to_string(i), body, {x, top - 190 + (i == 1 ? 24.f : 0.f)}, {130, 130}, "star",
                 UiStyle::kGold);
  }
  float y = top - 330;
  Kit::Label("ScoreCaption", body, {540, y}, 800, Role::Caption, "SCORE", UiStyle::kInkSoft);
  y -= 70;
  complete->scoreTextLevelComplete =
      Kit::Label("Score", body, {540, y}, 800, Role::BigNumber, "0", UiStyle::kInk);
  y -= 70;
  complete->requiredScoreText =
      Kit::Label("RequiredScore", body, {540, y}, 800, Role::Body, "", UiStyle::kInkSoft);
  y -= 64;
  complete->bestWordText = Kit::Label("BestWord", body, {540, y}, 820, Role::Body, "", UiStyle::kInk);
  y -= 40;
  // The goal lines the level has, centred in their space (hidden lines take none).
  const float linesH = 96.f * static_cast<float>(lines);
  engine::GameObject* list = Kit::Rect("GoalLines", body, {540, y - linesH / 2}, {780, linesH});
  auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = TextAnchor::MiddleCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = 12;
  for (int i = 0; i < lines; ++i) {
    y -= 96;
    complete->levelCompleteGoals.push_back(GoalLine(list, i, {540, y}, 780));
  }
  y -= 90;
  engine::Text* flavor =
      Kit::Label("Flavor", body, {540, y}, 820, Role::Body, "On to the next stop!", UiStyle::kInkSoft);
  complete->flavorText = flavor->gameObject();
  engine::Text* end = Kit::Label("EndOfLevels", body, {540, y - 20}, 820, Role::Body, kEndOfLevels,
                                 UiStyle::kInk, TextAnchor::MiddleCenter, 2);
  end->gameObject()->SetActive(false);
  complete->vornadText = end->gameObject();
  engine::Text* nextText = nullptr;
  engine::Button* next = Kit::MakeButton("NextButton", body, {540, centre.y - height / 2 + 110}, {440, 140},
                                         Kit::ButtonKind::Primary, "NEXT", &nextText);
  complete->nextLevelText = nextText;
  engine::Ref<GameManager> gm(game);
  engine::Ref<LevelComplete> self(complete);
  next->onClick.AddPersistentListener([gm, self] {
    GameManager* g = gm.get();
    LevelComplete* dialog = self.get();
    // After the last level there is no next one to open: the end of the journey shows instead.
    if (dialog && !dialog->HasNextLevel()) {
      dialog->CloseDialog(false);
      if (g && g->noLevelDialog) g->noLevelDialog->SetActive(true);
      return;
    }
    if (g) g->NextButtonClicked();
  });
  parts.root->SetActive(false);
  return complete;
}

// What the scene says when there is no level to play: the end of the shipped levels.
engine::GameObject* EndOfLevelsDialog(engine::GameObject* parent) {
  Kit::DialogParts parts = Kit::Dialog("EndOfLevelsDialog", parent, {540, 1000}, {920, 760}, "ALL DONE!");
  Kit::Picture("Logo", parts.body, {540, 1130}, {200, 200}, "star", UiStyle::kGold);
  Kit::Label("Message", parts.body, {540, 930}, 800, Role::Body, kEndOfLevels, UiStyle::kInk,
             TextAnchor::MiddleCenter, 2);
  const bool home = engine::SceneManager::HasScene("Home");
  engine::Button* again = Kit::MakeButton("PlayAgainButton", parts.body, {home ? 700.f : 540.f, 740},
                                          {380, 140}, Kit::ButtonKind::Primary, "PLAY AGAIN");
  if (home) {
    engine::Button* leave =
        Kit::MakeButton("HomeButton", parts.body, {330, 740}, {300, 140}, Kit::ButtonKind::Secondary, "HOME");
    leave->onClick.AddPersistentListener([] {
      if (GameManager* g = GameManager::instance.get()) g->LoadHomeScene(false);
    });
  }
  again->onClick.AddPersistentListener([] {
    // The last shipped level, played again; winning it comes back here.
    for (int level = LevelServices::CurrentLevel() - 1; level >= 1; --level) {
      if (!platform::Assets::Exists("level" + std::to_string(level))) continue;
      LevelServices::SetCurrentLevel(level);
      engine::SceneManager::LoadSceneAsync("Game");
      return;
    }
  });
  parts.root->SetActive(false);
  return parts.root;
}

void DictionaryOnBoard(engine::GameObject* canvas, engine::GameObject* managers, GameManager* game) {
  auto* words = managers->AddComponent<WordDefinition>();
  auto* view = managers->AddComponent<DictionaryView>();
  view->definition = words;
  engine::Ref<WordDefinition> ref(words);
  engine::GameObject* banner =
      Kit::Panel("DictionaryBanner", canvas, {540, 1455}, {760, 96}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("Caption", banner, {300, 1455}, 200, Role::Caption, "LAST WORD", UiStyle::kOnDarkSoft,
             TextAnchor::MiddleLeft);
  view->bannerText = Kit::Label("Word", banner, {560, 1455}, 300, Role::Number, "", UiStyle::kOnDark);
  engine::Button* open =
      Kit::IconButton("DictionaryButton", banner, {860, 1455}, 84, Kit::ButtonKind::Secondary, "info", "");
  open->onClick.AddPersistentListener([ref] {
    if (WordDefinition* w = ref.get()) w->OnDictionaryButtonClick();
  });
  open->gameObject()->SetActive(false);
  view->banner = banner;
  view->dictionaryButton = open->gameObject();
  banner->SetActive(false);

  Kit::DialogParts popup = Kit::Dialog("DefinitionPopup", canvas, {540, 1000}, {940, 1000}, "");
  view->popup = popup.root;
  view->popupWordText = popup.title;
  view->popupTopText = Kit::Label("Detail", popup.body, {540, 1270}, 820, Role::Body, "", UiStyle::kInkSoft,
                                  TextAnchor::MiddleCenter, 2);
  view->popupBottomText = Kit::Label("Senses", popup.body, {540, 1010}, 820, Role::Body, "", UiStyle::kInk,
                                     TextAnchor::UpperLeft, 6);
  engine::Text* unhelpful = nullptr;
  engine::Button* feedback = Kit::MakeButton("UnhelpfulButton", popup.body, {540, 700}, {820, 96},
                                             Kit::ButtonKind::Secondary, "", &unhelpful);
  Kit::SetTextSize(unhelpful, UiStyle::Text(Role::Caption).size);
  unhelpful->face = UiStyle::Text(Role::Caption).face;
  view->unhelpfulText = unhelpful;
  feedback->onClick.AddPersistentListener([ref] {
    if (WordDefinition* w = ref.get()) w->OnUnhelpfulDefClick();
  });
  engine::Button* gotIt =
      Kit::MakeButton("GotItButton", popup.body, {540, 580}, {400, 130}, Kit::ButtonKind::Primary, "GOT IT");
  gotIt->onClick.AddPersistentListener([ref] {
    if (WordDefinition* w = ref.get()) w->OnGotItButtonClick();
  });
  popup.root->SetActive(false);
  (void)game;
}

void Build(engine::Scene&) {
  AdManagerVorna::Create();
  LevelEconomy::Connect();
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Kit::FullScreen("Background", canvas, UiStyle::kNight, BackgroundFor(LevelServices::CurrentLevel()));

  engine::GameObject* managers = engine::CreateObject("GameManager", nullptr);
  managers->AddComponent<UndoManager>();
  auto* goals = managers->AddComponent<GoalManager>();
  auto* score = managers->AddComponent<ScoreManager>();
  auto* words = managers->AddComponent<WordManager>();
  auto* streak = managers->AddComponent<StreakHelper>();
  auto* notices = managers->AddComponent<PopupCanvas>();
  auto* definitions = managers->AddComponent<WordDefinitionHelper>();
  if (g_dictionary) definitions->UseDictionary(g_dictionary);
  words->wordDefinitionHelper = definitions;
  goals->streakHelper = streak;
  auto* game = managers->AddComponent<GameManager>();
  game->scoreManager = score;

  // The board: up to four rows of six boxes, the active ones centred both ways; each
  // row scaled to nothing until the intro. Built first so the flying cards pass over it.
  engine::GameObject* board = Kit::Rect("Board", canvas, {540, 990}, {kScreenW, 820});
  auto* column = board->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = TextAnchor::MiddleCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = 18;
  std::vector<LetterBox*> boxes;
  constexpr float kRowH = kBox + 52;  // the box and its multiplier tag under it
  for (int r = 0; r < 4; ++r) {
    const float y = 990.f;
    engine::GameObject* rowObject = Kit::Rect("Row" + std::to_string(r), board, {540, y}, {kScreenW, kRowH});
    auto* row = rowObject->AddComponent<GameRow>();
    row->rowNum = r;
    const float boxY = y + 20;
    engine::GameObject* line = Kit::Rect("Boxes", rowObject, {540, boxY}, {6 * kBox + 5 * kBoxGap, kBox});
    auto* across = line->AddComponent<engine::HorizontalLayoutGroup>();
    across->childAlignment = TextAnchor::MiddleCenter;
    across->childControlWidth = across->childControlHeight = false;
    across->childForceExpandWidth = across->childForceExpandHeight = false;
    across->spacing = kBoxGap;
    // The row's goal at its right end: one dot per word, lit as the row's words score; the
    // row's own count box stays hidden, a row goal draws by its dots.
    engine::GameObject* rowGoalArea = Kit::Rect("RowGoal", rowObject, {1024, boxY}, {100, kRowH});
    engine::GameObject* count =
        Kit::Panel("Box", rowGoalArea, {1024, boxY}, {100, 64}, Kit::PanelKind::Dark)->gameObject();
    auto* rowGoal = count->AddComponent<GoalLabel>();
    rowGoal->label = Kit::Label("Text", count, {1024, boxY}, 92, Role::Number, "", UiStyle::kGold);
    count->SetActive(false);
    goals->rowGoalBoxes[static_cast<std::size_t>(r)] = rowGoal;
    goals->rowGoalDots[static_cast<std::size_t>(r)] =
        BoardLook::MakeRowGoalDots(rowGoalArea, {1024, boxY}, kMaxRowGoalDots);
    rowGoalArea->SetActive(false);  // shown by a level with words-per-row goals
    for (int i = 0; i < 6; ++i) {
      const Vector2 place{540.f + (kBox + kBoxGap) * (static_cast<float>(i) - 2.5f), boxY};
      engine::GameObject* boxObject = Kit::Rect("Box" + std::to_string(i), line, place, {kBox, kBox});
      auto* slot = boxObject->AddComponent<engine::Image>();
      slot->SetColor({1, 1, 1, 0.85f});
      slot->SetSprite(engine::Sprite::Load("box_empty"));
      if (!slot->sprite()) slot->SetColor({0.93f, 0.95f, 1.f, 0.55f});
      boxObject->AddComponent<LetterBoxLockHelper>();
      auto* box = boxObject->AddComponent<LetterBox>();
      box->cardGui = Picture("Card", boxObject, place, kCard);
      box->fanCardGui = Picture("FlyingCard", boxObject, place, kCard);
      box->fanCardGui->gameObject()->SetActive(false);
      engine::Image* highlight = Kit::Picture("Highlight", boxObject, place, {kBox + 16, kBox + 16},
                                              "box_lit", {1, 0.9f, 0.45f, 0.9f});
      highlight->preserveAspect = false;
      if (!highlight->sprite()) highlight->SetColor({1, 0.82f, 0.3f, 0.35f});
      highlight->SetEnabled(false);  // lit while the box is pressed or a card hovers on it
      box->cardInBoxOverlay = highlight;
      box->multiplierLabel = Kit::Label("Multiplier", boxObject, place + Vector2{0, -kBox / 2 - 22},
                                        kBox + 10, Role::Caption, "", UiStyle::kGold);
      BoardLook::MakeCardPopEffects(box, place);
      boxes.push_back(box);
      row->letterBoxObjects.push_back(boxObject);
    }
    for (int d = 0; d < 5; ++d)
      row->directors.push_back(Kit::Rect("Director" + std::to_string(d), rowObject, {540, y}, {10, 10}));
    rowObject->transform().SetLocalScale({0, 0, 1});
    game->gameRows.push_back(row);
  }

  // The header: the level's name across the top.
  engine::CanvasGroup* header = Bar("HeaderBar", canvas, {540, 1850}, 140);
  game->headerBar = header;
  game->headerText = Kit::HeaderBar("Strip", header->gameObject(), {540, 1850}, {kScreenW, 140}, "");
  game->tutorialHeaderText = Kit::Label("TutorialHeader", header->gameObject(), {540, 1850}, 1000,
                                        Role::Heading, "", UiStyle::kOnDark);
  game->tutorialHeaderText->gameObject()->SetActive(false);
  // The boosts taken into this level, at the header's right: lit while on, dim while not.
  const struct {
    const char* name;
    const char* icon;
    engine::Ref<engine::Toggle>* field;
  } boostToggles[] = {{"ScoreBonusToggle", "score", &game->scoreBonusToggle},
                      {"WordTipsToggle", "helpingHand", &game->wordTipsToggle},
                      {"ShieldToggle", "shield", &game->shieldToggle}};
  float boostX = 812;
  for (const auto& boost : boostToggles) {
    engine::Image* dim = Kit::Picture(boost.name, header->gameObject(), {boostX, 1850}, {86, 86}, boost.icon,
                                      {1, 1, 1, 0.28f});
    engine::Image* lit = Kit::Picture("On", dim->gameObject(), {boostX, 1850}, {86, 86}, boost.icon);
    auto* toggle = dim->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = dim;
    toggle->graphic = lit;
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
    *boost.field = toggle;
    boostX += 94;
  }

  // Under it the score on the left and the goals on the right, on one light panel.
  engine::CanvasGroup* scoreBar = Bar("ScoreBar", canvas, {540, 1645}, 270);
  game->scoreBar = scoreBar;
  engine::GameObject* hud = scoreBar->gameObject();
  Kit::Panel("Panel", hud, {540, 1645}, {1040, 262}, Kit::PanelKind::Panel);
  Kit::Label("ScoreCaption", hud, {190, 1735}, 280, Role::Caption, "SCORE", UiStyle::kInkSoft);
  score->scoreLabel = Kit::Label("Score", hud, {190, 1670}, 280, Role::BigNumber, "0", UiStyle::kInk);
  goals->scoreGoalBox = BoardLook::MakeGoalBox("ScoreGoal", hud, {190, 1572}, {290, 100});
  engine::GameObject* goalGrid = Kit::Rect("Goals", hud, {705, 1645}, {680, 230});
  goals->goalPanel = goalGrid;  // the daily challenge, played for score, hides it
  auto* grid = goalGrid->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {334, 106};
  grid->spacing = {12, 12};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = TextAnchor::MiddleCenter;
  for (int i = 0; i < 8; ++i)
    goals->goalBoxes.push_back(
        BoardLook::MakeGoalBox("Goal" + std::to_string(i), goalGrid, {705, 1645}, {334, 106}));
  game->dailyChallengeBox = BoardLook::MakeKeyTracker(hud, {705, 1645});

  // The power-ups, each paid through the economy: a free mission use, an owned one, or coins.
  engine::CanvasGroup* powerups = Bar("PowerupBar", canvas, {540, 78}, 140);
  game->powerupBar = powerups;
  const Kit::CounterParts coins =
      Kit::Counter("CoinCount", powerups->gameObject(), {135, 78}, {210, 84}, "coin", "");
  const struct {
    const char* name;
    const char* icon;
    const char* caption;
  } items[] = {{"UndoButton", "undo", "UNDO"},
               {"WildCardButton", "cardSwap", "WILD"},
               {"HammerButton", "hammer", "HAMMER"},
               {"FanButton", "smash", "FAN"}};
  for (int i = 0; i < 4; ++i) {
    Kit::IconButton(items[i].name, powerups->gameObject(), {315.f + 150.f * static_cast<float>(i), 78}, 128,
                    Kit::ButtonKind::Secondary, items[i].icon, items[i].caption);
  }
  (void)coins;

  // Under the deck row's cards, which fly across it.
  FoundWordsView::Build(canvas, words);

  // The deck row: the stack with its count on it, the face-up card the player taps on a
  // box or drags, and SKIP. The floater rests 66 units above the deck object, on the face-up card.
  engine::CanvasGroup* deckBar = Bar("DeckBar", canvas, {540, 300}, 300);
  game->deckBar = deckBar;
  Kit::Panel("Panel", deckBar->gameObject(), {540, 300}, {1040, 280}, Kit::PanelKind::Dark);
  const Vector2 faceUpAt{540, 300};
  const Vector2 stackAt{200, 300};
  engine::GameObject* deckObject =
      Kit::Rect("Deck", deckBar->gameObject(), faceUpAt - Vector2{0, 66}, {140, 140});
  auto* deck = deckObject->AddComponent<GameDeck>();
  auto* skipHelper = deckObject->AddComponent<SkipHelper>();
  deck->skipHelper = skipHelper;
  deck->duplicateLetterCanvas = notices;
  // The flipper is the stack's top card: it lies under the stack picture.
  deck->flipperCardGui = Picture("FlipperCard", deckObject, stackAt, kCard);
  engine::Image* stack = Kit::Picture("CardStack", deckObject, stackAt, {170, 220}, "3cardStack");
  deck->cardDeck = stack->gameObject();
  deck->deckSprite = "3cardStack";
  engine::GameObject* countPill =
      Kit::Panel("CountPill", deckObject, stackAt + Vector2{0, -70}, {120, 72}, Kit::PanelKind::Pill)
          ->gameObject();
  deck->cardCountLabel =
      Kit::Label("Count", countPill, stackAt + Vector2{0, -70}, 104, Role::Number, "", UiStyle::kOnDark);
  deck->activeCardGui = Picture("ActiveCard", deckObject, faceUpAt, kFaceUpCard);
  deck->activeCardGui->gameObject()->AddComponent<engine::Image>()->SetColor(UiStyle::kClear);
  deck->floaterCardGui = Picture("FloaterCard", deckObject, faceUpAt, kCard);
  auto* floaterGroup = deck->floaterCardGui->gameObject()->AddComponent<engine::CanvasGroup>();
  floaterGroup->blocksRaycasts = false;
  auto* drag = deck->activeCardGui->gameObject()->AddComponent<CardDrag>();
  deck->ResetFloaterCard();
  deck->restingPos = engine::Vector3(faceUpAt);
  deck->distancePerWorldUnit = 100.f;
  drag->SetTargets(deck->activeCardGui, deck->floaterCardGui);
  drag->deck = deck;
  drag->distancePerWorldUnit = 100.f;
  for (LetterBox* box : boxes) drag->dropBoxes.emplace_back(box);
  skipHelper->floaterGui = deck->floaterCardGui;
  skipHelper->flipperGui = deck->flipperCardGui;
  skipHelper->targetStartPos = engine::Vector3(faceUpAt - Vector2{0, 200});
  auto* view = deckObject->AddComponent<DeckView>();
  view->deck = deck;
  view->drag = drag;
  view->stackImage = stack;
  view->floaterGroup = floaterGroup;
  engine::Button* skip = Kit::IconButton("SkipButton", deckBar->gameObject(), {880, 300}, 180,
                                         Kit::ButtonKind::Secondary, "skip", "SKIP");
  auto* deckSkip = skip->gameObject()->AddComponent<DeckSkip>();
  engine::Ref<GameManager> gm(game);
  deckSkip->skipCard = [gm] {
    if (GameManager* g = gm.get()) g->SkipCard();
  };
  engine::Ref<DeckSkip> skipRef(deckSkip);
  skip->onClick.AddPersistentListener([skipRef] {
    if (DeckSkip* s = skipRef.get()) s->ExecuteSkip();
  });
  game->gameDeck = deck;
  game->flyInStartPoint = Kit::Rect("FlyInStart", canvas, stackAt, {10, 10});

  // A refused card's notice, between the board and the deck row.
  engine::Image* notice = Kit::Panel("Notice", canvas, {540, 510}, {1000, 110}, Kit::PanelKind::Dark);
  notices->duplicateLetterLabel =
      Kit::Label("Text", notice->gameObject(), {540, 510}, 960, Role::Body, "", UiStyle::kOnDark);
  notice->gameObject()->SetActive(false);

  engine::GameObject* audio = engine::CreateObject("TimelineAudio", &managers->transform());
  game->timelineAudio = audio->AddComponent<engine::AudioSource>();

  // A word's points, its stars and the high-score word, over the board; then the Zodezaz lock's show.
  BoardLook::MakeScorePopups(canvas, managers, score);
  BoardLook::MakeZodezazSequence(canvas, game);

  DictionaryOnBoard(canvas, managers, game);

  PowerupScene::Parts powerupParts;
  powerupParts.canvas = canvas;
  powerupParts.board = board;
  powerupParts.powerupBar = powerups->gameObject();
  powerupParts.faceUpCard = deck->activeCardGui->gameObject();
  powerupParts.deck = deck;
  powerupParts.boxes = boxes;
  powerupParts.cardPicture = Picture;
  PowerupScene::Build(powerupParts, game);
  // The Revaved's word tips belong to the level: they leave with the win.
  if (engine::CanvasGroup* tips = game->wordTipDiag.get()) tips->gameObject()->AddComponent<MaxPopupMove>();
  // What a tutorial step calls to play the wild card for the player.
  game->gameObject()->AddComponent<EventHelper>();
  DeckMotion::Build(deck, game->cardFlip.get(), view);
  game->deckShuffle = DeckMotion::BuildShuffle(deck);
  // Over the HUD and the board: a goal's description hangs over both.
  BoardLook::MakeGoalDescription(canvas, goals);

  // Covers and dialogs, above the board.
  game->boardBlocker = Kit::FullScreen("BoardBlocker", canvas, {0, 0, 0, 0.3f})->gameObject();
  game->boardBlocker->SetActive(false);
  game->tutorialBoardBlocker = Kit::FullScreen("TutorialBoardBlocker", canvas, UiStyle::kClear)->gameObject();
  game->tutorialBoardBlocker->SetActive(false);
  game->noGoalsLevelClearedDialog = ClearedDialog("NoGoalsLevelClearedDialog", canvas, game, 0);
  game->goalsLevelClearedDialog = ClearedDialog("GoalsLevelClearedDialog", canvas, game, 4);
  // The win's party, over the cleared dialog: a pop of sparkles (its first child, which the
  // win hides when the dialog opens) and confetti thrown up from mid-screen that rains on.
  engine::GameObject* confetti = Kit::Rect("Confetti", canvas, {540, 960}, {10, 10});
  Kit::Burst("Pop", confetti, {540, 1000}, Kit::BurstKind::Sparkle)->main.playOnAwake = true;
  Kit::Burst("Rain", confetti, {540, 700}, Kit::BurstKind::Confetti)->main.playOnAwake = true;
  // The cheer typed in over the party until the dialog comes.
  engine::Text* cheer = Kit::Label("Cheer", confetti, {540, 1240}, 960, Role::BigNumber, "", UiStyle::kGold);
  auto* typing = confetti->AddComponent<DialogueManager>();
  typing->textBox = cheer;
  typing->text = "<anim:wave>Brilliant!</anim>";
  game->textAnimController = typing;
  confetti->SetActive(false);
  game->confetti = confetti;

  LevelDialogs::Build(canvas, game);
  // Over the dialogs: the location's postcard and the airplane to it.
  GameLocation::Build(canvas, game);

  auto* fade = Kit::FullScreen("FadeScreen", canvas, UiStyle::kNight)
                   ->gameObject()
                   ->AddComponent<engine::CanvasGroup>();
  fade->gameObject()->AddComponent<Fade>();
  game->fadeScreen = fade;
  // Over the fade screen: it shows when no level could start.
  game->noLevelDialog = EndOfLevelsDialog(canvas);
  game->clickBlocker = Kit::FullScreen("ClickBlocker", canvas, UiStyle::kClear)->gameObject();
  game->clickBlocker->SetActive(false);
  // Over the click blocker: the tip turns it off to be read.
  game->zodezazTip = BoardLook::MakeZodezazTip(canvas);
  if (LevelServices::mode == GameModes::Daily) {
    if (IDailyPieces* daily = DailyPieces::Current()) daily->BuildDailyEnd(canvas, game);
  }
  TutorialHostSetup::AddToScene(canvas, managers);
}

}  // namespace

void GameScene::Register() {
  engine::SceneManager::RegisterScene("Game", Build);
  // The word lists are read on a worker from now on, so loading the scene does not wait for them.
  if (!g_dictionary) SharedWordLists::Preload();
  TutorialStageBuilder::Register();
  BoostTutorialOverlays::Register();
  StoreScene::Register();
}

void GameScene::UseDictionary(std::shared_ptr<const Dictionary> dictionary) {
  g_dictionary = std::move(dictionary);
}

}  // namespace game
