#include "level/GameScene.h"

#include <string>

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
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/GoalLabel.h"
#include "level/LevelComplete.h"

namespace game {

namespace {

std::shared_ptr<const Dictionary> g_dictionary;

constexpr float kScreenW = 1080.f;
constexpr float kScreenH = 1920.f;

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector3 position, engine::Vector2 size) {
    engine::GameObject* object = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
    engine::Transform& t = object->transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(size);
    t.SetPosition(position);
    return object;
}

engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent, engine::Color color) {
    engine::GameObject* object = Rect(name, parent, {kScreenW / 2, kScreenH / 2, 0}, {kScreenW, kScreenH});
    object->AddComponent<engine::Image>()->SetColor(color);
    return object;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector3 position, const std::string& text = "") {
    engine::Text* label = Rect(name, parent, position, {600, 80})->AddComponent<engine::Text>();
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector3 position, const std::string& text,
                           engine::Text** label = nullptr) {
    engine::GameObject* object = Rect(name, parent, position, {320, 120});
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    engine::Text* caption = Label("Text", object, position, text);
    if (label) *label = caption;
    return button;
}

CardGui* Picture(const std::string& name, engine::GameObject* parent, engine::Vector3 position) {
    engine::GameObject* object = Rect(name, parent, position, {120, 120});
    auto* gui = object->AddComponent<CardGui>();
    gui->cardTextLabel = Label("Letters", object, position);
    return gui;
}

engine::CanvasGroup* Bar(const std::string& name, engine::GameObject* parent, engine::Vector3 position) {
    auto* group = Rect(name, parent, position, {kScreenW, 160})->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.f;  // transparent until the intro
    return group;
}

LevelComplete* ClearedDialog(const std::string& name, engine::GameObject* parent, GameManager* game) {
    engine::GameObject* dialog = FullScreen(name, parent, {0, 0, 0, 0.75f});
    auto* complete = dialog->AddComponent<LevelComplete>();
    Label("Title", dialog, {540, 1300, 0}, "LEVEL CLEARED!");
    complete->summaryText = Label("Summary", dialog, {540, 1100, 0});
    engine::Text* nextText = nullptr;
    engine::Button* next = MakeButton("NextButton", dialog, {540, 700, 0}, "NEXT", &nextText);
    complete->nextButtonText = nextText;
    engine::Ref<GameManager> gm(game);
    next->onClick.AddPersistentListener([gm] {
        if (GameManager* g = gm.get()) g->NextButtonClicked();
    });
    dialog->SetActive(false);
    return complete;
}

void Build(engine::Scene&) {
    engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    FullScreen("Background", canvas, {0.55f, 0.78f, 0.9f, 1})->GetComponent<engine::Image>()->raycastTarget = false;

    engine::GameObject* managers = engine::CreateObject("GameManager", nullptr);
    auto* undo = managers->AddComponent<UndoManager>();
    (void)undo;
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

    // The HUD bars.
    engine::CanvasGroup* header = Bar("HeaderBar", canvas, {540, 1840, 0});
    game->headerBar = header;
    game->headerText = Label("Header", header->gameObject(), {540, 1840, 0});
    game->tutorialHeaderText = Label("TutorialHeader", header->gameObject(), {540, 1840, 0});
    game->tutorialHeaderText->gameObject()->SetActive(false);
    engine::CanvasGroup* scoreBar = Bar("ScoreBar", canvas, {540, 1700, 0});
    game->scoreBar = scoreBar;
    score->scoreLabel = Label("Score", scoreBar->gameObject(), {140, 1700, 0}, "0");
    engine::GameObject* scoreGoal = Rect("ScoreGoal", scoreBar->gameObject(), {140, 1650, 0}, {200, 50});
    auto* scoreGoalLabel = scoreGoal->AddComponent<GoalLabel>();
    scoreGoalLabel->label = scoreGoal->AddComponent<engine::Text>();
    scoreGoalLabel->label->raycastTarget = false;
    goals->scoreGoalBox = scoreGoalLabel;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* box = Rect("Goal" + std::to_string(i), scoreBar->gameObject(), {300.f + 100.f * static_cast<float>(i % 4), 1730.f - 60.f * static_cast<float>(i / 4), 0}, {100, 50});
        auto* label = box->AddComponent<GoalLabel>();
        label->label = box->AddComponent<engine::Text>();
        label->label->raycastTarget = false;
        goals->goalBoxes.push_back(label);
    }
    engine::CanvasGroup* powerups = Bar("PowerupBar", canvas, {540, 200, 0});
    game->powerupBar = powerups;
    engine::CanvasGroup* deckBar = Bar("DeckBar", canvas, {540, 500, 0});
    game->deckBar = deckBar;

    // The rows: four of six boxes, top row first, scaled to nothing until the intro.
    std::vector<LetterBox*> boxes;
    for (int r = 0; r < 4; ++r) {
        const float y = 1450.f - 170.f * static_cast<float>(r);
        engine::GameObject* rowObject = Rect("Row" + std::to_string(r), canvas, {540, y, 0}, {kScreenW, 150});
        auto* row = rowObject->AddComponent<GameRow>();
        row->rowNum = r;
        engine::GameObject* dots = Rect("RowGoal", rowObject, {1010, y, 0}, {60, 60});
        auto* rowGoal = dots->AddComponent<GoalLabel>();
        rowGoal->label = dots->AddComponent<engine::Text>();
        rowGoal->label->raycastTarget = false;
        goals->rowGoalBoxes[static_cast<std::size_t>(r)] = rowGoal;
        goals->rowGoalDots[static_cast<std::size_t>(r)] = rowGoal;
        for (int i = 0; i < 6; ++i) {
            const engine::Vector3 place{140.f + 150.f * static_cast<float>(i), y, 0};
            engine::GameObject* boxObject = Rect("Box" + std::to_string(i), rowObject, place, {130, 130});
            boxObject->AddComponent<engine::Image>();
            boxObject->AddComponent<LetterBoxLockHelper>();
            auto* box = boxObject->AddComponent<LetterBox>();
            box->cardGui = Picture("Card", boxObject, place);
            box->fanCardGui = Picture("FlyingCard", boxObject, place);
            box->fanCardGui->gameObject()->SetActive(false);
            box->multiplierLabel = Label("Multiplier", boxObject, place + engine::Vector3{0, -50, 0});
            boxes.push_back(box);
            row->letterBoxObjects.push_back(boxObject);
        }
        for (int d = 0; d < 5; ++d) row->directors.push_back(Rect("Director" + std::to_string(d), rowObject, {540, y, 0}, {10, 10}));
        rowObject->transform().SetLocalScale({0, 0, 1});
        game->gameRows.push_back(row);
    }

    // The deck: the face-up card the player taps on a box or drags, its floater and flipper.
    engine::GameObject* deckObject = Rect("Deck", deckBar->gameObject(), {540, 434, 0}, {140, 140});
    auto* deck = deckObject->AddComponent<GameDeck>();
    auto* skipHelper = deckObject->AddComponent<SkipHelper>();
    deck->skipHelper = skipHelper;
    deck->duplicateLetterCanvas = notices;
    deck->cardCountLabel = Label("Count", deckObject, {380, 500, 0});
    deck->floaterCardGui = Picture("FloaterCard", deckObject, {540, 500, 0});
    deck->flipperCardGui = Picture("FlipperCard", deckObject, {700, 500, 0});
    deck->activeCardGui = Picture("ActiveCard", deckObject, {540, 500, 0});
    deck->activeCardGui->gameObject()->AddComponent<engine::Image>();
    auto* drag = deck->activeCardGui->gameObject()->AddComponent<CardDrag>();
    deck->ResetFloaterCard();
    deck->restingPos = {540, 440, 0};
    deck->distancePerWorldUnit = 100.f;
    drag->SetTargets(deck->activeCardGui, deck->floaterCardGui);
    drag->deck = deck;
    drag->distancePerWorldUnit = 100.f;
    for (LetterBox* box : boxes) drag->dropBoxes.emplace_back(box);
    skipHelper->floaterGui = deck->floaterCardGui;
    skipHelper->flipperGui = deck->flipperCardGui;
    skipHelper->targetStartPos = {540, 300, 0};
    engine::Button* skip = MakeButton("SkipButton", deckBar->gameObject(), {880, 500, 0}, "SKIP");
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
    game->flyInStartPoint = Rect("FlyInStart", canvas, {540, 300, 0}, {10, 10});

    engine::GameObject* audio = engine::CreateObject("TimelineAudio", &managers->transform());
    game->timelineAudio = audio->AddComponent<engine::AudioSource>();

    // Covers and dialogs, above the board.
    game->boardBlocker = FullScreen("BoardBlocker", canvas, {0, 0, 0, 0.3f});
    game->boardBlocker->SetActive(false);
    game->tutorialBoardBlocker = FullScreen("TutorialBoardBlocker", canvas, {0, 0, 0, 0});
    game->tutorialBoardBlocker->SetActive(false);
    engine::GameObject* confetti = Rect("Confetti", canvas, {540, 1500, 0}, {10, 10});
    Rect("Burst", confetti, {540, 1500, 0}, {10, 10});
    confetti->SetActive(false);
    game->confetti = confetti;
    game->noGoalsLevelClearedDialog = ClearedDialog("NoGoalsLevelClearedDialog", canvas, game);
    game->goalsLevelClearedDialog = ClearedDialog("GoalsLevelClearedDialog", canvas, game);

    engine::GameObject* play = FullScreen("PlayLevelDialog", canvas, {0, 0, 0, 0.75f});
    game->playLevelDialogHeader = Label("Header", play, {540, 1300, 0});
    engine::Text* playText = nullptr;
    engine::Button* playButton = MakeButton("PlayButton", play, {540, 800, 0}, "PLAY", &playText);
    game->playLevelButtonText = playText;
    playButton->onClick.AddPersistentListener([gm] {
        if (GameManager* g = gm.get()) g->ReloadScene();
    });
    play->SetActive(false);
    game->playLevelDialog = play;

    auto* fade = FullScreen("FadeScreen", canvas, {0.55f, 0.78f, 0.9f, 1})->AddComponent<engine::CanvasGroup>();
    game->fadeScreen = fade;
    game->clickBlocker = FullScreen("ClickBlocker", canvas, {0, 0, 0, 0});
    game->clickBlocker->SetActive(false);
}

} // namespace

void GameScene::Register() { engine::SceneManager::RegisterScene("Game", Build); }

void GameScene::UseDictionary(std::shared_ptr<const Dictionary> dictionary) { g_dictionary = std::move(dictionary); }

} // namespace game
