/*
 * Offers a player who has run out of cards ways to go on: pay coins, watch up to three videos, or
 * leave. Enabling the dialog works out how many cards are on offer and picks the panel. After
 * that, button taps and ad handler callbacks drive it, and each panel change clears and rebinds
 * the buttons. The state they share is the count of videos watched, whether the video offer has
 * ended, and whether the player has decided. The offer can end before play resumes, so these are
 * tracked separately and the handlers check them before acting.
 */
#include "level/dialogs/OutOfCardsDialogV2.h"

#include "app/economy/GameValues.h"
#include "app/economy/PlayerData.h"
#include "app/services/AppAnalytics.h"
#include "app/services/GameEvents.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "level/dialogs/DialogBox.h"
#include "level/game/ContinueTable.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/presentation/OutOfCardsSequence.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

using State = OutOfCardsGUIState;

// Listeners add up on a button, so callers clear the old ones first; otherwise one tap would run
// several actions. A button the panel lacks is skipped.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(action));
}

// Keeps a key that was never saved apart from a stored 0, which GetInt with its default would
// merge into one value.
std::optional<int> StoredInt(const std::string& key) {
  if (!platform::Prefs::HasKey(key)) return std::nullopt;
  return platform::Prefs::GetInt(key, 0);
}

}  // namespace

// The card table, price text and ad callbacks are set up on the first show only. The counts and
// the panel are worked out on every enable, counts first because SetupGUI reads currentCardsToAdd.
void OutOfCardsDialogV2::OnEnable() {
  daily_ = LevelServices::mode == GameModes::Daily;
  hasRevavedBonus_ = LevelServices::Player().RevavedBonusLevel() > 0;
  if (!firstShown_) {
    firstShown_ = true;
    if (daily_) {
      numberOfCardsDaily = ContinueTable::Read(AppAnalytics::GetFirebaseRCStrValue("continue_used_daily"),
                                               "continue_used_daily");
    } else {
      numberOfCards =
          ContinueTable::Read(AppAnalytics::GetFirebaseRCStrValue("continue_used"), "continue_used");
    }
    const GameManager* game = GameManager::instance.get();
    SetCostMultiplierText(game ? game->costMultiplier : 1);
    SetupAdCallbacks(false);
  }
  ComputeCounts();
  SetupGUI(adHandler && adHandler->adLoaded, daily_, hasRevavedBonus_);
}

void OutOfCardsDialogV2::OnDisable() {
  if (OutOfCardsSequence* sequence = outOfCardsSequence.get()) sequence->Reset();
}

// Turns the stored counter into this show's offer. ContinueTable returns two values: stored, which
// is saved for the next show, and entry, the extra cards on top of the default. If the entry were
// 2 and the default 5, the saved card count would be 7 while currentCardsToAdd stays 2.
void OutOfCardsDialogV2::ComputeCounts() {
  if (daily_) {
    DailyChallengeEndData& end = LevelServices::dailyChallengeEndData;
    const std::string date =
        GameManager::currentLevelData ? GameManager::currentLevelData->dailyChallengeDate : "";
    // Without a key for the date, the count is kept only in dailyChallengeEndData and nothing is
    // saved under a daily key.
    const std::optional<std::string> key = ContinueTable::DailyKey(date);
    const ContinueTable::Step step =
        ContinueTable::Daily(end.numOfContinues, key ? StoredInt(*key) : std::nullopt, numberOfCardsDaily);
    end.numOfContinues = step.stored;
    if (key) platform::Prefs::SetInt(*key, step.stored);
    currentCardsToAdd = step.entry;
    platform::Prefs::SetInt("DailyContinueCardCount", step.entry + defaultExtraCardsOnContinue);
    engine::Debug::Log("Daily continue entry " + std::to_string(step.entry));
    return;
  }
  const ContinueTable::Step step = ContinueTable::Normal(StoredInt("LossesInARow"), numberOfCards);
  platform::Prefs::SetInt("LossesInARow", step.stored);
  platform::Prefs::SetInt("ContinueCardCount", step.entry + defaultExtraCardsOnContinue);
  currentCardsToAdd = step.entry;
}

// Passing true asks the handler to check again with the callbacks it already holds, as done after
// a video. Passing false registers them, unless the setting turns videos off.
void OutOfCardsDialogV2::SetupAdCallbacks(bool useExistingCallbacks) {
  AdHandler* video = adHandler.get();
  if (!video) return;
  if (useExistingCallbacks) {
    video->Setup();
    return;
  }
  // A missing setting counts as on. Once present, only 1 keeps videos on, so 0 or 2 leaves the
  // handler without callbacks.
  if (platform::Prefs::HasKey("OutOfCardsRewardedVideo") &&
      platform::Prefs::GetInt("OutOfCardsRewardedVideo", 1) != 1) {
    engine::Debug::Log("Out of cards rewarded video is turned off!");
    return;
  }
  // The callbacks may fire after the dialog is gone, so they hold a Ref and look the dialog up
  // each time instead of capturing this.
  engine::Ref<OutOfCardsDialogV2> self(this);
  video->Setup(
      [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->OnAdReady();
      },
      nullptr,
      [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->OnAdNotReady();
      },
      [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->OnAwardGrant();
      });
}

// Picks one of three cases: the video offer applies, the plain offer without videos, or a video
// was watched but no further one can be shown. It runs again when the ad handler reports ready or
// not ready, so it starts by clearing all listeners.
void OutOfCardsDialogV2::SetupGUI(bool isAdReady, bool isDaily, bool hasRevavedBonus) {
  OutOfCardsGUI* view = gui.get();
  if (!view) return;
  view->RemoveAllButtonListeners();
  // A locally saved switch wins over the remote config value.
  const std::string switchText = platform::Prefs::HasKey("AdsEnabledToContinue")
                                     ? platform::Prefs::GetString("AdsEnabledToContinue")
                                     : AppAnalytics::GetFirebaseRCStrValue("continueViaRV_enabled");
  engine::Debug::Log(switchText + " ***********");
  engine::Ref<OutOfCardsDialogV2> self(this);
  auto call = [self](void (OutOfCardsDialogV2::*method)()) {
    return [self, method] {
      if (OutOfCardsDialogV2* d = self.get()) (d->*method)();
    };
  };
  if (ContinueTable::VideoOfferApplies(isAdReady, ended, currentCardsToAdd, switchText)) {
    if (adViewedCount == 0) {
      if (engine::Text* left = view->leftPanelBigCardsNumText.get())
        left->SetText("+" + std::to_string(currentCardsToAdd + defaultExtraCardsOnContinue));
      Bind(view->playOnCoinsButton, call(&OutOfCardsDialogV2::TapPlayOnCoins));
      Bind(view->watchAdButton, call(&OutOfCardsDialogV2::PlayAd));
      view->SetCurrentState(isDaily ? State::RewardedDaily : State::Rewarded);
      if (isDaily) {
        Bind(view->collectKeysButton, call(&OutOfCardsDialogV2::TapCollectKeys));
      } else {
        Bind(view->quitButton, call(&OutOfCardsDialogV2::TapQuit));
      }
    } else {
      Bind(view->watchAnotherAdButton, call(&OutOfCardsDialogV2::PlayAd));
      Bind(view->playOnButton, [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->EndRewardedVideoOffer(true);
      });
    }
    return;
  }
  // This covers both a player who has watched nothing and an offer that has already ended. The
  // card sequence plays only when the table gives extra cards, with index 1 for the bonus panel
  // and 0 for the others.
  if (adViewedCount == 0 || ended) {
    if (isDaily) {
      view->SetCurrentState(State::OriginalDaily);
      DisplayKeys(LevelServices::dailyChallengeEndData.rewardAmount);
    } else {
      view->SetCurrentState(hasRevavedBonus ? State::OriginalRevavedBonus : State::Original);
    }
    if (currentCardsToAdd > 0)
      StartCoroutine(PlaySequenceAfterDelay(view->CurrentState() == State::OriginalRevavedBonus ? 1 : 0,
                                            currentCardsToAdd));
    return;
  }
  // At least one video was watched and the offer is still open, but no next video is available.
  // The watch button now hands out the remaining cards instead of playing an ad.
  Bind(view->watchAnotherAdButton, [self] {
    if (OutOfCardsDialogV2* d = self.get()) d->TapWatchAd(false);
  });
  Bind(view->playOnButton, [self] {
    if (OutOfCardsDialogV2* d = self.get()) d->EndRewardedVideoOffer(true);
  });
}

engine::Routine OutOfCardsDialogV2::PlaySequenceAfterDelay(int index, int cards) {
  co_await engine::WaitForSeconds{animationDelay};
  // The sequence is looked up after the wait, since it may have gone in the meantime.
  if (OutOfCardsSequence* sequence = outOfCardsSequence.get()) sequence->Play(index, cards);
}

void OutOfCardsDialogV2::SetCostMultiplierText(int costMultiplier) {
  // Widened before multiplying so that a large multiplier cannot overflow int. A multiplier of 3
  // and a value of 900 would show 2700.
  const long long price = static_cast<long long>(costMultiplier) * GameValues::GetValue("ValueExtraCards");
  const std::string text = std::to_string(price);
  if (OutOfCardsGUI* view = gui.get()) {
    if (engine::Text* t = view->playOnCoinsNumText.get()) t->SetText(text);
    if (engine::Text* t = view->originalPlayOnCoinsNumText.get()) t->SetText(text);
  }
}

float OutOfCardsDialogV2::GetKeysPanelYPos() const {
  const OutOfCardsGUI* view = gui.get();
  return view && view->CurrentState() == State::RewardedDaily && !ended ? keyRowLocalY : originalKeyRowLocalY;
}

// Uses the first key row that is active in the scene, and a fixed point when neither is.
engine::Vector2 OutOfCardsDialogV2::KeyRowCentre() const {
  const OutOfCardsGUI* view = gui.get();
  if (view)
    for (const engine::Ref<engine::GameObject>* row : {&view->keyRow, &view->originalKeyRow})
      if (const engine::GameObject* r = row->get(); r && r->activeInHierarchy()) return UiKit::CentreOf(r);
  return {540, 760};
}

// Sets both rows, so it does not matter which one the panel shows. Only alpha changes: with 2
// keys, children 0 and 1 are opaque and the rest are at 0.25.
void OutOfCardsDialogV2::DisplayKeys(int keys) {
  OutOfCardsGUI* view = gui.get();
  if (!view) return;
  for (const engine::Ref<engine::GameObject>* row : {&view->keyRow, &view->originalKeyRow}) {
    engine::GameObject* r = row->get();
    if (!r) continue;
    for (int i = 0; i < r->transform().childCount(); ++i) {
      engine::GameObject* key = r->transform().GetChild(i)->gameObject();
      if (auto* image = key->GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = i < keys ? 1.f : 0.25f;
        image->SetColor(c);
      }
    }
  }
}

void OutOfCardsDialogV2::TapPlayOnCoins() {
  GameManager* game = GameManager::instance.get();
  if (!game || decided_) return;
  // The video offer ends only with a paid continue: a player sent to the store for coins
  // comes back to the same offer, videos included.
  if (game->AddAdditionalCards()) EndRewardedVideoOffer(false);
}

// The handler gets the number of videos already watched, so the first video is 0 and the third is
// 2.
void OutOfCardsDialogV2::PlayAd() {
  if (ended || decided_ || adViewedCount >= 3) return;
  if (AdHandler* video = adHandler.get()) video->OnClick(adViewedCount);
}

void OutOfCardsDialogV2::OnAdReady() { SetupGUI(true, daily_, hasRevavedBonus_); }

void OutOfCardsDialogV2::TapWatchAd(bool isReady) {
  if (isReady) {
    PlayAd();
    return;
  }
  // The ended flag is deliberately absent from the checks below: OnAdNotReady ends the offer right
  // after binding this button, and testing the flag would leave the button dead.
  GameManager* game = GameManager::instance.get();
  // The rest of the five cards comes once, and only after a video.
  if (remainderGiven_ || continuedWithVideos_ || decided_ || !game || adViewedCount == 0 ||
      adViewedCount >= 3)
    return;
  remainderGiven_ = true;
  game->AddRewardedVideoCards(adViewedCount, true);
  const OutOfCardsGUI* view = gui.get();
  const State state = view ? view->CurrentState() : State::Original;
  // Reports the video that could not be shown: after the first one was watched this is 2, after
  // the second 3, and 0 in any other state.
  const int videoNumber = state == State::WatchedAd1 ? 2 : state == State::WatchedAd2 ? 3 : 0;
  GameEvents::Log("continueViaRV_adNotAvailable", GameEvents::IntParameters{{"videoNumber", videoNumber}},
                  true);
  EndRewardedVideoOffer(true);
}

// The order matters. SetupGUI must run while the offer is still open, or a player who has watched
// a video would be switched back to the original panel.
void OutOfCardsDialogV2::OnAdNotReady() {
  SetupGUI(false, daily_, hasRevavedBonus_);
  EndRewardedVideoOffer(false);
}

// The count goes up before the cards are added, so AddRewardedVideoCards receives 1, 2 or 3.
// Grants arriving after the offer has ended or the player has decided are ignored.
void OutOfCardsDialogV2::OnAwardGrant() {
  GameManager* game = GameManager::instance.get();
  if (ended || decided_ || !game || adViewedCount >= 3) return;
  ++adViewedCount;
  game->AddRewardedVideoCards(adViewedCount, false);
  OutOfCardsGUI* view = gui.get();
  if (view)
    view->SetCurrentState(adViewedCount == 1   ? State::WatchedAd1
                          : adViewedCount == 2 ? State::WatchedAd2
                                               : State::WatchedAd3);
  if (adViewedCount < 3) {
    // The next video may be asked for at once; the check answers when one is loaded.
    if (view) {
      view->RemoveAllButtonListeners();
      engine::Ref<OutOfCardsDialogV2> self(this);
      Bind(view->watchAnotherAdButton, [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->PlayAd();
      });
      Bind(view->playOnButton, [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->EndRewardedVideoOffer(true);
      });
    }
    // Runs after the buttons are bound, so that an answer given from within the call can rebind
    // them without being overwritten.
    SetupAdCallbacks(true);
  } else {
    EndRewardedVideoOffer(false);
    // The three videos' cards are in: play on is the one way left.
    if (view) {
      view->RemoveAllButtonListeners();
      engine::Ref<OutOfCardsDialogV2> self(this);
      Bind(view->playOnButton, [self] {
        if (OutOfCardsDialogV2* d = self.get()) d->TapPlayOn();
      });
    }
  }
}

// A daily level is identified by its date text read as an integer; text that does not parse gives
// 0.
int OutOfCardsDialogV2::LevelNumberForEvents() const {
  if (daily_) {
    const std::string date =
        GameManager::currentLevelData ? GameManager::currentLevelData->dailyChallengeDate : "";
    return engine::ParseInteger<int>(date).value_or(0);
  }
  return LevelServices::CurrentLevel();
}

// Works in two steps. The first call detaches the ad handler and logs the offer once with the
// number of videos watched. Then updateGUI decides whether play resumes, despite its name: false
// stops here, true raises the continue cost, deals the next card and closes the dialog. Resuming
// is still possible after the offer has ended, but continuedWithVideos_ lets it happen only once.
void OutOfCardsDialogV2::EndRewardedVideoOffer(bool updateGUI) {
  GameManager* game = GameManager::instance.get();
  if (!ended) {
    if (AdHandler* video = adHandler.get()) {
      video->currentReadyCallback = nullptr;
      video->currentWaitCallback = nullptr;
      video->currentNotReadyCallback = nullptr;
      video->currentRewardPlayerCallback = nullptr;
      video->StopAllCoroutines();
    }
    GameEvents::Log("continueViaRV_offered",
                    GameEvents::IntParameters{{"videosWatchedCount", adViewedCount},
                                              {"levelNumber", LevelNumberForEvents()}},
                    true);
    ended = true;
  } else if (updateGUI && continuedWithVideos_) {
    return;
  }
  if (!updateGUI || !game || decided_) return;
  // The cards of the videos watched are in the deck: play goes on with them, once.
  continuedWithVideos_ = true;
  game->IncreaseExtraCardCost();
  game->GetNextCard();
  game->TriggerHelpingHand(false);
  if (game->outOfCardsDialogBox) game->outOfCardsDialogBox->CloseDialog();
}

void OutOfCardsDialogV2::TapCollectKeys() {
  GameManager* game = GameManager::instance.get();
  if (decided_ || !game) return;
  // Set before the calls below so that a second tap cannot send the result twice; it also blocks
  // paying, videos and resuming.
  decided_ = true;
  game->SendDailyChallengeEnd(true);
  game->FlyKeysToCalendar(false);
}

// With a bonus level at stake, the first tap only switches to a panel that shows it. Because
// decided_ stays false, paying and watching still work there. The state is then no longer
// Rewarded, so the next tap falls through and really quits.
void OutOfCardsDialogV2::TapQuit() {
  if (decided_) return;
  OutOfCardsGUI* view = gui.get();
  if (view && view->CurrentState() == State::Rewarded && LevelServices::Player().RevavedBonusLevel() > 0) {
    view->SetCurrentState(State::RewardedRevavedBonus);
    engine::Ref<OutOfCardsDialogV2> self(this);
    view->RemoveAllButtonListeners();
    Bind(view->playOnCoinsButton, [self] {
      if (OutOfCardsDialogV2* d = self.get()) d->TapPlayOnCoins();
    });
    Bind(view->watchAdButton, [self] {
      if (OutOfCardsDialogV2* d = self.get()) d->PlayAd();
    });
    Bind(view->quitButton, [self] {
      if (OutOfCardsDialogV2* d = self.get()) d->TapQuit();
    });
    return;
  }
  decided_ = true;
  continueEvent.Invoke();
}

}  // namespace game
