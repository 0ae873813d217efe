/*
 * Runs the home screen between levels: it draws the counters and buttons from the player's data
 * and turns taps into scene loads, store visits and dialogs. Awake wires the change listeners and
 * callbacks and draws everything once, Start settles sign-in, event and mission matters, and
 * Update keeps the time texts moving. Coin and heart changes come back through UpdateGUI, which
 * re-reads the economy instead of keeping copies. Whatever opens over the screen raises one shared
 * popup count, and the play button's animation and the event button work only while that count is
 * zero. Level data arrives through callbacks, so these check that the screen still exists before
 * touching it. Many scene references may be unset, and the helpers below then do nothing.
 */
#include "home/hub/HomeSceneCode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "app/ads/AdHandler.h"
#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "app/economy/Items.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/DateTimeExtensions.h"
#include "app/extensions/IntExtensions.h"
#include "app/popups/PopupService.h"
#include "app/records/ItemIDs.h"
#include "app/records/MissionInfo.h"
#include "app/services/AppNotifications.h"
#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "app/services/FBM_LogParam.h"
#include "app/services/FBM_Logging.h"
#include "app/services/GameEvents.h"
#include "app/services/NativeCode.h"
#include "app/startup/AppManager.h"
#include "app/startup/LoginManager.h"
#include "app/startup/SceneLoader.h"
#include "app/store/StarterBundle.h"
#include "app/store/StoreHelper.h"
#include "board/cards/RulesRandom.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/LiveEventHome.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "home/hub/HomeHandoffs.h"
#include "home/hub/HomeRules.h"
#include "home/hub/MissionHolder.h"
#include "home/travel/BackgroundChanger.h"
#include "home/travel/TravelProgressBar.h"
#include "level/game/LevelHandler.h"
#include "level/game/LevelServices.h"
#include "level/powerups/BoostBtn.h"
#include "platform/settings/SettingsStore.h"
#include "tween/sequences/ButtonSequence.h"

namespace game {

// The screen now in use: set in Awake, emptied in OnDestroy. Code that reads it must expect it to
// be empty while no home screen exists.
engine::Ref<HomeSceneCode> HomeSceneCode::i;

namespace {

// The constant is never read. Its initialiser matters, as it registers the reset that empties the
// static reference along with the engine's other static state.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("HomeSceneCode", [] { HomeSceneCode::i.reset(); });

// TapPlayButton skips the boost selection at exactly this level: at 8 a tap goes straight into the
// game, at 9 it opens the boost dialog first.
constexpr int kFirstHomeLevel = 8;

PlayerManager* Economy() { return PlayerManager::instance.get(); }

// Without an economy the player counts as having no hearts, so TapPlayButton then opens the
// out-of-hearts screen and starts no level.
int Hearts() {
  PlayerManager* economy = Economy();
  return economy ? economy->GetHearts() : 0;
}

int Coins() {
  PlayerManager* economy = Economy();
  return economy ? economy->GetCoins() : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Compares lowercased copies of both names, so "hearts" and "HEARTS" find the same item. Returns
// nothing when no name matches, and callers must handle that.
std::optional<ItemIDs> ItemByNameIgnoringCase(const std::string& name) {
  auto lower = [](std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = lower(name);
  // The loop bounds are the range of numbers tried. IsItemID is asked before the cast, so numbers
  // in the range that are no item are skipped and never looked up by name. An item numbered
  // outside -2 to 105 would not be found until the bounds are widened.
  for (int number = -2; number <= 105; ++number)
    if (IsItemID(number) && lower(ItemIDsName(static_cast<ItemIDs>(number))) == wanted)
      return static_cast<ItemIDs>(number);
  return std::nullopt;
}

bool ActiveSceneIsHome() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == "Home";
}

// Starts at the object itself and climbs parent by parent, so the nearest sequence wins. Returns
// null for a null object or when no ancestor has one.
ButtonSequence* SequenceAbove(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (auto* sequence = t->gameObject()->GetComponent<ButtonSequence>()) return sequence;
  return nullptr;
}

}  // namespace

// The economy's data comes first, and the stored setting answers only when there is no economy. A
// value of 0 or below becomes 1, so level addresses such as "level1" stay valid.
int HomeSceneCode::CurrentLevel() {
  PlayerManager* economy = Economy();
  const int level = economy ? economy->Data().CurrentLevel() : platform::Prefs::GetInt("CurrentLevel", 1);
  return level < 1 ? 1 : level;
}

// The order matters: the instance is published first, the heart of an interrupted level is taken
// next, then the listeners are attached, and only then is everything drawn, so the first drawing
// already shows the reduced heart count.
void HomeSceneCode::Awake() {
  i = this;
  HomeServices::SetCurrent(this);
  // The airplane's end, after a scene of its own may have gone, finds this screen's fact panel.
  TweenServices::SetHomeFacts(this);
  const int level = CurrentLevel();
  if (AppManager* app = AppManager::i.get(); app && app->isResuming) {
    // The flag is used up here, so the shortcut below serves one return to the screen. It writes
    // the level text at once, without waiting for the level lookup, but only when the known count
    // covers the level: with 200 levels known, level 50 is written and level 201 is left to the
    // lookup.
    app->isResuming = false;
    if (AppManager::levelCount >= level)
      if (engine::Text* text = PlayButtonText()) text->SetText(HomeRules::PlayButtonText(level));
  }
  // The app was closed during a normal level: that attempt costs its heart, once.
  if (platform::Prefs::HasKey("InGameScene")) {
    if (PlayerManager* economy = Economy()) economy->AdjustHearts(-1, true, 0);
    // Deleting the mark and saving at once is what limits the cost to one heart; if the key
    // stayed, the next opening of this screen would take another.
    platform::Prefs::DeleteKey("InGameScene");
    platform::Prefs::Save();
  }
  // The callbacks below capture this reference and not a raw pointer. They may run after the
  // screen is gone, and the null check then turns them into no-ops.
  engine::Ref<HomeSceneCode> self(this);
  if (PlayerManager* economy = Economy()) {
    auto refresh = [self] {
      if (HomeSceneCode* home = self.get()) home->UpdateGUI();
    };
    // Both changes lead to a full refresh without the level lookup, so a coin or heart change does
    // not ask for level data again. The game object is passed as owner, which ties the listener's
    // life to it.
    economy->coinChangeListeners.Add(refresh, gameObject());
    economy->heartChangeListeners.Add(refresh, gameObject());
  }
  // The play dialog's boosts: their items, and the coins they set aside shown in the counters.
  const std::pair<engine::Ref<BoostBtn>*, ItemIDs> boosts[] = {{&shieldBoostButton, ItemIDs::ZodezazShield},
                                                               {&HelpingHandBoostButton, ItemIDs::Revaved},
                                                               {&SpaceBoostButton, ItemIDs::FirstClass}};
  // A button the scene left unset, or an item missing from the item table, is passed over and the
  // other boosts are still set up.
  for (const auto& [button, id] : boosts)
    if (BoostBtn* boost = button->get())
      if (const ItemInfo* info = Items::Find(id)) boost->SetupItem(*info);
  // This hook is static and so shared by the boost buttons; a new home screen replaces the
  // previous one's hook.
  BoostBtn::refreshCoinsElsewhere = [self] {
    if (HomeSceneCode* home = self.get()) home->UpdateCoinGui();
  };
  UpdateGUI(true);
  StoreHelper::SetLoadStoreCallback(
      [self] {
        if (HomeSceneCode* home = self.get()) home->LoadStore();
      },
      gameObject());
  // A bonus video shown over the home screen counts as a popup over it while it plays.
  AdHandler::SetHomePopupStatus(
      [self](bool open) {
        if (HomeSceneCode* home = self.get()) home->TogglePopupStatusBool(open);
      },
      gameObject());
  CheckIfEventActive();
}

void HomeSceneCode::Start() {
  LoginManager* login = LoginManager::i.get();
  // With no login manager the player counts as signed out, and the login button is shown.
  const bool signedIn = login && login->isLoggedIn();
  SetActive(LoginButton, !signedIn);
  engine::Debug::Log(std::string("HomeSceneCode - Start - LoginManager - loggedIn = '") +
                     (signedIn ? "True" : "False") + "'");
  if (signedIn) {
    engine::Debug::Log("HomeSceneCode - Start - LoginManager - UserID: '" + login->GetUserID() + "'");
    engine::Debug::Log("HomeSceneCode - Start - LoginManager - UniqueID: '" + login->GetUniqueID() + "'");
  }
  SetText(refillButtonCost, std::to_string(GameValues::GetValue("ValueRefillHearts")));
  if (platform::Prefs::HasKey("LastPlayedDate")) {
    const std::string last = platform::Prefs::GetString("LastPlayedDate");
    engine::Debug::Log("HomeSceneCode - LastPlayedDate = " + last.substr(0, 16));
    // The mark shows when the stored day differs from today's text. The comparison is exact, so
    // the stored value must be written in the same format as ToYyyyMMdd. Without a stored day this
    // step leaves the mark as UpdateGUI set it.
    SetActive(dailyChallengeButtonExclamation, last != engine::Clock::Now().ToYyyyMMdd());
  }
  CheckCurrentEventStatus();
  if (AppManager* app = AppManager::i.get()) {
    // DateTime::MaxValue stands for "already reported". It is written back after the event is
    // logged, so later visits to this screen in the same run do not send the start-up time again.
    if (app->AppStartTime.Ticks() != engine::DateTime::MaxValue().Ticks()) {
      // Dividing by a double keeps the fraction of a second that an integer division of ticks
      // would drop.
      const double seconds = (engine::Clock::UtcNow().Ticks() - app->AppStartTime.Ticks()) /
                             static_cast<double>(engine::TimeSpan::TicksPerSecond);
      engine::Debug::Log("AppStartTime - App startup time = " + std::to_string(seconds) + "s).");
      FBM_Logging::LogFirebaseEvent("appStartComplete",
                                    {std::make_shared<LogParamDouble>("seconds", seconds, 4)});
      app->AppStartTime = engine::DateTime::MaxValue();
    }
    app->CheckIfNeedToProcessResume();
  }
  // The mission settles once per visit, after the screen's own set-up. The routine runs here,
  // so hiding the widget (below the missions' level) never cuts it off before it lowers the count.
  if (MissionHolder* mission = missionHolder.get()) StartCoroutine(mission->HandleMissionAnimated());
}

// Runs each frame, so what it calls only reads the economy and rewrites texts.
void HomeSceneCode::Update() {
  UpdateHeartMissionTime();
  // The expiry text is worked out only while it is visible, which spares the work when no offer is
  // shown.
  if (StarterPackExpire && StarterPackExpire->gameObject()->activeInHierarchy())
    StarterPackExpire->SetText(StarterBundle::ExpiryText(StarterBundle::TimeRemaining()));
  // UpdateHeartMissionTime returns early while unlimited hearts run and then skips this sentence,
  // so it is refreshed here as well.
  if (OutOfHeartsCanvas && OutOfHeartsCanvas->activeSelf()) RefreshOutOfHeartsSentence();
}

void HomeSceneCode::OnDestroy() {
  // The change listeners belong to this scene's object: they end with it.
  HomeServices::ClearCurrent(this);
  // Another home screen may have set the instance in its own Awake before this one is destroyed.
  // The check leaves that newer reference alone.
  if (i.get() == this || !i) i.reset();
}

// --- displays -------------------------------------------------------------------------

void HomeSceneCode::UpdateGUI(bool andLevel) {
  UpdateDailyChallengeButton();
  UpdateVornaUButton();
  UpdateDailyRewardBtn();
  // Read once and captured by both callbacks below, so the texts they write belong to the level
  // that was asked about, even if the player's level has changed before the answer comes.
  const int level = CurrentLevel();
  AppManager* app = AppManager::i.get();
  // Stamps the start of the starter offer on the first refresh past the configured level: with
  // showAfterLevel at 10, level 10 does nothing and level 11 stamps it. The key test keeps later
  // refreshes from moving the start, which would prolong the offer.
  if (app && app->starterPackInfo && level > app->starterPackInfo->showAfterLevel &&
      !platform::Prefs::HasKey("StarterPackStarted")) {
    if (PlayerManager* economy = Economy())
      economy->Data().SetStarterPackStarted(HomeRules::PackedLocalTime(engine::Clock::UtcNow()));
  }
  if (andLevel) {
    engine::Ref<HomeSceneCode> self(this);
    const std::string address = "level" + std::to_string(level);
    // The level is looked up twice by the same address: this answer fills the boost dialog and the
    // two state fields, the next one the main play button. Neither may rely on the other having
    // run first.
    LevelHandler::CheckForLevel(
        address,
        std::function<void(bool, const std::string&)>([self, level](bool exists, const std::string& label) {
          HomeSceneCode* home = self.get();
          if (!home) return;
          // Both fields are stored before the test for a missing level, so they describe the
          // latest answer in either case.
          home->currentPlayLabel = label;
          home->currentNextLevelExists = exists;
          if (!exists) {
            home->StopPlayAttention();
            return;
          }
          if (home->BoostPlayButton)
            if (auto* text = home->BoostPlayButton->gameObject()->GetComponentInChildren<engine::Text>())
              text->SetText(HomeRules::BoostPlayText(label));
          SetText(home->boostHeader, "LEVEL " + std::to_string(level));
        }));
    LevelHandler::CheckForLevel(address, std::function<void(bool, const std::string&)>(
                                             [self, level](bool exists, const std::string& label) {
                                               HomeSceneCode* home = self.get();
                                               if (!home) return;
                                               // Called for both answers, because it also undoes
                                               // the "finished" look once a next level has become
                                               // available.
                                               home->SetComingSoonButtonGUI(exists);
                                               if (!exists) {
                                                 home->StopPlayAttention();
                                                 return;
                                               }
                                               if (engine::Text* text = home->PlayButtonText())
                                                 text->SetText(HomeRules::PlayButtonText(level));
                                               // An empty label means a normal level. Anything else
                                               // is shown as it stands on the hard-level label.
                                               if (label.empty())
                                                 home->SetNormalButtonGUI();
                                               else
                                                 home->SetHardButtonGUI(label);
                                             }));
  }
  // UpdateDailyRewardBtn returns before its own badge step while the reward is not yet revealed,
  // so the badge is settled here for that case too. Without an economy it is shown.
  if (dailyRewardGiftBadge) {
    PlayerManager* economy = Economy();
    ShowGiftBadge(!economy || economy->Data().LastVisitedStore() != DateTimeExtensions::TodayAsInt());
  }
  HandleStarterPack();
  UpdateCoinGui();
  SetHeartLivesGUIToDefault();
}

// Formats the balance once and writes the same text to each counter, so they cannot disagree. The
// "n0" pattern groups thousands: 12500 reads as 12,500.
void HomeSceneCode::UpdateCoinGui() {
  const std::string coins = IntExtensions::ConvertToFormattedString(Coins(), "{0:n0}");
  for (const engine::Ref<engine::Text>& text : NumCoinsTMPText) SetText(text, coins);
}

// The badge follows from two strings, the configured lesson reward and the stored list of finished
// lessons. Both are read afresh on each call, so finishing a lesson shows at the next UpdateGUI.
void HomeSceneCode::UpdateVornaUButton() {
  if (!vornaUniversityButtonBadge) return;
  vornaUniversityButtonBadge->SetActive(HomeRules::LessonBadgeShown(
      AppManager::GetFirebaseRCStrValue("VornaUReward"), platform::Prefs::GetString("FinishedVornaUVids")));
}

// Reaches only listeners added since the last UpdateDailyRewardBtn, because that method starts a
// new list.
void HomeSceneCode::DailyRewardClaimed() {
  engine::Debug::Log("DailyRewardClaimed.");
  onClaimed.Invoke();
}

void HomeSceneCode::UpdateDailyChallengeButton() {
  // A count of 0 means it has not been fetched yet. The button is then settled in the callback,
  // possibly after this method has returned.
  if (AppManager::levelCount == 0) {
    engine::Ref<HomeSceneCode> self(this);
    LevelHandler::GetLevelCount([self](int count) {
      // Stored before the screen is checked: the count belongs to the whole app and is worth
      // keeping even if this screen has gone.
      AppManager::levelCount = count;
      if (HomeSceneCode* home = self.get()) home->HandleChallengeButton();
    });
    return;
  }
  HandleChallengeButton();
}

void HomeSceneCode::HandleChallengeButton() {
  const int unlock = GameValues::GetValue("DailyChallengeUnlockLevel");
  // Left empty when no challenge was ever played, so the rule can tell "never played" from a
  // stored date.
  std::optional<std::string> last;
  if (platform::Prefs::HasKey("LastPlayedDate")) last = platform::Prefs::GetString("LastPlayedDate");
  const HomeRules::DailyChallengeLook look = HomeRules::DailyChallenge(
      AppManager::levelCount, unlock, CurrentLevel(), last, engine::Clock::Now().ToYyyyMMdd());
  auto parentOf = [](const engine::Ref<engine::GameObject>& object) -> engine::GameObject* {
    engine::Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
  };
  if (!look.shown) {
    if (engine::GameObject* p = parentOf(dailyChallengeButtonLocked)) p->SetActive(false);
    if (engine::GameObject* p = parentOf(dailyChallengeButtonUnlocked)) p->SetActive(false);
    SetActive(dailyChallengeButtonExclamation, false);
    return;
  }
  SetActive(dailyChallengeButtonLocked, look.locked);
  SetActive(dailyChallengeButtonUnlocked, look.unlocked);
  SetActive(dailyChallengeButtonExclamation, look.exclamation);
  SetText(dailyChallengeButtonUnlocksAtText, look.unlocksAt);
}

void HomeSceneCode::UpdateDailyRewardBtn() {
  // Replaces the whole listener list on each call, so listeners do not pile up over repeated
  // refreshes. Whoever wants to hear of a claim must subscribe after this has run.
  onClaimed = OwnedListeners();
  if (CurrentLevel() < GameValues::GetValue("RevealDailyReward")) {
    SetActive(dailyRewardGiftBox, false);
    return;
  }
  SetActive(dailyRewardGiftBox, true);
  PlayerManager* economy = Economy();
  const int today = DateTimeExtensions::TodayAsInt();
  // The countdown needs both the daily reward and the rewarded video to be taken today. With only
  // one taken, or with no economy, something is still to be had and the text stays "FREE".
  const bool bothTaken = economy && economy->Data().LastReceivedDailyReward() == today &&
                         economy->Data().LastReceivedRewardedVideo() == today;
  if (bothTaken) {
    // UpdateGUI comes here on each coin or heart change. The flag lets the first call start the
    // countdown and keeps later ones from restarting its one-second wait.
    if (!isGiftTimerRunning) {
      // Raised before the routine starts, since the routine tests this flag at its beginning and
      // again in its loop.
      isGiftTimerRunning = true;
      giftTimerDay_ = today;
      if (giftCountdown) StopCoroutine(giftCountdown);
      // Writes the time at once; the routine's first text comes only after a frame and a full
      // delay.
      SetGiftTimerText();
      giftCountdown = StartCoroutine(UpdateGiftTimerText(1.f));
    }
    AppNotifications::ClearNotification(today);
  } else {
    if (isGiftTimerRunning) {
      // Lowering the flag and stopping the routine go together. With the flag left up, the next
      // day's countdown would not start.
      isGiftTimerRunning = false;
      if (giftCountdown) StopCoroutine(giftCountdown);
      giftCountdown = {};
    }
    SetText(giftTimerText, "FREE");
  }
  // The badge depends on whether the store was visited today, not on the gifts, so it can show
  // while the countdown runs.
  ShowGiftBadge(!economy || economy->Data().LastVisitedStore() != today);
}

void HomeSceneCode::ShowGiftBadge(bool shown) {
  engine::Image* badge = dailyRewardGiftBadge.get();
  if (!badge) return;
  badge->SetEnabled(shown);
  // The mark drawn on the badge goes with it.
  for (engine::Text* mark : badge->gameObject()->GetComponentsInChildren<engine::Text>(true))
    mark->SetEnabled(shown);
}

void HomeSceneCode::SetGiftTimerText() {
  const engine::DateTime now = engine::Clock::Now();
  // The sum comes to 24 hours minus the time of day, which is the time left until local midnight:
  // at 21:30 it gives 2:30. At midnight itself it gives a full 24 hours, not zero, so the day
  // check below is needed to notice that the day has turned.
  HomeRules::GiftTimer timer =
      HomeRules::GiftTimerText(now.Date().AddDays(1).Add(-now.TimeOfDay()) - now.Date());
  if (now.ToYyyyMMddInt() != giftTimerDay_) timer = {"FREE", true};
  SetText(giftTimerText, timer.text);
  if (timer.free) {
    // Lowering the flag ends the routine's loop and lets UpdateDailyRewardBtn start a fresh
    // countdown later.
    isGiftTimerRunning = false;
    ShowGiftBadge(true);
  }
}

engine::Routine HomeSceneCode::UpdateGiftTimerText(float delay) {
  // Waits a frame before reading the player's data. The values read below are then kept for the
  // routine's whole life; the day change is noticed by SetGiftTimerText, not by them.
  if (isGiftTimerRunning) co_await engine::NextFrame{};
  const int level = CurrentLevel();
  PlayerManager* economy = Economy();
  const int today = DateTimeExtensions::TodayAsInt();
  const bool revealed = level >= GameValues::GetValue("RevealDailyReward");
  const bool rewardTaken = economy && economy->Data().LastReceivedDailyReward() == today;
  const bool videoTaken = economy && economy->Data().LastReceivedRewardedVideo() == today;
  while (isGiftTimerRunning) {
    co_await engine::WaitForSeconds{delay};
    // The flag may have been lowered during the wait. Without this second test the routine would
    // write a countdown over the "FREE" text.
    if (!isGiftTimerRunning) break;
    SetGiftTimerText();
    // When the gifts were not both taken as the routine began, it writes the text once and ends.
    if (!revealed || !rewardTaken || !videoTaken) break;
  }
  // Empties the handle, so UpdateDailyRewardBtn does not try to stop a routine that has already
  // ended.
  giftCountdown = {};
}

void HomeSceneCode::HandleStarterPack() {
  const bool shouldShow = StarterBundle::ShouldShow();
  engine::Debug::Log(std::string("handleStarterPack - shouldShow = ") + (shouldShow ? "True" : "False"));
  if (StarterPackButton) StarterPackButton->gameObject()->SetActive(shouldShow);
}

// Chooses between two looks of the heart counter. With unlimited hearts running, the remaining
// time is shown and the number hidden; otherwise the number is shown with the wait for the next
// heart.
void HomeSceneCode::UpdateHeartMissionTime() {
  PlayerManager* economy = Economy();
  if (!economy) return;
  if (economy->CheckForFreeReward(ItemIDs::Hearts)) {
    const engine::TimeSpan left = economy->GetRewardTimeRemaining(ItemIDs::Hearts);
    SetText(NextHeartText, HomeRules::UnlimitedHeartsText(left));
    if (NumHeartsText) NumHeartsText->gameObject()->SetActive(false);
    // Brings the number back in the same frame in which the unlimited time runs out.
    if (left.ticks <= 0) SetHeartLivesGUIToDefault();
    return;
  }
  const int hearts = economy->GetHearts();
  if (OutOfHeartsCanvas && OutOfHeartsCanvas->activeInHierarchy()) {
    if (oohNextHeartText) oohNextHeartText->gameObject()->SetActive(hearts < PlayerManager::MaxFreeHearts);
    RefreshOutOfHeartsSentence();
  }
  // The wait is shown only below the free maximum. At the maximum or above it the text is "FULL",
  // and the out-of-hearts sentence is hidden by the same test.
  SetText(NextHeartText, hearts < PlayerManager::MaxFreeHearts ? economy->NextHeartIn() : "FULL");
  if (NumHeartsText) {
    NumHeartsText->gameObject()->SetActive(true);
    NumHeartsText->SetText(std::to_string(hearts));
  }
}

void HomeSceneCode::RefreshOutOfHeartsSentence() {
  if (PlayerManager* economy = Economy())
    SetText(oohNextHeartText, HomeRules::OutOfHeartsSentence(economy->NextHeartIn()));
}

// Draws the ordinary heart counter without asking whether unlimited hearts are running. If they
// are, the next Update puts the remaining time back.
void HomeSceneCode::SetHeartLivesGUIToDefault() {
  engine::Debug::Log("UpdateHeartLives Not Unlimited");
  PlayerManager* economy = Economy();
  if (NumHeartsText) {
    NumHeartsText->gameObject()->SetActive(true);
    NumHeartsText->SetText(std::to_string(Hearts()));
  }
  // A heart gained while the out-of-hearts screen is open moves the player on to the boost
  // selection, so that screen does not stay up once it no longer applies.
  if (OutOfHeartsCanvas && OutOfHeartsCanvas->activeInHierarchy() && Hearts() >= 1) {
    SetActive(BoostSelectCanvas, true);
    OutOfHeartsCanvas->SetActive(false);
  }
  if (economy) SetText(NextHeartText, economy->NextHeartIn());
}

// Returns null when the button is unset, has no child, or its first child has no text, so callers
// must check. The lookup goes by child order: reordering the button's children in the scene breaks
// it.
engine::Text* HomeSceneCode::PlayButtonText() const {
  if (!PlayButton || PlayButton->transform().childCount() < 1) return nullptr;
  return PlayButton->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

engine::GameObject* HomeSceneCode::HardLabel() const {
  if (!PlayButton || PlayButton->transform().childCount() < 2) return nullptr;
  return PlayButton->transform().GetChild(1)->gameObject();
}

void HomeSceneCode::SetHardButtonGUI(const std::string& label) {
  engine::GameObject* hard = HardLabel();
  if (!hard) return;
  hard->SetActive(true);
  if (auto* text = hard->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
}

void HomeSceneCode::SetNormalButtonGUI() {
  engine::GameObject* hard = HardLabel();
  if (!hard) return;
  hard->SetActive(false);
  // Clears the text as well as hiding the label, so an earlier hard level's word cannot reappear
  // with it.
  if (auto* text = hard->GetComponentInChildren<engine::Text>(true)) text->SetText("");
}

// Works in both directions: with a level the text shows and the button can be pressed, without one
// the finished text takes their place.
void HomeSceneCode::SetComingSoonButtonGUI(bool exists) {
  if (engine::Text* text = PlayButtonText()) text->gameObject()->SetActive(exists);
  if (PlayButton)
    if (auto* button = PlayButton->gameObject()->GetComponent<engine::Button>())
      button->SetInteractable(exists);
  SetActive(FinishedText, !exists);
}

void HomeSceneCode::StopPlayAttention() { SetPlayAttention(false); }

void HomeSceneCode::SetPlayAttention(bool on) {
  // The animation sits on the button or on one of its ancestors, so it is searched for upwards.
  // With none found, nothing happens.
  ButtonSequence* sequence = PlayButton ? SequenceAbove(PlayButton->gameObject()) : nullptr;
  if (!sequence) return;
  if (on)
    sequence->StartAnimations();
  else
    sequence->StopAnimations();
}

// --- the popup count ------------------------------------------------------------------

void HomeSceneCode::TogglePopupStatusBool(bool status) {
  // Calls made while another scene is active are ignored and leave the count as it was.
  if (!ActiveSceneIsHome()) return;
  // A close without a matching open stops at 0. Going from 0, open, open, close, close gives 1, 2,
  // 1, 0, and one more close stays at 0; a negative count would keep the play button's animation
  // off after the next popup had closed.
  popupOpenedCount = status ? popupOpenedCount + 1 : std::max(0, popupOpenedCount - 1);
  engine::Debug::Log("TogglePopupStatusBool - count = " + std::to_string(popupOpenedCount));
  // The animation resumes only with no popup left and a level to play. A hidden or disabled button
  // is left alone.
  if (PlayButton && PlayButton->gameObject()->activeInHierarchy() && PlayButton->enabled())
    SetPlayAttention(popupOpenedCount == 0 && !(FinishedText && FinishedText->activeSelf()));
  EventPopupDialog::EventButtonEnabled =
      popupOpenedCount == 0 && !(FinishedText && FinishedText->activeSelf());
}

void HomeSceneCode::CheckCurrentEventStatus() {
  // While the event's words are being shown nothing here runs, not even the log line.
  if (EventManager::i && EventManager::i->CheckCollectFlowActive()) return;
  engine::Debug::Log("<color=red>CHECKCURRENTEVENTSTATUS</color>");
  // The travel step follows only when this check returns true; otherwise the chain stops here for
  // now.
  if (!LiveEventHome::CheckEventStatus(eventPopup.get())) return;
  if (HomeHandoffs* chain = handoffs.get()) chain->PlaneTravelUpdate();
}

void HomeSceneCode::CheckIfEventActive() { LiveEventHome::CheckIfEventActive(eventPopup.get()); }

void HomeSceneCode::DisableIcon() {
  if (EventPopupDialog* popup = eventPopup.get()) popup->DeactivateIcon();
}

void HomeSceneCode::CheckLevelCount() {
  if (HomeHandoffs* chain = handoffs.get()) chain->CheckLevelCount();
}

void HomeSceneCode::UpdateSlider(const std::string& calledBy) {
  if (HomeHandoffs* chain = handoffs.get()) chain->UpdateSlider(calledBy);
}

void HomeSceneCode::ShowStarterPopup() {
  if (HomeHandoffs* chain = handoffs.get()) chain->ShowStarterPopup();
}

void HomeSceneCode::ShowStarterPopupAfterMission() {
  HomeHandoffs* chain = handoffs.get();
  if (chain && !chain->StarterOfferPending()) chain->ShowStarterPopup();
}

void HomeSceneCode::CheckAndGrantProgressReward() {
  if (HomeHandoffs* chain = handoffs.get()) chain->CheckAndGrantProgressReward();
}

bool HomeSceneCode::IsTravelSuitcaseShown() const {
  const AnimatedSliderSuitcase* suitcase = GetAnimatedSliderSuitcase();
  // Existing is not enough: the component must be enabled and its object active along with its
  // parents.
  return suitcase && suitcase->enabled() && suitcase->gameObject()->activeInHierarchy();
}

// Each link from the hand-offs through the travel bar to the suitcase may be missing, and the
// result is then null.
AnimatedSliderSuitcase* HomeSceneCode::GetAnimatedSliderSuitcase() const {
  const HomeHandoffs* chain = handoffs.get();
  const TravelProgressBar* bar = chain ? chain->planeTravel.get() : nullptr;
  return bar ? bar->GetAnimatedSliderSuitcase() : nullptr;
}

bool HomeSceneCode::IsRewardWaiting() const {
  const HomeHandoffs* chain = handoffs.get();
  return chain && chain->IsRewardWaiting();
}

void HomeSceneCode::UpdateBg() {
  if (BackgroundChanger* changer = bgChanger.get()) changer->DisplayBgChange(true);
}

bool HomeSceneCode::ShouldDisplayNewBG() const {
  const BackgroundChanger* changer = bgChanger.get();
  return changer && changer->ShouldDisplayNewBG();
}

void HomeSceneCode::FadeInFact() {
  if (BackgroundChanger* changer = bgChanger.get()) changer->FadeInFact();
}

void HomeSceneCode::FadeOutBGPopup() {
  if (BackgroundChanger* changer = bgChanger.get()) changer->FadePopup(true);
}

void HomeSceneCode::DestroyNewLocationPopup() {
  if (BackgroundChanger* changer = bgChanger.get()) changer->DestroyPopup();
}

void HomeSceneCode::UpdateBgAfterLogin(const std::string& bgId) {
  if (BackgroundChanger* changer = bgChanger.get()) changer->ChangeBgAfterLogin(bgId);
}

// --- taps and navigation --------------------------------------------------------------

void HomeSceneCode::TapPlayButton() {
  NativeCode::StartHapticFeedback(NativeCode::HapticFeedbackTypes::LIGHT);
  const bool noHearts = Hearts() <= 0;
  if (CurrentLevel() == kFirstHomeLevel) {
    if (noHearts)
      SetActive(OutOfHeartsCanvas, true);
    else
      LoadGameScene();
    return;
  }
  // Refreshed even when the out-of-hearts screen is about to open, because
  // SetHeartLivesGUIToDefault can later swap that screen for the boost selection without
  // refreshing the buttons itself.
  UpdateBoostGui(true);
  SetActive(noHearts ? OutOfHeartsCanvas : BoostSelectCanvas, true);
}

void HomeSceneCode::TapNormalLevel() {
  // A daily challenge or test level played before must not come back as this level.
  LevelServices::downloadedLevelData.clear();
  LevelServices::mode = GameModes::Normal;
  TapPlayButton();
}

// Only the mode differs from a normal level; the heart check and the boost selection are shared
// through TapPlayButton.
void HomeSceneCode::TapDailyChallenge() {
  LevelServices::mode = GameModes::Daily;
  TapPlayButton();
}

void HomeSceneCode::LoadGameScene() {
  // At kFirstHomeLevel the game starts without the boost dialog, so only higher levels have its
  // button animation to stop.
  if (CurrentLevel() > kFirstHomeLevel && BoostPlayButton)
    if (ButtonSequence* sequence = SequenceAbove(BoostPlayButton->gameObject())) sequence->StopAnimations();
  AppManager::LoadScene("Game");
}

void HomeSceneCode::LoadDailyChallenge() {
  // Done before leaving, so boosts picked in the play dialog, and the coins set aside for them, do
  // not carry over into the calendar.
  ClearSelectedBoost();
  LevelServices::mode = GameModes::Daily;
  AppManager::LoadScene("Calendar");
}

// The selection flags and the coins set aside for them must be cleared together. With only the
// flags cleared, the coins would stay reserved for boosts nobody has selected.
void HomeSceneCode::ClearSelectedBoost() {
  for (auto& [id, selected] : BoostHelper::boostList) selected = false;
  if (PlayerManager* economy = Economy()) economy->ClearBoostCoinsSelected();
}

// The parameter has no effect, so calls with true and with false do the same refresh.
void HomeSceneCode::UpdateBoostGui(bool) {
  for (const engine::Ref<BoostBtn>* button : {&shieldBoostButton, &HelpingHandBoostButton, &SpaceBoostButton})
    if (BoostBtn* boost = button->get()) boost->UpdateGui();
}

// Raises the popup count by one, and StoreClosedEvent lowers it again. Without the subscription
// the count would stay up and the play button's animation would not resume.
void HomeSceneCode::LoadStore() {
  TogglePopupStatusBool(true);
  SceneLoader::LoadScene("Store", true);
  SubscribeToStoreEvent();
}

void HomeSceneCode::SubscribeToStoreEvent() {
  engine::Ref<HomeSceneCode> self(this);
  StoreHelper::SubscribeToStoreClosingEvent(
      [self] {
        if (HomeSceneCode* home = self.get()) home->StoreClosedEvent();
      },
      gameObject());
}

// Redraws what a visit to the store can change: boosts, the daily reward's badge and the coins.
// The popup count is lowered last, after the displays are up to date.
void HomeSceneCode::StoreClosedEvent() {
  if (starterStoreGui) starterStoreGui->ResetStaticTarget();
  UpdateBoostGui(false);
  UpdateDailyRewardBtn();
  UpdateCoinGui();
  TogglePopupStatusBool(false);
}

// The entry point is recorded before the store is loaded, so it is already in place when the store
// opens.
void HomeSceneCode::OpenStoreFrom(StoreManager::EntryPoint entry) {
  StoreManager::Get().setEntryPointAndTime(entry);
  LoadStore();
}

void HomeSceneCode::TapDailyRewardButton() { OpenStoreFrom(StoreManager::EntryPoint::home_dailyReward); }
void HomeSceneCode::TapAddCoinsButton() { OpenStoreFrom(StoreManager::EntryPoint::home_coinCounter); }
void HomeSceneCode::TapStoreNavBarButton() { OpenStoreFrom(StoreManager::EntryPoint::home_navBar); }
void HomeSceneCode::loadStoreForBoostCoinsCounter() {
  OpenStoreFrom(StoreManager::EntryPoint::boostSelect_coinCounter);
}
void HomeSceneCode::LoadStoreForLivesCoins() {
  OpenStoreFrom(StoreManager::EntryPoint::outOfLives_coinCounter);
}

void HomeSceneCode::TapStarterPackButton() {
  engine::Debug::Log("TapStarterPackButton");
  TogglePopupStatusBool(true);
  // No offer to show: the count is given back, or the home would wait on it for good.
  if (!PopupService::ShowStarterPopup()) TogglePopupStatusBool(false);
}

// Raises the popup count but subscribes to no closing event, so a matching
// TogglePopupStatusBool(false) has to come when the settings close. The lessons button below works
// the same way.
void HomeSceneCode::TapSettingsButton() {
  TogglePopupStatusBool(true);
  SceneLoader::LoadScene("Settings", true);
}

void HomeSceneCode::TapVornaUniversityButton() {
  TogglePopupStatusBool(true);
  SceneLoader::LoadScene("VornaUniversity", true);
}

void HomeSceneCode::TapHeartRefillButton() {
  PlayerManager* economy = Economy();
  if (!economy) return;
  const int cost = GameValues::GetValue("ValueRefillHearts");
  // Too few coins lead to the store and leave the out-of-hearts screen open beneath it: with a
  // cost of 900, a balance of 850 goes to the store and 900 is enough.
  if (economy->GetCoins() < cost) {
    OpenStoreFrom(StoreManager::EntryPoint::outOfLives_purchaseWithoutEnoughCoins);
    return;
  }
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings("heartRestore", 0.8f, 0, false, ""));
  const int level = CurrentLevel();
  const PlayerManager::ExtraData extra{{"levelType", "main"}, {"levelNumber", std::to_string(level)}};
  // A spend the economy refuses (a balance changed under the tap) buys nothing.
  if (!economy->SpendCoins(cost, "used", "hearts_added", &extra)) return;
  economy->AdjustHearts(PlayerManager::MaxFreeHearts, true, 0);
  UpdateCoinGui();
  SetText(NumHeartsText, std::to_string(economy->GetHearts()));
  // Must come after the hearts are added, since it reads the heart count again; called earlier, it
  // would open the out-of-hearts screen once more. That screen is hidden last, after the next step
  // is already showing.
  TapPlayButton();
  SendOutOfHeartsEvent("coin_used");
  SetActive(OutOfHeartsCanvas, false);
}

void HomeSceneCode::TapXButton(engine::GameObject* canvas) {
  SendOutOfHeartsEvent("quit");
  if (canvas) canvas->SetActive(false);
}

void HomeSceneCode::ShowPopupCanvas(engine::GameObject* canvas) {
  if (canvas) canvas->SetActive(true);
}

// The response tells how the player left the out-of-hearts screen: "coin_used" after a paid
// refill, "quit" from the close button.
void HomeSceneCode::SendOutOfHeartsEvent(const std::string& response) {
  GameEvents::Log("outOfHearts",
                  GameEvents::TextParameters{{"levelNumber", std::to_string(CurrentLevel())},
                                             {"playerResponse", response}},
                  true);
}

void HomeSceneCode::AddUnlimitedFor10Mins(const std::string& id) {
  const std::optional<ItemIDs> item = ItemByNameIgnoringCase(id);
  PlayerManager* economy = Economy();
  // An unknown name or a missing economy grants nothing and leaves a warning. The name is cut to
  // 32 characters to keep the log line short.
  if (!item || !economy) {
    engine::Debug::LogWarning("AddUnlimitedFor10Mins - no item called " + id.substr(0, 32));
    return;
  }
  // The economy takes such a reward as part of a mission, so one is made up here just to carry it.
  // The random ID makes it unlikely that two grants share a number, and RewardValue holds the
  // length of the free use.
  MissionInfo info;
  info.ID = RulesRandom().Range(0, 10'000'000);
  info.GoalValue = 10000;
  info.Duration = 48;
  info.GoalType = GoalNames::SCORE;
  info.RewardType = *item;
  info.RewardValue = "1m";
  economy->AddNewMissionReward(*item, info);
}

}  // namespace game
