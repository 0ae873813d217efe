#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/cards/GameDeck.h"
#include "board/goals/KeyScoreTracker.h"
#include "board/rows/ZodezazLock.h"
#include "board/turn/LevelResults.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "level/dialogs/LevelComplete.h"
#include "level/dialogs/ZodezazLockPopup.h"
#include "level/game/LevelCompleteData.h"
#include "level/game/LevelTelemetry.h"
#include "level/presentation/ZodezazSequence.h"
#include "tween/flyby/TweenServices.h"

namespace game {

class DialogBox;
class DialogueManager;
class ISuitcasePopup;
class ILocationChanger;
class AirplaneFlyby;
class GameDeck;
class GameRow;
class AnimateRevaved;
class CardFlip;
class HammerPowerupHelper;
class HelpingHandBoost;
class AnimatedFTB;
class BoostBtn;
class HammerSequence;
class PowerUpBtn;
class PowerupOfferPopup;
class WildCard;
class OutOfCardsDialogV2;
class PlayLevel;
class QuitLevelDialog;
class GoalManager;
class LetterBox;
class LevelComplete;
class LevelTransition;
class ObjectToggleHelper;
class SceneTransitionHelper;
class ScoreManager;
class UndoManager;
class WordManager;

// The game scene's controller: finds and loads the level, sets the board up,
// plays the intro, runs every turn and the win.
class GameManager final : public engine::Behaviour, public IGameManager, public IFactPanelHost {
 public:
  using Action = std::function<void()>;

  static engine::Ref<GameManager> instance;
  static std::optional<Level> currentLevelData;
  static bool isDraggingCard;
  static engine::UIEvent<> roundComplete;
  static std::unique_ptr<LevelCompleteData> levelAnalyticData;
  static std::unique_ptr<LevelResults> levelResults;
  static bool testLevelPromptShown;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Scene set-up and level loading.
  void SetupLevelData();
  void LoadLevelData();
  void ValidLevelAvailable(bool isValidLevel);
  void ValidLevelDataLoaded(Level level);
  void CheckForTutorial();
  void SetLevelHeader();
  void SetTimelineAudio();
  void ShieldBoostRedeemed();
  bool GetTestStatus() const { return isTestLevel; }

  // Board set-up and intro.
  void ValidLevelLoaded();
  // Switches the scene objects listed for the current level.
  void ToggleObjects();
  void CheckForShieldBoost();
  void CheckForScoreBoost();
  void CheckForHelpingHand();
  void CheckGameMode();
  void BuildDeck();
  void SetupWinConditions();
  void SetupBoard();
  void CheckForFirstTimeBonus();
  void SetPlayLevelHeader();
  void UpdatePlayLevelDailyHeader();
  void FadeInBoard();
  void TriggerTutorial();
  // Level 16's tutorial deals its first card with a letter multiplier of 2.
  void ModifyDeckForTutorial();
  // From now on the tutorial's board cover shows and hides with the board cover.
  void TurnOfTutorialBlocker();
  void TransitionAnimation();
  bool GetScoreBonusStatus() const { return scoreBonusOn; }
  // The multiplier of the nth bonus box (0 first) at bonus level L.
  static int RevavedBonusMultiplier(int index, int bonusLevel);

  // Turn flow.
  engine::Routine FlipNewCard(bool goalsComplete);
  void CheckForNextCard(bool goalsComplete);
  void RoundEnded(bool shouldTurnOffBlocker);
  void SkipCard();
  void GameDeckInitializedComplete();
  void ToggleClickBlocker(bool value);
  // Lights a boost's toggle on the board: its dim picture off, its mark on.
  static void ShowBoostOn(engine::Toggle* toggle);
  const std::vector<std::string>& GetCreatedWords() const { return wordsCreated; }
  bool DidPlayerMakeWord(const std::string& word) const;
  std::vector<std::string> GetWords() const;
  GameDeck* GetGameDeck() const { return gameDeck.get(); }
  const std::vector<engine::Ref<GameRow>>& GetGameRows() const { return gameRows; }
  int GetSideDeckRemaining() const;
  bool DeckIsEmpty() const;
  bool DeckIsEmptyTut() const;
  void ReplaceCardInDeck(const Card& card, int index);
  void WildCardDeckCheck();
  // The pause before each flip: the stored "FlipDelay" (".2" when absent, 0 when unreadable).
  static float ReadFlipDelay(const std::string& text);
  // The deal that finds the deck empty.
  void NoCardsRemain();
  // The player gives up after running out of cards: the level ends as a loss and costs a heart,
  // once however often it is asked.
  void LoseAHeart();
  // The mission progress made in this level is dropped (a level lost or left).
  void ClearMissionProgress();

  // Out of cards and continues. A continue for coins: false when nothing was paid (too few
  // coins, the level over, a continue already dealing).
  bool AddAdditionalCards();
  void IncreaseExtraCardCost();
  void AddRewardedVideoCards(int timesWatchedAd, bool shouldRewardRemainder);
  void DisplayCardsOffer() { powerupOfferDisplayed = true; }
  // The offer has gone: coin changes reach the coin texts again (rewritten now when asked).
  void TogglePowerupDisplayed(bool updateCoinText);
  // The out-of-cards dialog's give up: the heart, then the play dialog offers the level again.
  void GiveUp();
  // The exit dialog's quit: the level is abandoned (a heart in a normal level) and left.
  void UserQuitsEarly();
  engine::Routine DailyChallengeCleared();
  void SendDailyChallengeEnd(bool rewardAccepted);
  void SendDataAndReloadScene();
  // Whether this attempt's end has been reported (or, in a daily challenge, its records sent).
  bool LevelEnded() const { return levelEnded_; }

  // Win and next level.
  void AddPointsRemainingCards();
  engine::Routine DisplayWinDialogue();
  void SetLevelEndEvent(const std::string& eventText) { levelEndEvent = eventText; }
  void RunLevelEndEvent();
  void NextButtonClicked();
  void DisplayPlayDialog();
  void PlayGameSceneSuitcaseReward(int coinRewardAmount, const Action& callback);
  ISuitcasePopup* SuitcasePopup();
  void LoadHomeScene(bool updateBG);
  void LoadCalenadarScene();
  // The earned keys fly from the level-end dialog into the calendar, which loads under them;
  // without the keys' layer the calendar simply loads.
  void FlyKeysToCalendar(bool collectAll);
  // The same flight from the row the showing dialog set up.
  void FlyKeysAsSetUp();
  // The board testing page's: ends the daily level in play as won with these keys, which
  // the calendar then collects.
  void Test_AddKeys(int keysToAdd);
  void ReloadScene();
  void UpdateBg();
  // The postcard's close and the airplane's end (IFactPanelHost).
  void FadeOutBGPopup();
  void FadeInFact() override;
  bool GetWonStatus() const { return gameIsWon; }
  // Moves a popup of the level onto the background canvas.
  void SetMaxBox(engine::Transform* target);
  void PlayCloseClick();
  // The level-end report.
  void LogLevelEnd();

  // IGameManager
  const Level* CurrentLevelData() const override { return currentLevelData ? &*currentLevelData : nullptr; }
  GameModes Mode() const override;
  int PlayerCurrentLevel() const override;
  bool IsTestLevel() const override { return isTestLevel; }
  bool ScoreBonusOn() const override { return scoreBonusOn; }
  bool GameIsWon() const override { return gameIsWon; }
  bool IsDraggingCard() const override { return isDraggingCard; }
  LevelResults* Results() override { return levelResults.get(); }
  const Card* GetActiveCard() const override;
  void GetNextCard() override;
  void RoundEnded() override;
  void CheckForWin(bool forceWin) override;
  void AdjustDeckSize(int value) override;
  void WordCreated(const std::string& word) override { wordsCreated.push_back(word); }
  void AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) override;
  void AnimateCardRejected(LetterBox& box, LetterBoxStatus status) override;
  void AnimateCardFromPlace(LetterBox& box, const Card& card) override;
  void SetDragTarget(LetterBox* box) override;
  void ClearDragTarget(LetterBox* onlyIf) override;
  bool CheckDragTarget() const override;
  void ExecuteDragTarget() override;
  void SetDraggingCard(bool value) override { isDraggingCard = value; }
  void SetClickBlocker(bool on) override { ToggleClickBlocker(on); }
  void ResetFloaterCard() override;
  void AddToFlyInList(engine::GameObject* flyingCard) override;
  void AddValidZodezazBox(LetterBox* box) override;
  void RemoveValidZodezazBox(LetterBox* box) override;
  void SetZodezazBox(std::function<void()> callback, int rowNum) override;
  void ClearZodezazdList() override { zodezazLock.ClearZodezazdList(); }
  void UndoTriggered() override;
  // The deck's own undo puts the count back at once, so the skip's return has none to show.
  void UpdateDeckSizeUndoSkip() override {}
  void SetSmashTriggered(bool value) override { smashTriggered = value; }
  bool SmashTriggered() const override { return smashTriggered; }
  bool HammerTriggered() const override { return hammerTriggered; }
  void SetHammerTriggered(bool value) override { hammerTriggered = value; }
  // The level telemetry, recorded while the level has a telemetry record.
  void UpdateTurnData(int score) override { telemetry.UpdateTurnData(score); }
  void UndoTurn() override { telemetry.UndoTurn(); }
  void SetCardCountWhenScoreComplete() override;
  void UndoSkipTriggered() override;
  void HammerPowerupNew(LetterBox* targetBox) override;
  // A daily challenge's keys light as the score reaches their thresholds.
  void UpdateDailyChallengeProgress() override;
  void ChangeUndoBtnStatus(bool status) override;
  void CheckPowerShimmer() override;
  void StopPowerShimmer() override;
  void PauseHelpingHand() override;
  void TriggerHelpingHand(bool skip) override;

  // Power-ups: their use, their payment and their buttons (GameManagerPowerups.cpp).
  void WildCardPowerUp(const std::string& letter);
  void SmashPowerUp(int rowNum);
  void SmashPowerupTutorial();
  void SetupPowerups();
  void SetupItemButtons();
  void SmashBtnSetup();
  void UpdateCoinsText();
  void UpdateItemGui(ItemIDs id);
  void UpdateItemGuis();
  int GetItemCost(ItemIDs id) const;
  // What a power-up button's use opens: the letter choice, the row fans, the hammer's targets.
  void ShowLetterPicker(bool on);
  void ShowFanTargets(bool on);
  void ShowHammerTargets(bool on);
  void DetermineOfferToDisplay();
  bool DisplayPowerupOffer(ItemIDs powerupSelected);
  void SetAnalyticValues(const std::string& powerupType, const std::string& triggeredBy);
  PowerupOfferPopup* GetPowerupPopup() const;
  HammerSequence* GetAnimatedHammer() const;
  void LoadStore();
  // The store from a coin counter: the board's, the lives', the boosts' and the continue's.
  void LoadStoreForGamboardCoins();
  void LoadStoreForLivesCoins();
  void LoadStoreForBoostCoins();
  void LoadStoreOnContinueCoins();
  void StoreClosedEvent();
  void ClearSelectedBoost();
  // The coins set aside by boosts chosen for this level are given back: the level's set-up
  // then pays each chosen boost itself.
  void ResetBoostCoins();
  // A boost chosen for this level is taken from the choices and paid (an owned one, else its
  // coins); true when it was paid, so the level has it.
  bool TakeChosenBoost(ItemIDs id);
  // The Revaved boost of a level started with it (none otherwise).
  void StartHelpingHandBoost();
  HelpingHandBoost* GetHelpingHandBoost() const;
  engine::Ref<HelpingHandBoost> helpingHandBoost;
  engine::Ref<AnimatedFTB> animatedFTB;
  engine::Ref<AnimateRevaved> animateRevaved;
  std::vector<engine::Ref<engine::GameObject>> revavedModes;
  engine::Ref<engine::Text> revavedWord;
  engine::Ref<engine::CanvasGroup> wordTipDiag;

  engine::Ref<PowerUpBtn> undoBtn, wildCardBtn, hammerBtn, smashBtn;
  // The boosts of the play dialog: Revaved, Vozer Odizu and the Zodezaz Shield.
  engine::Ref<BoostBtn> helpingHandBtn, scoreBonusBtn, shieldBtn;
  engine::Ref<WildCard> flyingWildCard;
  engine::Ref<HammerSequence> animatedHammer;
  engine::Ref<HammerPowerupHelper> hammerPowerupHelper;
  engine::Ref<PowerupOfferPopup> powerupOfferPopup;
  engine::Ref<engine::GameObject> letterPicker;
  engine::Ref<engine::GameObject> fanTargets;
  std::vector<engine::Ref<engine::GameObject>> smashBtns;
  std::vector<engine::Ref<engine::Text>> coinTextList;
  engine::Ref<engine::CanvasGroup> undoBtnGroup;
  bool powerupOfferDisplayed = false;

  // The Zodezaz lock: locks a box (unless the shield turns it away); callback runs when it has.
  void AnimateLock(const std::function<void()>& callback, bool shieldActive, int rowNum);

  // Level state.
  bool gameIsWon = false;
  bool scoreBonusOn = false;
  bool zodezazShieldActive = false;
  bool isTestLevel = false;
  bool skipExecuted = false;
  bool deckStartup = true;
  bool tutorialTurnedOffDeck = false;
  bool outOfCards = false;
  bool smashTriggered = false;
  bool hammerTriggered = false;
  float levelTime = 0.f;
  int bonusLevel = 0;
  float sceneCrossfadeDuration = 0.5f;
  std::string levelEndEvent;
  std::vector<std::string> wordsCreated;
  std::vector<engine::Ref<LetterBox>> validZodezazTargets;
  std::vector<engine::Ref<LetterBox>> targetRevavedBoostBoxes;
  ZodezazLock<engine::Ref<LetterBox>> zodezazLock;
  std::vector<engine::Ref<engine::GameObject>> cardsToAnimateIn;

  // Scene references.
  engine::Ref<GameDeck> gameDeck;
  std::vector<engine::Ref<GameRow>> gameRows;
  engine::Ref<engine::GameObject> clickBlocker;
  engine::Ref<engine::GameObject> boardBlocker;
  engine::Ref<engine::GameObject> tutorialBoardBlocker;
  engine::Ref<engine::Text> headerText;
  // The boosts on for this level, lit in the header (dim while off).
  engine::Ref<engine::Toggle> scoreBonusToggle, shieldToggle, wordTipsToggle;
  engine::Ref<engine::Text> tutorialHeaderText;
  engine::Ref<engine::GameObject> playLevelDialog;
  engine::Ref<engine::Text> playLevelDialogHeader;
  engine::Ref<engine::Text> playLevelButtonText;
  engine::Ref<LevelComplete> noGoalsLevelClearedDialog;
  engine::Ref<LevelComplete> goalsLevelClearedDialog;
  engine::Ref<LevelComplete> levelClearedDialog;
  engine::Ref<engine::GameObject> confetti;
  // The cheer typed over the win's confetti.
  engine::Ref<DialogueManager> textAnimController;
  // The scene's dialog for a level that does not exist (after the last shipped one).
  engine::Ref<engine::GameObject> noLevelDialog;
  engine::Ref<engine::CanvasGroup> fadeScreen;
  engine::Ref<engine::CanvasGroup> headerBar, scoreBar, powerupBar, deckBar;
  engine::Ref<engine::GameObject> flyInStartPoint;
  engine::Ref<ScoreManager> scoreManager;
  // The board's show of a Zodezaz lock, the lock's tip and the daily challenge's keys.
  engine::Ref<ZodezazSequence> animatedZodezaz;
  engine::Ref<ZodezazLockPopup> zodezazTip;
  engine::Ref<KeyScoreTracker> dailyChallengeBox;
  // The daily challenge's keys on their way to the calendar, and the dialog of a win with all four.
  // The keys' flight of a daily level (its object carries an IKeysFlight), built by the daily pieces.
  engine::Ref<engine::GameObject> animatedKeys;
  engine::Ref<engine::GameObject> keyWinDialog;
  // The daily dialog once the day's continues are all used (its object carries an IAllDoneDialog).
  engine::Ref<engine::GameObject> allDoneDialog;
  engine::Ref<engine::AudioSource> timelineAudio;
  std::vector<engine::Ref<engine::GameObject>> tapScripts;
  std::vector<engine::Ref<engine::GameObject>> goalBoxShadow;
  // The level's dialogs.
  engine::Ref<PlayLevel> playLevel;
  // The way into the next level, the crossfade home, the level's object switches and the
  // background layer the crossfade pictures.
  engine::Ref<LevelTransition> levelTransition;
  engine::Ref<SceneTransitionHelper> sceneTransitionHelper;
  engine::Ref<ObjectToggleHelper> objectToggleHelper;
  engine::Ref<engine::GameObject> bgCanvas;
  // The location's picture and postcard (an ILocationChanger), and the airplane over them.
  engine::Ref<engine::Component> locationChanger;
  engine::Ref<AirplaneFlyby> airplaneFlyby;
  // The suitcase reward popup (an ISuitcasePopup), made the first time it shows.
  engine::Ref<engine::Component> suitcaseAnimation;
  engine::Ref<DialogBox> playLevelDialogBox;
  engine::Ref<OutOfCardsDialogV2> outOfCardsDialog;
  engine::Ref<DialogBox> outOfCardsDialogBox;
  engine::Ref<DialogBox> normalExitDialog;
  engine::Ref<DialogBox> dailyExitDialog;
  engine::Ref<QuitLevelDialog> quitLevelDialog;
  engine::Ref<DialogBox> heartDialog;
  // The continue price's multiplier: 1, doubled by every continue of this attempt.
  int costMultiplier = 1;
  LevelTelemetry telemetry;
  int lastTutorialLevel = 7;
  // Stand-ins for the timelines the scene does not have yet.
  // The next card's flip off the stack; without one, the flip lasts flipToActiveSeconds.
  engine::Ref<CardFlip> cardFlip;
  float flipToActiveSeconds = 0.3f;
  // The deck's shuffle at the intro; without one the intro waits deckShuffleSeconds.
  engine::Ref<engine::PlayableDirector> deckShuffle;
  float deckShuffleSeconds = 0.5f;

 private:
  GoalManager* Goals() const;
  bool TutorialHidesObjects() const;
  void ApplyLevelNumbers(const Level& level, bool fromAssets);
  void FailLevelLoad(const std::string& why, bool goHome = true);
  bool CheckFits(const Level& level);
  void ScaleRows();
  engine::Routine LoadLevelAsset();
  void FadeScreenOut();
  void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float delay);
  void FadeTrigger(engine::GameObject* bounceTarget, float delay);
  void DisplayStartFlyin(float delay);
  void LaunchStartCard(engine::GameObject* card);
  static void LandStartCard(engine::GameObject* card);
  engine::Routine DeckShuffle();
  engine::Routine AnimateRevavedBonus();
  engine::Routine WinAfterConfetti();
  void CrossfadeHome();
  void LeaveLevel();
  bool DailyContinuesUsedUp() const;
  engine::Routine OutOfCards();
  void SetLossRevavedValues();
  // The steps every paid power-up shares.
  void CountPowerupUse(ItemIDs id);
  void PayForPowerup(ItemIDs id);
  PowerUpBtn* ButtonFor(ItemIDs id) const;
  void ShowBoardCovers(bool on);
  int LevelNumberOfRecords() const;
  engine::Ref<LetterBox> dragTarget_;
  bool levelEnded_ = false;
  bool continuing_ = false;
  std::string downloadedNumberText_;
};

}  // namespace game
