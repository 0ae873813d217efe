/*
 * Runs one level of the game scene, from loading its data to leaving for another scene. Level data
 * is checked against the board, then ValidLevelLoaded prepares deck, goals, rows and boosts before
 * the board fades in. Turns loop through GetNextCard, FlipNewCard and CheckForNextCard until the
 * goals are complete or the deck runs out. Wins, losses and quits then go through the reporting
 * methods, where levelEnded_ holds the level to one report. The level and its records are static
 * and the records are dropped at the end, so late code tests them for null.
 */
#include "level/game/GameManager.h"

#include "level/powerups/AnimatedFTB.h"
#include "level/powerups/HelpingHandBoost.h"
#include "level/presentation/CardFlip.h"

#include <algorithm>
#include <limits>

#include "app/economy/GameValues.h"
#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AudioManager.h"
#include "app/services/GameEvents.h"
#include "app/store/StoreHelper.h"
#include "board/BoardLog.h"
#include "board/cards/GameDeck.h"
#include "board/cards/RulesRandom.h"
#include "board/goals/GoalManager.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Selectable.h"
#include "level/dialogs/DialogBox.h"
#include "level/dialogs/LevelComplete.h"
#include "level/dialogs/OutOfCardsDialogV2.h"
#include "level/dialogs/PlayLevel.h"
#include "level/dialogs/QuitLevelDialog.h"
#include "level/game/ContinueTable.h"
#include "level/game/DailyPieces.h"
#include "level/game/LevelCheck.h"
#include "level/game/LevelEndReport.h"
#include "level/game/LevelHandler.h"
#include "level/game/LevelServices.h"
#include "level/game/ObjectToggleHelper.h"
#include "level/presentation/Fade.h"
#include "level/presentation/LevelTransition.h"
#include "level/presentation/LocationChanger.h"
#include "level/presentation/SceneTransitionHelper.h"
#include "level/store/SuitcaseRewardSource.h"
#include "level/tutorial/TutorialManager.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"
#include "tween/flyby/AirplaneFlyby.h"
#include "tween/typing/DialogueManager.h"

namespace game {

namespace {

// The board size handed to CheckLevelFits. The set-up loops still bound themselves by the rows the
// scene really has.
constexpr int kBoardRows = 4;
constexpr int kBoxesPerRow = 6;

// Indexed by month minus one, for the daily header.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// "yyyyMMdd" as month and day, or none when it is no date.
std::optional<std::pair<int, int>> ReadDailyDate(const std::string& date) {
  const auto day = engine::DateTime::ParseYyyyMMdd(date);
  if (!day) return std::nullopt;
  return std::make_pair(day->Month(), day->Day());
}

}  // namespace

engine::Ref<GameManager> GameManager::instance;
// Statics outlive the scene's object: Awake replaces the two record objects, a load replaces the
// level, and the reset at the end of the file clears them all.
std::optional<Level> GameManager::currentLevelData;
bool GameManager::isDraggingCard = false;
engine::UIEvent<> GameManager::roundComplete;
std::unique_ptr<LevelCompleteData> GameManager::levelAnalyticData;
std::unique_ptr<LevelResults> GameManager::levelResults;
bool GameManager::testLevelPromptShown = false;

// ---- Scene set-up and level loading ----

void GameManager::Awake() {
  // The instance is published before anything else here, and the two records are created in Awake
  // because the loading started from Start writes into them.
  instance = engine::Ref<GameManager>(this);
  BoardServices::SetGame(this);
  // The airplane's end finds this scene's postcard.
  TweenServices::SetGameFacts(this);
  // Marks a normal level as entered, with a heart at stake. The settled ends delete the key (heart
  // taken, load failed, home loaded), so the same level is not charged twice.
  if (Mode() == GameModes::Normal) platform::Prefs::SetInt("InGameScene", 1);
  SetTimelineAudio();
  levelAnalyticData = std::make_unique<LevelCompleteData>();
  levelResults = std::make_unique<LevelResults>();
  // The tap helpers survive only when debugMode is set to something other than 0. The list is
  // cleared as well, so it keeps no references to destroyed objects.
  if (platform::Prefs::GetInt("debugMode", 0) == 0) {
    for (engine::Ref<engine::GameObject>& tap : tapScripts) {
      if (engine::GameObject* object = tap.get()) engine::Destroy(object);
    }
    tapScripts.clear();
  }
  // Level 23 starts with shieldBoostViewed at 0 and AddPointsRemainingCards sets it to 1 on a win,
  // so leaving the level unwon leaves it at 0.
  if (PlayerCurrentLevel() == 23) ShieldBoostRedeemed();
  engine::Ref<GameManager> self(this);
  StoreHelper::SetLoadStoreCallback(
      [self] {
        if (GameManager* game = self.get()) game->LoadStore();
      },
      gameObject());
}

void GameManager::Start() { SetupLevelData(); }

void GameManager::Update() {
  // Paused time is left out, so the duration that LogLevelEnd reports is playing time.
  if (!engine::Application::isPaused) levelTime += engine::Time::deltaTime;
}

void GameManager::OnDestroy() {
  // Cleared only while it still points here: the next scene's manager may already have run Awake,
  // and an unconditional reset would drop that one.
  if (instance.get() == this) instance.reset();
  if (&BoardServices::Game() == this) BoardServices::SetGame(nullptr);
  isDraggingCard = false;
}

void GameManager::SetupLevelData() {
  // The score buckets are parsed before the level loads, so they are in place before the first
  // word can be scored.
  if (ScoreManager* score = scoreManager.get()) {
    score->wordScoreBuckets =
        WordScoreBucket::ParseSorted(AppAnalytics::GetFirebaseRCStrValue("word_score_buckets"));
  }
  ResetBoostCoins();
  LoadLevelData();
}

// Chooses between two sources. Text in downloadedLevelData is parsed at once and played as a daily
// or test level; without it, a coroutine loads the asset of the player's current level. Both paths
// end in ValidLevelLoaded or FailLevelLoad.
void GameManager::LoadLevelData() {
  if (LevelServices::downloadedLevelData.empty()) {
    StartCoroutine(LoadLevelAsset());
    return;
  }
  std::string unreadable;
  std::optional<Level> level = Level::FromJson(LevelServices::downloadedLevelData, &unreadable);
  if (!level) {
    FailLevelLoad("the downloaded level is not level JSON: " + unreadable);
    return;
  }
  // Checked before the move below, so a refused level never replaces currentLevelData.
  if (!CheckFits(*level)) return;
  currentLevelData = std::move(level);
  Level& current = *currentLevelData;
  levelAnalyticData->levelNumber = current.levelNumber ? std::to_string(*current.levelNumber) : "-1";
  if (current.levelNumber) levelResults->levelNumber = std::to_string(*current.levelNumber);
  levelAnalyticData->levelID = std::to_string(current.levelId);
  // Kept before levelNumber is overwritten below, since SetLevelHeader later writes "Test "
  // followed by this text. A level without a number reads "-1".
  downloadedNumberText_ = levelAnalyticData->levelNumber;
  if (Mode() == GameModes::Daily) {
    // From here on 0 stands for a daily level and -1 for a test level. FadeInBoard and
    // LevelNumberOfRecords rely on these values not being real level numbers.
    current.levelNumber = 0;
    // Filled only while still 0, so a day set earlier is kept. The date's digits are read as one
    // number, so "20240307" becomes 20240307, and text that is no integer leaves 0.
    if (LevelServices::dailyChallengeEndData.challengeDay == 0)
      LevelServices::dailyChallengeEndData.challengeDay =
          engine::ParseInteger<int>(current.dailyChallengeDate).value_or(0);
  } else {
    current.levelNumber = -1;
    isTestLevel = true;
    // The flag is static, so the prompt appears on the first test level and not again after a
    // scene reload, until the static reset.
    if (!testLevelPromptShown) {
      if (engine::Text* header = playLevelDialogHeader.get()) header->SetText("Vorna University");
      DisplayPlayDialog();
      testLevelPromptShown = true;
    }
  }
  // Downloaded levels run without a tutorial: the host goes and the board is told there is none
  // before set-up, which is why CheckForTutorial is not used on this path.
  if (TutorialManager* tutorial = TutorialManager::i.get()) tutorial->RemoveHost();
  BoardServices::SetTutorial(nullptr);
  ValidLevelLoaded();
}

// The level of the current level number through the level loader (an allowed remote
// override, else the shipped asset); it dies with the scene.
engine::Routine GameManager::LoadLevelAsset() {
  const std::string address = "level" + std::to_string(PlayerCurrentLevel());
  const bool exists = platform::Assets::Exists(address);
  // Called for either result. For a missing level it reports the failure and shows the dialog, and
  // the coroutine then ends without trying to load.
  ValidLevelAvailable(exists);
  if (!exists) co_return;
  // The shared pointer keeps the load's result alive across the wait.
  const std::shared_ptr<LevelLoad> load = LevelHandler::LoadLevel(address);
  co_await load;
  if (!load->level) {
    FailLevelLoad("level " + std::to_string(PlayerCurrentLevel()) + " is not level JSON: " + load->error);
    co_return;
  }
  ValidLevelDataLoaded(std::move(*load->level));
}

void GameManager::ValidLevelAvailable(bool isValidLevel) {
  if (isValidLevel) return;
  engine::Debug::LogError(
      "There is no level data for this level. Are you testing level data from the game scene?");
  // Past the last shipped level the scene's dialog tells the player and offers the way on.
  engine::GameObject* dialog = noLevelDialog.get();
  // Going home is suppressed when the dialog exists, because loading another scene would take the
  // dialog away before the player could read it.
  FailLevelLoad("no level " + std::to_string(PlayerCurrentLevel()), !dialog);
  if (dialog) dialog->SetActive(true);
}

void GameManager::ValidLevelDataLoaded(Level level) {
  // The same order as for a downloaded level: a level that does not fit leaves currentLevelData
  // untouched.
  if (!CheckFits(level)) return;
  currentLevelData = std::move(level);
  const std::string current = std::to_string(PlayerCurrentLevel());
  levelAnalyticData->levelNumber = current;
  levelResults->levelNumber = current;
  levelAnalyticData->levelID = std::to_string(currentLevelData->levelId);
  // Mode and telemetry are settled before the tutorial check, because without a tutorial host that
  // check runs the whole board set-up before it returns.
  CheckGameMode();
  if (Mode() == GameModes::Normal) telemetry.betaLevelData = LevelTelemetry::MakeRecord(PlayerCurrentLevel());
  CheckForTutorial();
  if (Mode() == GameModes::Normal)
    GameEvents::Log("levelStart", GameEvents::TextParameters{{"levelNumber", current}}, true);
}

// CheckLevelFits returns a reason when the level cannot be played and nothing when it can. The
// failure is handled here, so callers just return on false.
bool GameManager::CheckFits(const Level& level) {
  if (const std::optional<std::string> why =
          CheckLevelFits(level, kBoardRows, kBoxesPerRow, Mode() == GameModes::Daily)) {
    FailLevelLoad("the level does not fit the board: " + *why);
    return false;
  }
  return true;
}

void GameManager::FailLevelLoad(const std::string& why, bool goHome) {
  engine::Debug::LogError("GameManager: cannot play this level: " + why);
  // The level never started: leaving must not cost the player a heart.
  platform::Prefs::DeleteKey("InGameScene");
  // Without this the next load would pick up the same refused text again instead of the level
  // asset.
  LevelServices::downloadedLevelData.clear();
  if (goHome && engine::SceneManager::HasScene("Home")) engine::SceneManager::LoadSceneAsync("Home");
}

void GameManager::CheckForTutorial() {
  TutorialManager* tutorial = TutorialManager::i.get();
  // With no host, set-up goes on at once. With one, the host decides when to call back, and
  // currentLevelData must already be set by then.
  if (!tutorial) {
    BoardServices::SetTutorial(nullptr);
    ValidLevelLoaded();
    return;
  }
  engine::Ref<GameManager> self(this);
  tutorial->CheckForTutorial([self] {
    if (GameManager* game = self.get()) game->ValidLevelLoaded();
  });
}

// Writes the title for one of three cases, tested in this order: daily date, test level, level
// number. It dereferences currentLevelData, so it must run after a level has been accepted.
void GameManager::SetLevelHeader() {
  if (engine::Text* tut = tutorialHeaderText.get()) tut->gameObject()->SetActive(false);
  if (DebugPages::IsDebugModeOn()) {
    if (engine::Text* header = headerText.get()) {
      header->raycastTarget = true;
      // An existing button is reused, so the header never gets a second one.
      auto* button = header->gameObject()->GetComponent<engine::Button>();
      if (!button) button = header->gameObject()->AddComponent<engine::Button>();
      button->onClick.AddListener([] { DebugPages::OpenPage("PageTestBoard"); });
    }
  }
  const Level& level = *currentLevelData;
  auto write = [](engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
  };
  if (Mode() == GameModes::Daily) {
    engine::Debug::Log(level.dailyChallengeDate);
    const std::optional<std::pair<int, int>> date = ReadDailyDate(level.dailyChallengeDate);
    // An unreadable date leaves the header as it is and also skips the start event, since both
    // depend on the date.
    if (!date) {
      engine::Debug::LogWarning("GameManager: the daily challenge's date " +
                                QuotedForLog(level.dailyChallengeDate) + " is no date");
      return;
    }
    // "20240307" is read as month 3, day 7 and shown as "March 7".
    write(headerText.get(), std::string(kMonths[date->first - 1]) + " " + std::to_string(date->second));
    BoardServices::LogEvent("daily_challenge_start", {{"challengeDay", level.dailyChallengeDate}}, true);
    return;
  }
  if (isTestLevel) {
    write(headerText.get(), platform::Prefs::GetInt("ShowTestingLevelsAsVornaU", 0) != 0
                                ? std::string("Vorna University")
                                : "Test " + downloadedNumberText_);
    return;
  }
  const int number = level.levelNumber.value_or(PlayerCurrentLevel());
  const std::string text = "Level " + std::to_string(number);
  // Levels 1 to 3 use the tutorial header when the scene has one; without it they fall back to the
  // normal header.
  if (number <= 3 && tutorialHeaderText) {
    tutorialHeaderText->gameObject()->SetActive(true);
    write(tutorialHeaderText.get(), text);
  } else {
    write(headerText.get(), text);
  }
}

void GameManager::SetTimelineAudio() {
  // The timeline's audio object is both deactivated and muted when sound is off.
  const bool sound = AudioManager::SoundOn();
  if (engine::AudioSource* audio = timelineAudio.get()) {
    audio->gameObject()->SetActive(sound);
    audio->mute = !sound;
  }
}

void GameManager::ShieldBoostRedeemed() { platform::Prefs::SetInt("shieldBoostViewed", 0); }

// ---- Board set-up and intro ----

void GameManager::ValidLevelLoaded() {
  // A level up to lastTutorialLevel has its tutorial objects toggled before any set-up below
  // touches the scene. A level without a number skips this.
  if (currentLevelData->levelNumber && lastTutorialLevel >= *currentLevelData->levelNumber) ToggleObjects();
  CheckForShieldBoost();
  CheckGameMode();
  SetLevelHeader();
  // The order matters from here: ModifyDeckForTutorial changes the deck just built, and
  // CheckForFirstTimeBonus asks the rows for boxes that SetupBoard has prepared.
  BuildDeck();
  ModifyDeckForTutorial();
  SetupWinConditions();
  SetupBoard();
  SetupPowerups();
  CheckForFirstTimeBonus();
  CheckForScoreBoost();
  CheckForHelpingHand();
  SetPlayLevelHeader();
  FadeScreenOut();
  // Cleared last, so nothing recorded during set-up can be undone by the player.
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
}

void GameManager::CheckForShieldBoost() {
  // The result is kept in zodezazShieldActive because SetZodezazBox consults it at each later
  // lock. The two records want it in different forms, "true" or "false" in one and "1" or "0" in
  // the other.
  zodezazShieldActive = TakeChosenBoost(ItemIDs::ZodezazShield);
  if (zodezazShieldActive) ShowBoostOn(shieldToggle.get());
  levelAnalyticData->shieldUsed = zodezazShieldActive ? "true" : "false";
  levelResults->zodezazShieldEnabled = zodezazShieldActive ? "1" : "0";
}

void GameManager::CheckForScoreBoost() {
  // Works like the shield's check, with its own toggle and record fields.
  scoreBonusOn = TakeChosenBoost(ItemIDs::FirstClass);
  if (scoreBonusOn) ShowBoostOn(scoreBonusToggle.get());
  levelAnalyticData->firstClassUsed = scoreBonusOn ? "true" : "false";
  levelResults->firstClassEnabled = scoreBonusOn ? "1" : "0";
}

void GameManager::CheckForHelpingHand() {
  // The unused values are written before the boost starts; in the other order they would overwrite
  // anything it records.
  levelAnalyticData->revavedUsed = "false";
  levelResults->bellHolpEnabled = "0";
  StartHelpingHandBoost();
}

void GameManager::ShowBoostOn(engine::Toggle* toggle) {
  if (!toggle) return;
  // The target graphic is what dims the toggle, so it is switched off to show the boost as lit.
  if (engine::Graphic* dim = toggle->targetGraphic.get()) dim->SetEnabled(false);
  toggle->SetIsOn(true);
}

void GameManager::CheckGameMode() {
  if (Mode() != GameModes::Daily) return;
  // A daily level costs no heart, so the mark of a level in progress goes at once.
  platform::Prefs::DeleteKey("InGameScene");
  for (engine::Ref<engine::GameObject>& shadow : goalBoxShadow) {
    if (engine::GameObject* object = shadow.get()) object->SetActive(false);
  }
  // Checked twice (the loaded level, then the board's set-up): the keys start once.
  if (KeyScoreTracker* keys = dailyChallengeBox.get(); keys && keys->keyEarnAmounts.empty()) {
    keys->gameObject()->SetActive(true);
    keys->InitializeKeyTracker();
  }
}

void GameManager::UpdateDailyChallengeProgress() {
  if (KeyScoreTracker* keys = dailyChallengeBox.get()) keys->CheckKeyEarned();
}

void GameManager::BuildDeck() {
  GameDeck* deck = gameDeck.get();
  if (!deck) return;
  deck->BuildInitialDeck();
  const int size = deck->GetDeckSizeRemaining();
  levelAnalyticData->deckSize = std::to_string(size);
  // Recorded twice on purpose: deckSize stays as the starting size, while cardsRemaining is moved
  // by AdjustDeckSize as cards come and go.
  levelAnalyticData->cardsRemaining = size;
  levelResults->deckSize = std::to_string(size);
}

void GameManager::SetupWinConditions() {
  GoalManager* goals = Goals();
  if (!goals) return;
  // Goals are set up for daily levels too, because CheckForNextCard and CheckForWin still ask
  // whether they are complete. HideGoals is called afterwards.
  goals->SetupGoals();
  if (Mode() == GameModes::Daily) goals->HideGoals();
}

void GameManager::SetupBoard() {
  const std::size_t defined = currentLevelData->rowDefinition.size();
  // Runs from the last row down, because erasing shifts the rows behind it. With four rows and two
  // defined, rows 3 and 2 are disabled and erased, and each remaining row then has the same index
  // as its definition.
  for (std::size_t i = gameRows.size(); i-- > 0;) {
    if (i < defined) continue;
    if (GameRow* row = gameRows[i].get()) row->DisableRow();
    gameRows.erase(gameRows.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t i = 0; i < gameRows.size(); ++i) {
    if (GameRow* row = gameRows[i].get()) row->SetUpActiveBoxes(currentLevelData->rowDefinition[i]);
  }
}

// The multiplier depends on the draw position and the bonus level. Level 1 gives 2; level 2 gives
// 3 and 2; level 3 gives 3, 3 and 2.
int GameManager::RevavedBonusMultiplier(int index, int level) {
  switch (index) {
    case 0:
      return level >= 2 ? 3 : 2;
    case 1:
      return level == 2 ? 2 : 3;
    default:
      return 2;
  }
}

void GameManager::CheckForFirstTimeBonus() {
  if (Mode() == GameModes::Daily) return;
  // Clamped because the level decides how many boxes are drawn, and the multipliers are laid out
  // for at most three.
  bonusLevel = std::clamp(LevelServices::RevavedBonus(), 0, 3);
  if (bonusLevel == 0) return;
  std::vector<LetterBox*> candidates;
  const std::vector<RowDefinition>& rows = currentLevelData->rowDefinition;
  for (std::size_t r = 0; r < rows.size() && r < gameRows.size(); ++r) {
    for (std::size_t p = 0; p < rows[r].startingCards.size(); ++p) {
      const std::optional<StartingCard>& entry = rows[r].startingCards[p];
      // Empty places are skipped, and so are starting cards that already carry a double or triple
      // letter, so the bonus never lands on those.
      if (!entry || entry->modifier == "doubleLetter" || entry->modifier == "tripleLetter") continue;
      const GameRow* row = gameRows[r].get();
      if (LetterBox* box = row ? row->GetLetterBox(static_cast<int>(p)) : nullptr) candidates.push_back(box);
    }
  }
  std::vector<bool> drawn(candidates.size(), false);
  // Never more than there are candidates; otherwise the loop below could not end, as it redraws
  // until it finds an unused one.
  const std::size_t wanted = std::min(candidates.size(), static_cast<std::size_t>(bonusLevel));
  targetRevavedBoostBoxes.clear();
  while (targetRevavedBoostBoxes.size() < wanted) {
    // Drawn without repeats. With three candidates and level 2, a draw of 1 followed by another 1
    // is thrown again until 0 or 2 comes up. The order of drawing is kept, since it selects each
    // box's multiplier.
    const int i = engine::Random::Rules().Range(0, static_cast<int>(candidates.size()));
    if (drawn[static_cast<std::size_t>(i)]) continue;
    drawn[static_cast<std::size_t>(i)] = true;
    targetRevavedBoostBoxes.push_back(candidates[static_cast<std::size_t>(i)]);
  }
}

void GameManager::SetPlayLevelHeader() {
  const int current = PlayerCurrentLevel();
  if (engine::Text* header = playLevelDialogHeader.get()) {
    header->SetText(isTestLevel ? std::string("Vorna University") : "Level " + std::to_string(current));
  }
  engine::Ref<GameManager> self(this);
  // The title is set at once but the button's label needs the level asset, which arrives later.
  // The callback therefore rechecks the manager, and a failed load leaves the label as it was.
  platform::Assets::LoadTextAsync("level" + std::to_string(current),
                                  [self](const platform::TextAssetLoad& load) {
                                    GameManager* game = self.get();
                                    if (!game || !load.succeeded) return;
                                    std::string label;
                                    // Text that is not level JSON leaves the label empty, and
                                    // PlayButtonText receives that empty string.
                                    if (const std::optional<Level> level = Level::FromJson(load.text))
                                      label = level->levelPlayButtonLabel;
                                    // A lost level's dialog keeps its TRY AGAIN.
                                    if (game->playLevel && game->playLevel->TryAgainRun()) return;
                                    if (engine::Text* button = game->playLevelButtonText.get())
                                      button->SetText(PlayLevel::PlayButtonText(label));
                                  });
}

void GameManager::UpdatePlayLevelDailyHeader() {
  if (engine::Text* header = playLevelDialogHeader.get()) {
    // Copies what the board's header shows at this moment, so SetLevelHeader must have run first.
    const engine::Text* board = headerText.get();
    header->SetText(isTestLevel ? std::string("Vorna University") : board ? board->text() : std::string());
  }
}

void GameManager::SetMaxBox(engine::Transform* target) {
  engine::GameObject* background = bgCanvas.get();
  if (target && background) target->SetParent(&background->transform());
}

void GameManager::ToggleObjects() {
  if (ObjectToggleHelper* toggles = objectToggleHelper.get()) toggles->ToggleObjects();
}

// The fade screen clears, then the board comes in (at once without a fade screen).
void GameManager::FadeScreenOut() {
  engine::CanvasGroup* group = fadeScreen.get();
  Fade* fade = group ? group->gameObject()->GetComponent<Fade>() : nullptr;
  // The fade component is optional, so the board must also be able to come in without it.
  if (!fade) {
    FadeInBoard();
    return;
  }
  engine::Ref<GameManager> self(this);
  fade->StartFade([self] {
    if (GameManager* game = self.get()) game->FadeInBoard();
  });
}

void GameManager::FadeInBoard() {
  // The parts come in staggered: header at 0.1 s, score at 0.2 s, power-ups and deck at 0.3 s,
  // then the rows from 0.4 s in steps of 0.1 s. With four active rows the last starts at 0.7 s and
  // the card flight at 0.8 s.
  FadeGroup(headerBar, 0.1f);
  const int number = currentLevelData->levelNumber.value_or(PlayerCurrentLevel());
  // The score bar is left out on levels 1 to 3. Daily and test levels carry the numbers 0 and -1,
  // which would fail the first test, so they are named separately.
  if (number > 3 || Mode() == GameModes::Daily || number == -1) FadeGroup(scoreBar, 0.2f);
  FadeGroup(powerupBar, 0.3f);
  FadeGroup(deckBar, 0.3f);
  // Counts active rows and not indexes, so a hidden row leaves no gap in the timing.
  int active = 0;
  for (const engine::Ref<GameRow>& ref : gameRows) {
    GameRow* row = ref.get();
    if (!row || !row->gameObject()->activeSelf()) continue;
    FadeTrigger(row->gameObject(), 0.4f + 0.1f * static_cast<float>(active));
    ++active;
  }
  DisplayStartFlyin(0.4f + 0.1f * static_cast<float>(active));
}

void GameManager::FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float delay) {
  if (engine::CanvasGroup* bar = group.get())
    engine::Tweens::Alpha(bar->gameObject(), 1.f, 0.25f).SetDelay(delay);
}

// The row springs in: it overshoots, then settles on its full size.
void GameManager::FadeTrigger(engine::GameObject* bounceTarget, float delay) {
  if (!bounceTarget) return;
  engine::Tweens::Scale(bounceTarget, {1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void GameManager::AddToFlyInList(engine::GameObject* flyingCard) {
  // The list must be filled before FadeInBoard, because DisplayStartFlyin walks it once to build
  // the sequence.
  if (flyingCard) cardsToAnimateIn.emplace_back(flyingCard);
}

// The starting cards fly in one after the other, each hidden in its box 0.15 s after it left, then
// the deck shuffles. A sequence of the tween layer, so each card leaves after the rows' springs of
// the same frame have moved its box.
void GameManager::DisplayStartFlyin(float delay) {
  engine::Ref<GameManager> self(this);
  // Each card takes 0.1 s to move and 0.05 s to rest. With a delay of 0.8 s and ten cards, the
  // shuffle starts after about 2.3 s. Cards that are already gone are skipped and take no time.
  engine::TweenSequence flyIn = engine::Tweens::Sequence(gameObject());
  flyIn.AppendInterval(delay);
  for (const engine::Ref<engine::GameObject>& copy : cardsToAnimateIn) {
    engine::GameObject* card = copy.get();
    if (!card) continue;
    flyIn
        .AppendCallback([self, copy] {
          // Launch and landing are callbacks in the sequence, not calls made now, so each acts at
          // its own moment and looks the card up again then.
          if (GameManager* game = self.get()) game->LaunchStartCard(copy.get());
        })
        .Append(engine::Tweens::MoveLocal(card, {}, 0.1f))
        .AppendInterval(0.05f)
        .AppendCallback([copy] { LandStartCard(copy.get()); });
  }
  flyIn.AppendCallback([self] {
    if (GameManager* game = self.get()) game->StartCoroutine(game->DeckShuffle());
  });
}

void GameManager::LaunchStartCard(engine::GameObject* card) {
  if (!card) return;
  // Moved to the common start point just before the tween, which then brings it back to local
  // zero, its place under its parent. Without a start point it leaves from the origin.
  card->transform().SetPosition(flyInStartPoint ? flyInStartPoint->transform().position()
                                                : engine::Vector3{});
  card->SetActive(true);
  BoardServices::PlayAudio("cardFlip", 0.8f);
}

void GameManager::LandStartCard(engine::GameObject* card) {
  if (!card) return;
  card->SetActive(false);
  // The flying copy is hidden and the box's own card is turned on in its place.
  if (engine::Transform* parent = card->transform().parent()) {
    if (LetterBox* box = parent->gameObject()->GetComponent<LetterBox>()) box->TurnOnCard();
  }
}

engine::Routine GameManager::DeckShuffle() {
  // Plays the shuffle timeline if there is one, and otherwise waits deckShuffleSeconds so the
  // intro keeps a pause. Either way the deck's picture is refreshed before the first card is
  // dealt.
  if (engine::PlayableDirector* shuffle = deckShuffle.get(); shuffle && shuffle->playableAsset) {
    shuffle->SetEnabled(true);
    shuffle->SetTime(0);
    shuffle->Play();
    co_await engine::WaitForSeconds{static_cast<float>(shuffle->duration())};
    // Looked up again, because the director may have gone during the wait.
    if ((shuffle = deckShuffle.get())) {
      // Its last pose, whatever the frames were: the stack whole again.
      shuffle->SetTime(shuffle->duration());
      shuffle->Evaluate();
      shuffle->Stop();
      shuffle->SetEnabled(false);
    }
  } else {
    co_await engine::WaitForSeconds{deckShuffleSeconds};
  }
  if (GameDeck* deck = gameDeck.get()) deck->UpdateDeckSprite();
  // The bonus animation and the first deal run side by side; neither waits for the other.
  StartCoroutine(AnimateRevavedBonus());
  GetNextCard();
}

engine::Routine GameManager::AnimateRevavedBonus() {
  co_await engine::WaitForSeconds{0.5f};
  // No bonus to hand out, so the tutorial or the offer follows without the longer wait at the end.
  if (targetRevavedBoostBoxes.empty()) {
    if (Mode() == GameModes::Normal)
      TriggerTutorial();
    else
      DetermineOfferToDisplay();
    co_return;
  }
  // Each box takes its bonus when its token lands on it (read after the wait: a box that
  // went meanwhile takes none); without the animation, at once.
  std::vector<LetterBox*> boxes;
  std::vector<std::function<void()>> bonuses;
  engine::Ref<GameManager> self(this);
  for (std::size_t i = 0; i < targetRevavedBoostBoxes.size(); ++i) {
    LetterBox* box = targetRevavedBoostBoxes[i].get();
    // A missing box is skipped, but i still counts it, so the others keep the multipliers of their
    // draw positions.
    if (!box) continue;
    const int multiplier = RevavedBonusMultiplier(static_cast<int>(i), bonusLevel);
    boxes.push_back(box);
    bonuses.push_back([self, ref = engine::Ref<LetterBox>(box), multiplier] {
      LetterBox* target = ref.get();
      if (!target) return;
      target->SetRevavedBonus(multiplier, false);
      // A box with a bonus is taken off the Zodezaz targets, so a lock cannot land on it.
      if (GameManager* game = self.get()) game->RemoveValidZodezazBox(target);
    });
  }
  if (AnimatedFTB* bonus = animatedFTB.get(); bonus && !boxes.empty()) {
    bonus->SetLetterBoxTargets(boxes);
    // Boxes, count and callbacks are handed over before Animate. The two lists have the same
    // order, so callback n belongs to box n.
    bonus->bonusCount = static_cast<int>(boxes.size());
    bonus->revavedBonuses = bonuses;
    bonus->Animate();
  } else {
    for (const std::function<void()>& apply : bonuses) apply();
  }
  co_await engine::WaitForSeconds{1.5f};
  if (Mode() == GameModes::Normal)
    TriggerTutorial();
  else
    DetermineOfferToDisplay();
}

// With a tutorial host its stage fades in; otherwise the level start may offer a power-up.
void GameManager::TriggerTutorial() {
  if (TutorialManager* tutorial = TutorialManager::i.get())
    tutorial->FadeInTutorial();
  else
    DetermineOfferToDisplay();
}

void GameManager::ModifyDeckForTutorial() {
  // Only level 16 with a tutorial host changes the deck, and BuildDeck must have run before this.
  if (!TutorialManager::i || PlayerCurrentLevel() != 16) return;
  if (GameDeck* deck = gameDeck.get()) deck->Level16TutMultiplier(2);
}

void GameManager::TurnOfTutorialBlocker() {
  engine::GameObject* cover = tutorialBoardBlocker.get();
  engine::GameObject* board = boardBlocker.get();
  if (cover && board) cover->transform().SetParent(&board->transform(), false);
}

// The first location change: the airplane flies over, the new place's postcard waits under the
// clouds, and closing it loads the next level.
void GameManager::TransitionAnimation() {
  // Clicks stay blocked through the whole flight and are released in the callback of FadeFlyby,
  // the last step.
  ToggleClickBlocker(true);
  AirplaneFlyby* flyby = airplaneFlyby.get();
  if (!flyby || !dynamic_cast<ILocationChanger*>(locationChanger.get())) {
    // Without the postcard the new place's picture comes with the next level's scene.
    UpdateBg();
    ReloadScene();
    return;
  }
  engine::Ref<GameManager> self(this);
  engine::Ref<AirplaneFlyby> plane(flyby);
  flyby->AnimateFlyby([self, plane] {
    // The new place is put in before the fade-out begins, so the old picture is not seen when the
    // view clears.
    if (GameManager* game = self.get()) game->UpdateBg();
    if (AirplaneFlyby* p = plane.get())
      p->FadeFlyby(
          [self] {
            if (GameManager* game = self.get()) game->ToggleClickBlocker(false);
          },
          false);
  });
}

void GameManager::FadeOutBGPopup() {
  if (auto* changer = dynamic_cast<ILocationChanger*>(locationChanger.get())) changer->FadePopup(false);
}

void GameManager::FadeInFact() {
  if (auto* changer = dynamic_cast<ILocationChanger*>(locationChanger.get())) changer->FadeInFact();
}

// ---- Turn flow ----

GameModes GameManager::Mode() const { return LevelServices::mode; }

int GameManager::PlayerCurrentLevel() const { return LevelServices::CurrentLevel(); }

GoalManager* GameManager::Goals() const { return GoalManager::instance.get(); }

// While a tutorial hides scene objects the level can be neither won nor lost.
bool GameManager::TutorialHidesObjects() const { return !TutorialManager::tutorialTracking.empty(); }

const Card* GameManager::GetActiveCard() const { return gameDeck ? gameDeck->GetActiveCard() : nullptr; }

void GameManager::GetNextCard() {
  const GoalManager* goals = Goals();
  // Completion of the goals is read once here and carried through the flip, so a deal keeps the
  // same answer from start to end.
  StartCoroutine(FlipNewCard(goals && goals->isAllGoalsComplete()));
}

float GameManager::ReadFlipDelay(const std::string& text) {
  // Read the same in every locale, so no retry with a decimal comma is needed.
  const std::optional<double> value = engine::ParseFinite(text);
  // A number beyond float's range would not survive the conversion, so it counts as no delay, just
  // like unreadable text. A negative value such as -1 also becomes 0.
  if (!value || *value > std::numeric_limits<float>::max()) return 0.f;
  return std::max(0.f, static_cast<float>(*value));
}

engine::Routine GameManager::FlipNewCard(bool goalsComplete) {
  // A finished level flips no further card and goes straight to the win. Under a tutorial that
  // hides objects the deal goes on as normal.
  if (goalsComplete && !TutorialHidesObjects()) {
    CheckForNextCard(true);
    co_return;
  }
  const float delay = ReadFlipDelay(platform::Prefs::GetString("FlipDelay", ".2"));
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  GameDeck* deck = gameDeck.get();
  if (!deck) co_return;
  const int remaining = deck->GetDeckSizeRemaining();
  // With fewer than two cards there is nothing to flip, so CheckForNextCard settles the turn
  // without an animation.
  if (remaining < 2) {
    CheckForNextCard(goalsComplete);
    co_return;
  }
  if (deckStartup) {
    // The first deal after the intro or a continue starts the helping hand here. On later deals, a
    // deck down to two cards is toggled off before the flip.
    TriggerHelpingHand(true);
  } else if (remaining == 2) {
    deck->ToggleDeck(false);
  }
  // Kept off during the flip; CheckForNextCard turns it on again unless the goals are complete.
  deck->ToggleUpdateXray(false);
  if (!tutorialTurnedOffDeck) deck->ChangeDeckSpriteBeforeFlip();
  // The card turns face up halfway through its flip.
  CardFlip* flip = cardFlip.get();
  if (flip) flip->FlipCardToActive();
  // The wait is half the flip's length, so a 0.4 s flip shows the new face after 0.2 s. The stored
  // default length is used when the flip component is missing.
  co_await engine::WaitForSeconds{(flip ? flip->GetFlipToActiveTime() : flipToActiveSeconds) * 0.5f};
  // The deck is fetched again after the wait, as it may be gone by then.
  deck = gameDeck.get();
  if (!deck) co_return;
  deck->SetFlippedGuiNewCard();
  co_await engine::WaitForSeconds{0.19f};
  if (CardFlip* done = cardFlip.get()) done->ClearAnimation();
  CheckForNextCard(goalsComplete);
}

// Puts the next card in play and decides how the level goes on. The tutorial case is tested first,
// so finished goals do not win a level while objects are hidden. The noCards callback is handed to
// the deck, which is how an empty deck reaches NoCardsRemain.
void GameManager::CheckForNextCard(bool goalsComplete) {
  GameDeck* deck = gameDeck.get();
  if (!deck) return;
  engine::Ref<GameManager> self(this);
  auto noCards = [self] {
    if (GameManager* game = self.get()) game->NoCardsRemain();
  };
  if (TutorialHidesObjects()) {
    deck->SetActiveCard(noCards, false, true);
    skipExecuted = false;
    if (PlayerCurrentLevel() <= 7) deckStartup = false;
  } else if (goalsComplete) {
    // Set before SetActiveCard, because the deck may report that no cards are left and OutOfCards
    // gives way only when it finds this flag.
    gameIsWon = true;
    deck->SetActiveCard(noCards, true, false);
    if (Mode() == GameModes::Daily) {
      engine::Debug::Log("ENDED DAILY");
      const ScoreManager* score = ScoreManager::instance.get();
      // Score and cards left are saved now, as the daily end event is sent from these fields
      // later.
      LevelServices::dailyChallengeEndData.score = score ? score->GetLevelScore() : 0;
      LevelServices::dailyChallengeEndData.cardsLeft = deck->GetDeckSizeRemaining();
      StartCoroutine(DailyChallengeCleared());
    } else {
      AddPointsRemainingCards();
    }
  } else {
    // The skip flag serves a single deal: it is read here and cleared on the next line.
    deck->SetActiveCard(noCards, false, !skipExecuted);
    skipExecuted = false;
    // On a startup deal that flipped a card, FlipNewCard has already triggered the helping hand,
    // so here the flag is just cleared.
    if (deckStartup) {
      deckStartup = false;
    } else {
      TriggerHelpingHand(false);
    }
  }
  const int remaining = deck->GetDeckSizeRemaining();
  if (!goalsComplete && remaining == 1) deck->ToggleDeck(false);
  if (!goalsComplete) deck->ToggleUpdateXray(true);
  // The blocker stays up when a daily deck is empty, because DailyChallengeCleared is about to
  // take over. On a normal win it does come down, but the board covers are up by then.
  if (!(Mode() == GameModes::Daily && remaining == 0)) ToggleClickBlocker(false);
}

void GameManager::NoCardsRemain() {
  // A tutorial that hides objects cannot be lost, so an empty deck is ignored there.
  if (TutorialHidesObjects()) return;
  outOfCards = true;
  engine::Debug::Log("GameManager: out of cards");
  // A daily level has no separate loss: it goes through DailyChallengeCleared, where the number of
  // keys decides which dialog opens.
  if (Mode() == GameModes::Daily) {
    const ScoreManager* score = ScoreManager::instance.get();
    LevelServices::dailyChallengeEndData.score = score ? score->GetLevelScore() : 0;
    LevelServices::dailyChallengeEndData.cardsLeft = 0;
    StartCoroutine(DailyChallengeCleared());
    return;
  }
  StartCoroutine(OutOfCards());
}

engine::Routine GameManager::OutOfCards() {
  ShowBoardCovers(true);
  co_await engine::WaitForSeconds{1.f};
  // A win meanwhile keeps the covers for its own sequence.
  if (gameIsWon) co_return;
  ShowBoardCovers(false);
  const ScoreManager* score = ScoreManager::instance.get();
  const int points = score ? score->GetLevelScore() : 0;
  if (levelAnalyticData) {
    // This is not yet the end of the level: the player may continue, so failCount grows with each
    // showing and the report waits for LoseAHeart, a quit or a win.
    levelAnalyticData->failCount += 1;
    levelAnalyticData->score = points;
    levelAnalyticData->endResult = "loss";
  }
  if (levelResults) {
    levelResults->endLevelScore = std::to_string(points);
    levelResults->winStatus = "L";
    levelResults->cardsLeft = "0";
  }
  BoardServices::PlayAudio("gameOver", 0.8f);
  if (DialogBox* dialog = outOfCardsDialogBox.get()) dialog->DisplayDialog();
  StopPowerShimmer();
  PauseHelpingHand();
}

void GameManager::LoseAHeart() {
  // However the give-up is reached (a double tap, a quit after it), it costs one heart.
  if (levelEnded_) return;
  // Everything the report needs is written before LogLevelEnd, which sends the records and then
  // drops them. The heart is taken after that, since losing it changes the bonus values being
  // reported.
  ClearMissionProgress();
  SetLossRevavedValues();
  if (levelAnalyticData) levelAnalyticData->endResult = "loss";
  if (levelResults) levelResults->winStatus = "L";
  LogLevelEnd();
  LevelServices::AdjustHearts(-1, true);
  // The level has ended and cost its heart: leaving the scene now must not cost another.
  platform::Prefs::DeleteKey("InGameScene");
}

void GameManager::ClearMissionProgress() {
  if (MissionManager* missions = MissionManager::i.get()) missions->ClearLevelMissionProgress();
}

void GameManager::SetLossRevavedValues() {
  if (!levelResults) return;
  const std::optional<int> number = currentLevelData ? currentLevelData->levelNumber : std::nullopt;
  // Levels up to 33, and levels without a number, report both bonus fields as "0". Test levels
  // carry -1 and fall in the same group.
  if (!number || *number <= 33) {
    levelResults->revavedBonusLastFailLevel = "0";
    levelResults->revavedBonusLevel = "0";
    return;
  }
  // Read before the heart goes: losing it resets both.
  levelResults->revavedBonusLastFailLevel = std::to_string(LevelServices::Player().FirstAttemptUsedLevel());
  levelResults->revavedBonusLevel = std::to_string(std::clamp(LevelServices::RevavedBonus(), 0, 3));
}

void GameManager::ShowBoardCovers(bool on) {
  // Two covers are switched together, and OutOfCards and the win sequence both use them, which is
  // why a win during the loss delay must keep them on.
  if (engine::GameObject* cover = boardBlocker.get()) cover->SetActive(on);
  if (engine::GameObject* cover = tutorialBoardBlocker.get()) cover->SetActive(on);
}

void GameManager::RoundEnded() {
  roundComplete.Invoke();
  if (UndoManager* undo = UndoManager::instance.get()) undo->SetUndoBtnStatus();
  // An empty daily deck keeps the blocker on, so the player cannot act in the delay before the
  // daily end dialog.
  const bool dailyEmpty = Mode() == GameModes::Daily && gameDeck && gameDeck->GetDeckSizeRemaining() == 0;
  if (!gameIsWon && !dailyEmpty) ToggleClickBlocker(false);
}

void GameManager::RoundEnded(bool shouldTurnOffBlocker) {
  roundComplete.Invoke();
  if (UndoManager* undo = UndoManager::instance.get()) undo->SetUndoBtnStatus();
  // In this overload the caller decides about the blocker. A won level still keeps it, but the
  // daily deck is not looked at.
  if (shouldTurnOffBlocker && !gameIsWon) ToggleClickBlocker(false);
}

void GameManager::SkipCard() {
  GameDeck* deck = gameDeck.get();
  if (!deck || !deck->GetActiveCard()) {
    engine::Debug::Log("GameManager: trying to skip when no card");
    return;
  }
  // Set-up for the skip comes before the deck moves: clicks are blocked, the skip flag is set for
  // the coming deal and the undo list is emptied. The deck's callback then deals the next card,
  // and that deal releases the blocker.
  UpdateTurnData(0);
  ToggleClickBlocker(true);
  skipExecuted = true;
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  PauseHelpingHand();
  CheckPowerShimmer();
  engine::Ref<GameManager> self(this);
  deck->SkipCard([self] {
    if (GameManager* game = self.get()) game->GetNextCard();
  });
}

void GameManager::GameDeckInitializedComplete() {
  if (GameDeck* deck = gameDeck.get()) deck->SetActiveCard(nullptr, false, true);
}

void GameManager::ToggleClickBlocker(bool value) {
  if (engine::GameObject* blocker = clickBlocker.get()) blocker->SetActive(value);
}

bool GameManager::DidPlayerMakeWord(const std::string& word) const {
  // An exact comparison, so case matters.
  return std::find(wordsCreated.begin(), wordsCreated.end(), word) != wordsCreated.end();
}

std::vector<std::string> GameManager::GetWords() const {
  std::vector<std::string> words;
  // A missing row still adds an empty string, so each position in the result matches its row.
  for (const engine::Ref<GameRow>& row : gameRows) words.push_back(row ? row->GetWord() : std::string());
  return words;
}

int GameManager::GetSideDeckRemaining() const { return gameDeck ? gameDeck->GetSideDeckRemaining() : 0; }
// A missing deck counts as empty. With one card remaining DeckIsEmpty is false, while the
// tutorial's variant below, which leaves one card out of the count, is true.
bool GameManager::DeckIsEmpty() const { return !gameDeck || gameDeck->GetDeckSizeRemaining() <= 0; }
bool GameManager::DeckIsEmptyTut() const { return !gameDeck || gameDeck->GetDeckSizeRemaining() - 1 <= 0; }

void GameManager::ReplaceCardInDeck(const Card& card, int index) {
  // Valid positions run from 0 to one below the side deck's size. Anything else changes nothing
  // and is logged.
  if (gameDeck && index >= 0 && index < gameDeck->GetSideDeckRemaining()) {
    gameDeck->ReplaceCardInDeck(card, index);
    return;
  }
  engine::Debug::Log("<color=red>Tutorial Error: Unabled to place " + card.CardLetters() + " at deck index " +
                     std::to_string(index) + "</color>");
}

void GameManager::WildCardDeckCheck() {
  if (GameDeck* deck = gameDeck.get()) deck->WildCardDeckChange();
}

void GameManager::AdjustDeckSize(int value) {
  // The value is a signed change: -1 when a card leaves, a positive number when cards are added.
  if (levelAnalyticData) levelAnalyticData->cardsRemaining += value;
}

void GameManager::AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) {
  // The blocker is not lowered here; the turn that follows the arrival does that through
  // RoundEnded or the next deal.
  ToggleClickBlocker(true);
  GameDeck* deck = gameDeck.get();
  if (!deck) return;
  deck->AnimateCardIntoPlace(box.CardPosition(), std::move(arrived));
}

void GameManager::AnimateCardFromPlace(LetterBox& box, const Card& card) {
  ToggleClickBlocker(true);
  GameDeck* deck = gameDeck.get();
  if (!deck) return;
  engine::Ref<GameManager> self(this);
  deck->AnimateCardToHome(box.CardPosition(), card, {1, 1, 1, 1}, [self] {
    GameManager* game = self.get();
    if (!game) return;
    // The undoing flag is dropped before RoundEnded, which refreshes the undo button's state.
    if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(false);
    game->TriggerHelpingHand(false);
    game->RoundEnded();
  });
}

void GameManager::AnimateCardRejected(LetterBox& box, LetterBoxStatus status) {
  ToggleClickBlocker(true);
  GameDeck* deck = gameDeck.get();
  if (!deck) return;
  engine::Ref<GameManager> self(this);
  deck->AnimateCardIntoPlaceRejected(box.CardPosition(), status, [self] {
    // A rejected card is no turn, so the blocker comes down without RoundEnded and its listeners.
    if (GameManager* game = self.get()) game->ToggleClickBlocker(false);
  });
}

void GameManager::SetDragTarget(LetterBox* box) { dragTarget_ = engine::Ref<LetterBox>(box); }

void GameManager::ClearDragTarget(LetterBox* onlyIf) {
  // With a box given, the target is cleared only if it is still that box. When the drag has
  // already moved from box A to box B, A's late leave must not clear B. Null clears whatever is
  // set.
  if (!onlyIf || dragTarget_.get() == onlyIf) dragTarget_.reset();
}

bool GameManager::CheckDragTarget() const { return static_cast<bool>(dragTarget_); }

void GameManager::ExecuteDragTarget() {
  LetterBox* target = dragTarget_.get();
  // Released before the call, so OnDragTarget starts with no target set and may set a new one.
  dragTarget_.reset();
  if (target) target->OnDragTarget();
}

void GameManager::ResetFloaterCard() {
  if (GameDeck* deck = gameDeck.get()) deck->ResetFloaterCard();
}

void GameManager::AddValidZodezazBox(LetterBox* box) {
  // Each box is listed at most once, so adding it twice does not give the draw a second entry for
  // it.
  if (std::find(validZodezazTargets.begin(), validZodezazTargets.end(), box) == validZodezazTargets.end())
    validZodezazTargets.push_back(box);
}

void GameManager::RemoveValidZodezazBox(LetterBox* box) {
  validZodezazTargets.erase(std::remove(validZodezazTargets.begin(), validZodezazTargets.end(), box),
                            validZodezazTargets.end());
}

void GameManager::SetZodezazBox(std::function<void()> callback, int rowNum) {
  AnimateLock(callback, zodezazShieldActive, rowNum);
}

// Picks a box, applies the lock and starts its show. The callback continues the turn, so each path
// must either run it or hand it to the sequence; a path that did neither would leave the game
// waiting. rowNum counts from 0, and the log adds one.
void GameManager::AnimateLock(const std::function<void()>& callback, bool shieldActive, int rowNum) {
  // The special rule for the choice applies on level 15 only, and only while the board has a
  // tutorial.
  const bool thirdBoxRule =
      BoardServices::Tutorial() && currentLevelData && currentLevelData->levelNumber == 15;
  // Gives a box's place in its own row counted from 0, or -1 when the box, its row or its entry
  // there is missing.
  auto positionInRow = [](const engine::Ref<LetterBox>& target) {
    const LetterBox* box = target.get();
    const GameRow* row = box ? box->GetGameRow() : nullptr;
    if (!row) return -1;
    const auto at = std::find(row->letterBoxes.begin(), row->letterBoxes.end(), target);
    return at == row->letterBoxes.end() ? -1 : static_cast<int>(at - row->letterBoxes.begin());
  };
  // The choice is made with RulesRandom, the generator handed to the lock's rules, and not with
  // one created here.
  const auto pick =
      zodezazLock.AnimateLock(validZodezazTargets, shieldActive, thirdBoxRule, RulesRandom(), positionInRow);
  if (!pick) {
    if (callback) callback();
    return;
  }
  LetterBox* box = pick->box.get();
  // The lock takes effect at once and the animation only shows it, so the board's state does not
  // depend on the show being there. A shielded pick locks nothing.
  if (box && pick->locks) box->AddToLock(1);
  BoardLog("GameManager: zodezaz on row " + std::to_string(rowNum + 1) +
           (pick->locks ? ", a box is locked" : ", the shield turned the lock away"));
  // The turn goes on when the lock's show ends.
  ZodezazSequence* sequence = animatedZodezaz.get();
  if (!sequence || !box) {
    if (callback) callback();
    return;
  }
  sequence->Play(box, !pick->locks, rowNum, callback);
}

void GameManager::UndoTriggered() {
  UndoSkipTriggered();  // the use is counted, or the free use taken, as for a skip
  UpdateCoinsText();
  CheckPowerShimmer();
  // Undo returns the boxes whose locks are to be lifted, and a box that has gone meanwhile is
  // skipped.
  for (const engine::Ref<LetterBox>& box : zodezazLock.Undo()) {
    if (LetterBox* lifted = box.get()) lifted->RemoveZodezazLock();
  }
  // Rows refresh their targets after the locks are lifted; done earlier, they would still see the
  // old state.
  for (const engine::Ref<GameRow>& row : gameRows) {
    if (row) row->UpdateZodezazTargets();
  }
}

// ---- Win and next level ----

void GameManager::CheckForWin(bool forceWin) {
  // A forced win passes both this test and the goals. Otherwise a tutorial with hidden objects
  // blocks the win.
  if (!forceWin && TutorialHidesObjects()) return;
  const GoalManager* goals = Goals();
  const bool complete = forceWin || (goals && goals->isAllGoalsComplete());
  engine::Debug::Log(std::string("GameManager: level complete ") + (complete ? "true" : "false"));
  if (!complete) return;
  gameIsWon = true;
  if (HelpingHandBoost* boost = GetHelpingHandBoost()) boost->GameEnded();
  if (Mode() == GameModes::Daily) {
    engine::Debug::Log("ENDED DAILY");
    // On a forced win the tracker is given its keys before DailyChallengeCleared starts, because
    // that routine reads GetKeysEarned to choose the ending.
    if (KeyScoreTracker* keys = dailyChallengeBox.get(); keys && forceWin) keys->SetKeysInstantWin();
    const ScoreManager* score = ScoreManager::instance.get();
    LevelServices::dailyChallengeEndData.score = score ? score->GetLevelScore() : 0;
    LevelServices::dailyChallengeEndData.cardsLeft = gameDeck ? gameDeck->GetDeckSizeRemaining() : 0;
    StartCoroutine(DailyChallengeCleared());
    return;
  }
  AddPointsRemainingCards();
}

void GameManager::AddPointsRemainingCards() {
  // Both ways to a win (the deal and a rescored row) count level 23's shield tutorial as seen.
  if (Mode() == GameModes::Normal && !isTestLevel && PlayerCurrentLevel() == 23)
    platform::Prefs::SetInt("shieldBoostViewed", 1);
  // The covers go up at once and stop play while the celebration runs. OutOfCards leaves them
  // alone as soon as gameIsWon is set.
  ShowBoardCovers(true);
  StartCoroutine(WinAfterConfetti());
}

engine::Routine GameManager::WinAfterConfetti() {
  // One second here and two more in DisplayWinDialogue put the cleared dialog three seconds after
  // the win; its report follows half a second later.
  co_await engine::WaitForSeconds{1.f};
  if (engine::GameObject* party = confetti.get()) party->SetActive(true);
  BoardServices::PlayAudio("win", 0.8f);
  BoardServices::PlayAudio("confettiPop", 0.8f);
  StartCoroutine(DisplayWinDialogue());
  if (DialogueManager* cheer = textAnimController.get()) cheer->Click();
}

engine::Routine GameManager::DisplayWinDialogue() {
  // Read before the wait, so the record holds the count at the time of the win.
  const int cardsLeft = gameDeck ? gameDeck->GetDeckSizeRemaining() : 0;
  co_await engine::WaitForSeconds{2.f};
  if (DialogueManager* cheer = textAnimController.get()) cheer->DisableText();
  if (engine::GameObject* party = confetti.get()) {
    // The confetti's first child is hidden while the parent object stays active.
    if (party->transform().childCount() > 0) party->transform().GetChild(0)->gameObject()->SetActive(false);
  }
  const ScoreManager* score = ScoreManager::instance.get();
  if (levelResults) {
    levelResults->cardsLeft = std::to_string(cardsLeft);
    levelResults->winStatus = "W";
  }
  // A won level's words count toward a running live event.
  if (Mode() == GameModes::Normal) {
    const WordManager* words = WordManager::instance.get();
    if (IDailyPieces* daily = DailyPieces::Current(); daily && words)
      daily->AddLiveEventWords(words->GetWordsFoundCount());
  }
  if (levelAnalyticData) {
    levelAnalyticData->endResult = "win";
    levelAnalyticData->score = score ? score->GetLevelScore() : 0;
  }
  // A win ends the run of losses, so its stored count is removed.
  if (platform::Prefs::HasKey("LossesInARow")) platform::Prefs::DeleteKey("LossesInARow");
  const GoalManager* goals = Goals();
  // Fewer than two goal boxes selects the dialog without goals: one box gives that dialog, two
  // give the one with goals. With no goal manager the goals dialog is used.
  levelClearedDialog =
      goals && goals->GetGoalBoxCount(true) < 2 ? noGoalsLevelClearedDialog : goalsLevelClearedDialog;
  // Next waits for the win's records below: leaving before them would lose the level's report.
  ToggleClickBlocker(true);
  if (LevelComplete* dialog = levelClearedDialog.get()) {
    dialog->DisplayWin();
    dialog->DisplayDialog();
  }
  BoardServices::PlayAudio("win3", 0.8f);
  co_await engine::WaitForSeconds{0.5f};
  if (levelResults) {
    // Both bonus values are read before LevelUpRevavedBonus, so the report shows the bonus the
    // level was played with and not the one just earned.
    levelResults->revavedBonusLastFailLevel = std::to_string(LevelServices::Player().FirstAttemptUsedLevel());
    levelResults->revavedBonusLevel = std::to_string(std::clamp(LevelServices::RevavedBonus(), 0, 3));
  }
  LevelServices::LevelUpRevavedBonus();
  // The level's mission progress is kept for the mission; the home shows it arriving.
  if (MissionManager* missions = MissionManager::i.get())
    if (PlayerManager* economy = PlayerManager::instance.get())
      economy->AdjustMissionProgress(missions->GetNewGoalProgress(false));
  // Has to come before LogLevelEnd, which drops the record that holds the level number.
  AppAnalytics::SetFirebaseUserProperty("lastLevelNumberCompleted",
                                        levelAnalyticData ? levelAnalyticData->levelNumber : std::string());
  LogLevelEnd();
  // Now that the report is out, the buttons of the cleared dialog may be used.
  ToggleClickBlocker(false);
  if (engine::GameObject* cover = tutorialBoardBlocker.get()) cover->SetActive(false);
  RunLevelEndEvent();
}

void GameManager::LogLevelEnd() {
  // One report per attempt: a late callback, a second tap or a scene change finds it done.
  if (levelEnded_ || !levelAnalyticData || !levelResults) return;
  // Set as soon as the report begins. GiveUp, LoseAHeart, the continues and the quit path test the
  // same flag, so they also see the level as finished.
  levelEnded_ = true;
  const WordManager* words = WordManager::instance.get();
  levelAnalyticData->wordsMade = words ? words->GetWordsFoundCount() : 0;
  const ScoreManager* score = ScoreManager::instance.get();
  const int points = score ? score->GetLevelScore() : 0;
  // The setting gates the telemetry alone; the end report below is sent either way.
  if (LevelEndReport::ReportingOn()) {
    telemetry.Send(levelAnalyticData->endResult, levelAnalyticData->cardsRemaining, levelAnalyticData->score);
  }
  LevelEndReport::Send(*levelAnalyticData, *levelResults, points, levelTime,
                       LevelServices::LiveEventInProgress());
  // Both records are gone after this, so anything that still needs their values must read them
  // before calling this method.
  levelAnalyticData.reset();
  levelResults.reset();
}

void GameManager::RunLevelEndEvent() {
  if (!levelEndEvent.empty()) BoardServices::LogEvent(levelEndEvent, {}, true);
}

void GameManager::NextButtonClicked() {
  // Closes the dialog that DisplayWinDialogue chose, then stays in the scene for a current level
  // below 15 and goes home from 15 on.
  if (LevelComplete* dialog = levelClearedDialog.get()) dialog->CloseDialog(false);
  const int current = PlayerCurrentLevel();
  if (current < 15) {
    // A test level does not move the current level on, so it earns no level reward.
    if (current == 11 && !isTestLevel) {
      engine::Ref<GameManager> self(this);
      // The play dialog waits for the reward's callback, so the two are not shown over each other.
      PlayGameSceneSuitcaseReward(30, [self] {
        if (GameManager* game = self.get()) game->DisplayPlayDialog();
      });
      return;
    }
    DisplayPlayDialog();
    return;
  }
  CrossfadeHome();
}

// The level's picture under the cleared dialog's dimming fades in over the board, stays
// through the load and fades out over the home scene.
void GameManager::CrossfadeHome() {
  // The duration is split evenly: a crossfade of 1 s spends 0.5 s covering this scene and 0.5 s
  // uncovering the next.
  const float half = sceneCrossfadeDuration * 0.5f;
  SceneTransitionHelper* overlay = sceneTransitionHelper.get();
  if (!overlay) {
    LoadHomeScene(false);
    return;
  }
  const engine::GameObject* background = bgCanvas.get();
  const engine::Image* picture = background ? background->GetComponent<engine::Image>() : nullptr;
  const LevelComplete* dialog = levelClearedDialog.get();
  const engine::Image* dim = dialog ? dialog->gameObject()->GetComponent<engine::Image>() : nullptr;
  // Picture and dimming are read from the scene's own objects. Without a picture the sprite is
  // null, and without a dialog image the colour is opaque black.
  overlay->SetupOverlay(picture ? picture->sprite() : nullptr,
                        dim ? dim->color() : engine::Color{0, 0, 0, 1});
  engine::Ref<GameManager> self(this);
  engine::Ref<SceneTransitionHelper> fade(overlay);
  overlay->FadeInOverlay(
      [self, fade, half] {
        GameManager* game = self.get();
        if (!game) return;
        if (SceneTransitionHelper* o = fade.get()) {
          // The overlay must be made to survive and told to fade out before the load starts,
          // because the rest of this scene goes with it. It then destroys itself when the fade
          // ends, as it no longer belongs to a scene that would remove it.
          o->DontDestroyThisOnLoad();
          o->FadeOutInNextScene(
              [fade] {
                if (SceneTransitionHelper* done = fade.get()) done->DestroyThis();
              },
              0.f, half);
        }
        game->LoadHomeScene(false);
      },
      0.f, half);
}

void GameManager::DisplayPlayDialog() {
  DialogBox* box = playLevelDialogBox.get();
  if (!box) {
    // A scene without the DialogBox component just has its plain object switched on.
    if (engine::GameObject* dialog = playLevelDialog.get()) dialog->SetActive(true);
    return;
  }
  // A test level's prompt shows on any level: it never reloads the scene in its place.
  if (isTestLevel) {
    box->DisplayDialogNoPunch();
    if (PlayLevel* play = playLevel.get()) play->SetupTestMenuStartPopup();
    return;
  }
  box->DisplayDialog();
}

void GameManager::PlayGameSceneSuitcaseReward(int coinRewardAmount, const Action& callback) {
  ISuitcasePopup* popup = SuitcasePopup();
  // The callback belongs to the popup when there is one. The coins are added right after the popup
  // starts and do not wait for it to finish.
  if (popup) popup->PlayCoinReward(coinRewardAmount, callback);
  LevelServices::AddCoins(coinRewardAmount, "gameScene_suitcase");
  // A build without the popup pays the coins and plays on.
  if (!popup && callback) callback();
}

ISuitcasePopup* GameManager::SuitcasePopup() {
  // A popup made earlier is reused. The cast yields null when nothing is stored yet or the
  // component does not offer the interface.
  if (auto* shown = dynamic_cast<ISuitcasePopup*>(suitcaseAnimation.get())) return shown;
  // Made the first time a reward is shown, over everything else of the scene.
  engine::GameObject* background = bgCanvas.get();
  engine::GameObject* canvas = background ? background->parent() : nullptr;
  engine::GameObject* made =
      canvas ? engine::Instantiate(ISuitcasePopup::kTemplate, &canvas->transform()) : nullptr;
  ISuitcasePopup* popup = made ? made->GetComponent<ISuitcasePopup>() : nullptr;
  // Stored for the next reward. If the popup could not be made this stores null, and the next call
  // tries again.
  suitcaseAnimation = dynamic_cast<engine::Component*>(popup);
  return popup;
}

void GameManager::LoadHomeScene(bool updateBG) {
  // Leaves in a fixed order: boosts and records are dropped, the mark of a level in progress goes,
  // and the downloaded text is cleared so the next game scene loads the level asset.
  if (updateBG) UpdateBg();
  LeaveLevel();
  platform::Prefs::DeleteKey("InGameScene");
  LevelServices::downloadedLevelData.clear();
  // A build without the home scene plays on: the level loads afresh.
  engine::SceneManager::LoadSceneAsync(engine::SceneManager::HasScene("Home") ? "Home" : "Game");
}

void GameManager::Test_AddKeys(int keysToAdd) {
  engine::Debug::Log("ENDED DAILY");
  gameIsWon = true;
  const ScoreManager* score = ScoreManager::instance.get();
  LevelServices::dailyChallengeEndData.score = score ? score->GetLevelScore() : 0;
  LevelServices::dailyChallengeEndData.cardsLeft = gameDeck ? gameDeck->GetDeckSizeRemaining() : 0;
  // The day's stored count goes too, as after a daily level won with all its keys.
  platform::Prefs::DeleteKey("AllDonesInARow");
  if (const std::optional<std::string> day =
          ContinueTable::DailyKey(currentLevelData ? currentLevelData->dailyChallengeDate : ""))
    platform::Prefs::DeleteKey(*day);
  LevelServices::keysEarned = keysToAdd;
  PauseHelpingHand();
  // As a daily level won with all its keys: its dialog, whose collect flies them to the calendar.
  if (engine::GameObject* dialog = keyWinDialog.get()) {
    dialog->SetActive(true);
    // The row shows at most kKeys keys, while keysEarned keeps the full number that was asked for.
    if (engine::GameObject* flight = animatedKeys.get())
      if (IKeysFlight* keys = flight->GetComponent<IKeysFlight>())
        keys->Setup(std::min(keysToAdd, KeyScoreTracker::kKeys), true);
    return;
  }
  SendDailyChallengeEnd(true);
  FlyKeysToCalendar(true);
}

// What every way out to the home or the calendar leaves behind: no boost stays chosen with its
// coins set aside for a level the player did not start.
void GameManager::LeaveLevel() {
  // Records that have not been sent are dropped here, so LogLevelEnd or SendDailyChallengeEnd must
  // run before this.
  ClearSelectedBoost();
  LetterBox::ResetShared();
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->ClearBoostCoinsSelected();
  levelAnalyticData.reset();
  levelResults.reset();
}

void GameManager::LoadCalenadarScene() {
  LeaveLevel();
  // The calendar comes with the daily challenge's scenes; until it is in, the way out is home.
  using engine::SceneManager;
  SceneManager::LoadSceneAsync(SceneManager::HasScene("Calendar") ? "Calendar"
                               : SceneManager::HasScene("Home")   ? "Home"
                                                                  : "Game");
}

void GameManager::FlyKeysToCalendar(bool collectAll) {
  engine::GameObject* flight = animatedKeys.get();
  IKeysFlight* keys = flight ? flight->GetComponent<IKeysFlight>() : nullptr;
  // Without a flight the calendar is loaded directly, and that path calls LeaveLevel itself. With
  // one, LeaveLevel runs here and the flight ends by loading the calendar.
  if (!keys) {
    LoadCalenadarScene();
    return;
  }
  LeaveLevel();
  const int earned = LevelServices::keysEarned;
  if (collectAll) {
    keys->Setup(earned, true);
  } else {
    const OutOfCardsDialogV2* dialog = outOfCardsDialog.get();
    // The keys start from the dialog's own row, or from a fixed point when there is no dialog. The
    // dialog's row is then set to 0, so the same keys are not shown twice.
    keys->Setup(earned, dialog ? dialog->KeyRowCentre() : engine::Vector2{540, 760});
    if (OutOfCardsDialogV2* shown = outOfCardsDialog.get()) shown->DisplayKeys(0);
  }
  keys->Play();
}

// For a flight whose row has already been given by Setup, as Test_AddKeys does before its dialog
// is used.
void GameManager::FlyKeysAsSetUp() {
  engine::GameObject* flight = animatedKeys.get();
  IKeysFlight* keys = flight ? flight->GetComponent<IKeysFlight>() : nullptr;
  if (!keys) {
    LoadCalenadarScene();
    return;
  }
  LeaveLevel();
  keys->Play();
}

void GameManager::ReloadScene() { engine::SceneManager::LoadSceneAsync("Game"); }

void GameManager::UpdateBg() {
  // The choice is stored first, so it is kept even when the scene has no location changer to show
  // it.
  platform::Prefs::SetString("displayedChanged", "Hawaii");
  if (auto* changer = dynamic_cast<ILocationChanger*>(locationChanger.get())) changer->DisplayBgChange(false);
}

void GameManager::PlayCloseClick() { BoardServices::PlayAudio("closeHit", 0.8f); }

// ---- Out of cards, continues and the ways out ----

int GameManager::LevelNumberOfRecords() const {
  // Daily levels carry 0 and test levels -1, so only a positive number is used for records; the
  // player's current level stands in otherwise.
  return currentLevelData && currentLevelData->levelNumber && *currentLevelData->levelNumber > 0
             ? *currentLevelData->levelNumber
             : PlayerCurrentLevel();
}

// A continue paid with coins: checks, payment, then the cards. It returns false before payment
// when the deck or economy is missing, a continue is still running, the level has ended or the
// coins do not suffice.
bool GameManager::AddAdditionalCards() {
  GameDeck* deck = gameDeck.get();
  PlayerManager* economy = PlayerManager::instance.get();
  if (!deck || !economy || continuing_ || levelEnded_) return false;
  // Multiplied in 64 bits and clamped, because the product can pass int's range: 1,048,576 times
  // 3,000 is 3,145,728,000, above the limit of 2,147,483,647.
  const long long wide = static_cast<long long>(costMultiplier) * GameValues::GetValue("ValueExtraCards");
  const int price = static_cast<int>(std::clamp<long long>(wide, 0, std::numeric_limits<int>::max()));
  if (!economy->CheckIfEnoughCoins(price)) {
    // The out-of-cards dialog stays open behind the store, so the player can try again with more
    // coins.
    LevelServices::OpenStore("continue_playOnWithoutEnoughCoins");
    return false;
  }
  const bool daily = Mode() == GameModes::Daily;
  const char* countKey = daily ? "DailyContinueCardCount" : "ContinueCardCount";
  // The cards the deck really adds: the stored count, 5 when none is stored.
  const int cards = platform::Prefs::GetInt(countKey, 5);
  if (daily) {
    const std::string day = currentLevelData ? currentLevelData->dailyChallengeDate : std::string();
    GameEvents::Log("daily_challenge_continue_used",
                    GameEvents::TextParameters{{"challengeDay", day},
                                               {"coinCost", std::to_string(price)},
                                               {"continue_card_count", std::to_string(cards)}},
                    true);
    const PlayerManager::ExtraData extra = {{"challengeDay", day}};
    // A refused payment returns before continuing_ is set or the dialog closes, so another tap is
    // still possible.
    if (!economy->AdjustCoins(-price, "used", "daily_challenge_continue_used", &extra)) return false;
  } else {
    const int number = LevelNumberOfRecords();
    GameEvents::Log("continue_used",
                    GameEvents::IntParameters{
                        {"levelNumber", number}, {"coinCost", price}, {"continue_card_count", cards}},
                    true);
    const PlayerManager::ExtraData extra = {{"levelType", "main"}, {"levelNumber", std::to_string(number)}};
    if (!economy->AdjustCoins(-price, "used", "continue_used", &extra)) return false;
  }
  // Paid: the dialog goes and no second tap can reach it.
  continuing_ = true;
  outOfCards = false;
  ToggleClickBlocker(true);
  if (DialogBox* dialog = outOfCardsDialogBox.get()) dialog->CloseDialog();
  // Makes the next deal count as a startup deal, so FlipNewCard triggers the helping hand as it
  // does at the level's start.
  deckStartup = true;
  IncreaseExtraCardCost();
  engine::Ref<GameManager> self(this);
  deck->AddAdditionalCards(
      [self] {
        GameManager* game = self.get();
        if (!game) return;
        // Released once the deck has its new cards; from then on a further continue can be bought.
        game->continuing_ = false;
        game->GetNextCard();
        // The record may have been dropped while the cards were moving, hence the test.
        if (levelAnalyticData) levelAnalyticData->continueUsed += 1;
        game->TriggerHelpingHand(false);
      },
      0);
  return true;
}

void GameManager::IncreaseExtraCardCost() {
  // Doubles with every continue; a bound far past any balance keeps the price in range.
  constexpr int kMaxMultiplier = 1 << 20;
  // A multiplier of 4 becomes 8, and 1,048,576 stays where it is. The doubling itself cannot
  // overflow, since the value never starts above the bound.
  costMultiplier = std::min(costMultiplier * 2, kMaxMultiplier);
  if (OutOfCardsDialogV2* dialog = outOfCardsDialog.get()) dialog->SetCostMultiplierText(costMultiplier);
}

void GameManager::AddRewardedVideoCards(int timesWatchedAd, bool shouldRewardRemainder) {
  GameDeck* deck = gameDeck.get();
  if (!deck || levelEnded_) return;
  // Prepares the same state as a coin continue, but charges nothing and leaves the price alone.
  // The deck gets no callback here, so this method does not deal the next card.
  deckStartup = true;
  outOfCards = false;
  deck->AddAdditionalRewardedCards(nullptr, timesWatchedAd, shouldRewardRemainder);
}

void GameManager::TogglePowerupDisplayed(bool updateCoinText) {
  powerupOfferDisplayed = false;
  if (updateCoinText) UpdateCoinsText();
}

void GameManager::GiveUp() {
  if (levelEnded_) return;
  // The loss is settled before the dialogs change, so closing the scene from the try-again dialog
  // costs nothing more.
  LoseAHeart();
  if (DialogBox* dialog = outOfCardsDialogBox.get()) dialog->CloseDialog();
  if (PlayLevel* play = playLevel.get()) play->SetupTryAgain();
  DisplayPlayDialog();
}

void GameManager::UserQuitsEarly() {
  if (Mode() == GameModes::Daily) {
    // A daily quit costs no heart. Both fields are set before the calendar loads, which tells that
    // scene the player quit with no keys.
    LevelServices::quittingDaily = true;
    LevelServices::keysEarned = 0;
    LoadCalenadarScene();
    return;
  }
  // A level left unwon counts nothing toward the mission.
  ClearMissionProgress();
  // A level already ended (given up) has had its heart: leaving costs nothing more.
  if (!levelEnded_) {
    // The bonus values are recorded before the heart is taken, and the result is written before
    // LogLevelEnd sends it and drops the record.
    SetLossRevavedValues();
    LevelServices::AdjustHearts(-1, true);
    if (levelAnalyticData) levelAnalyticData->endResult = "abandon";
    LogLevelEnd();
  }
  LoadHomeScene(false);
}

void GameManager::SetCardCountWhenScoreComplete() {
  telemetry.SetCardCountWhenScoreComplete(levelAnalyticData ? levelAnalyticData->cardsRemaining : 0);
}

// The daily challenge's end: all keys bring the party and the calendar; fewer bring the
// out-of-cards dialog with the keys earned.
engine::Routine GameManager::DailyChallengeCleared() {
  // Clicks are blocked for the whole wait and any celebration, and released just before a dialog
  // opens.
  ToggleClickBlocker(true);
  co_await engine::WaitForSeconds{1.2f};
  const KeyScoreTracker* tracker = dailyChallengeBox.get();
  // Read after the first wait and then used throughout, so all the later choices agree. A missing
  // tracker counts as no keys.
  const int keys = tracker ? tracker->GetKeysEarned() : 0;
  if (keys >= KeyScoreTracker::kKeys) {
    if (engine::GameObject* party = confetti.get()) party->SetActive(true);
    BoardServices::PlayAudio("win", 0.8f);
    BoardServices::PlayAudio("confettiPop", 0.3f);
    if (DialogueManager* cheer = textAnimController.get()) cheer->Click();
    co_await engine::WaitForSeconds{2.f};
    if (DialogueManager* cheer = textAnimController.get()) cheer->DisableText();
    if (engine::GameObject* party = confetti.get()) {
      if (party->transform().childCount() > 0) party->transform().GetChild(0)->gameObject()->SetActive(false);
    }
  } else {
    BoardServices::PlayAudio("gameOver", 0.8f);
  }
  // The end event reads rewardAmount and the flight reads keysEarned, so both are set before any
  // dialog can lead on to them.
  LevelServices::dailyChallengeEndData.rewardAmount = keys;
  LevelServices::keysEarned = keys;
  PauseHelpingHand();
  StopPowerShimmer();
  ToggleClickBlocker(false);
  if (keys >= KeyScoreTracker::kKeys) {
    if (const std::optional<std::string> day =
            ContinueTable::DailyKey(currentLevelData ? currentLevelData->dailyChallengeDate : "")) {
      // With the day's count gone, the next attempt at this challenge starts its continues from
      // the beginning.
      platform::Prefs::DeleteKey(*day);
    }
    platform::Prefs::DeleteKey("AllDonesInARow");
    if (engine::GameObject* dialog = keyWinDialog.get()) {
      // The count is set while the dialog is still hidden, so it opens with the right number.
      if (IKeyWinDialog* complete = dialog->GetComponent<IKeyWinDialog>()) complete->UpdateKeyCount(keys);
      dialog->SetActive(true);
      co_return;
    }
    // Reached only without a win dialog; otherwise the routine has ended above without sending the
    // event or starting the flight.
    SendDailyChallengeEnd(true);
    FlyKeysToCalendar(true);
    co_return;
  }
  // Both conditions are needed: a player with no keys still gets the out-of-cards dialog even when
  // the continues are used up.
  if (keys > 0 && DailyContinuesUsedUp()) {
    if (engine::GameObject* dialog = allDoneDialog.get()) {
      if (auto* done = dialog->GetComponent<IAllDoneDialog>()) done->UpdateKeyCount(keys);
      dialog->SetActive(true);
      co_return;
    }
  }
  if (DialogBox* dialog = outOfCardsDialogBox.get()) dialog->DisplayDialog();
  if (OutOfCardsDialogV2* dialog = outOfCardsDialog.get()) dialog->DisplayKeys(keys);
}

// The day's count of continues has reached the daily table's last entry.
bool GameManager::DailyContinuesUsedUp() const {
  const std::optional<std::string> day =
      ContinueTable::DailyKey(currentLevelData ? currentLevelData->dailyChallengeDate : "");
  const std::vector<int> table =
      ContinueTable::Read(AppAnalytics::GetFirebaseRCStrValue("continue_used_daily"), "continue_used_daily");
  // A date that gives no key, or a day with nothing stored, counts as 0.
  const int stored = day && platform::Prefs::HasKey(*day) ? platform::Prefs::GetInt(*day, 0) : 0;
  // The larger count wins, the same choice that ContinueTable::Daily makes for its index.
  const int count = std::max(LevelServices::dailyChallengeEndData.numOfContinues, stored);
  // With the built-in seven entries the last index is 6, so a count of 6 is used up and 5 is not.
  return !table.empty() && count >= static_cast<int>(table.size()) - 1;
}

void GameManager::SendDailyChallengeEnd(bool rewardAccepted) {
  // Shares levelEnded_ with LogLevelEnd, so a daily level is reported once however its end is
  // reached.
  if (levelEnded_) return;
  levelEnded_ = true;
  const DailyChallengeEndData& end = LevelServices::dailyChallengeEndData;
  const LevelCompleteData* data = levelAnalyticData.get();
  auto text = [](int value) { return std::to_string(value); };
  // Joined in a fixed order: shield, helping hand, first class, for example "true,false,true". The
  // power-ups below follow as undo, wild card, hammer, fan, for example "1,0,2,0".
  const std::string boosts =
      data ? data->shieldUsed + "," + data->revavedUsed + "," + data->firstClassUsed : "";
  const std::string powerups = data ? text(data->undoCount) + "," + text(data->wildCardCount) + "," +
                                          text(data->hammerCount) + "," + text(data->fanCount)
                                    : "0,0,0,0";
  GameEvents::Log("daily_challenge_end",
                  GameEvents::TextParameters{{"challengeDay", text(end.challengeDay)},
                                             {"rewardAccepted", rewardAccepted ? "true" : "false"},
                                             {"rewardAmount", rewardAccepted ? text(end.rewardAmount) : "0"},
                                             {"rewardDay", engine::Clock::Now().ToYyyyMMdd()},
                                             {"continue_usedCount", data ? text(data->continueUsed) : "0"},
                                             {"score", text(end.score)},
                                             {"cardsLeft", text(end.cardsLeft)},
                                             {"attemptsBeforeRewardCollected", "0"},
                                             {"boosts_on", boosts},
                                             {"powerUp_usedCounts", powerups},
                                             {"levelEnd", text(PlayerCurrentLevel())}},
                  true);
}

void GameManager::SendDataAndReloadScene() {
  // Tested here as well as in SendDailyChallengeEnd, because a second call would otherwise still
  // count another try.
  if (levelEnded_) return;
  SendDailyChallengeEnd(false);
  // Raised after the event has gone out, so it counts finished attempts. The records are dropped
  // last, since the event reads them.
  LevelServices::dailyChallengeEndData.numTries += 1;
  LetterBox::ResetShared();
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->ClearBoostCoinsSelected();
  levelAnalyticData.reset();
  levelResults.reset();
}

namespace {
// Every engine starts without the last one's level.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("GameManager", [] {
  GameManager::instance.reset();
  GameManager::currentLevelData.reset();
  GameManager::isDraggingCard = false;
  GameManager::roundComplete = engine::UIEvent<>{};
  GameManager::levelAnalyticData.reset();
  GameManager::levelResults.reset();
  GameManager::testLevelPromptShown = false;
});
}  // namespace

}  // namespace game
