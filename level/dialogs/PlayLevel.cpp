/*
 * Sets up the play dialog for the scene it is shown in and reports whether the player has a heart
 * to play with. Each OnEnable runs AdjustElements, which goes by the scene's name: the bonus part
 * is shown or hidden, then the texts are set, then the starter slot. The bonus progress is a row
 * of delayed tweens whose ids are kept in revavedTweens_, so closing or reopening the dialog can
 * cancel them. The level's texts arrive from an asynchronous load, and tryAgainRun keeps that load
 * and later normal setups from undoing the try-again layout.
 */
#include "level/dialogs/PlayLevel.h"

#include <algorithm>

#include "app/economy/GameValues.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/store/StarterBundle.h"
#include "board/Level.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Sprite.h"
#include "level/game/LevelServices.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetScale(const engine::Ref<engine::GameObject>& object, engine::Vector3 scale) {
  if (engine::GameObject* o = object.get()) o->transform().SetLocalScale(scale);
}

std::string Progress(int level) { return std::to_string(level) + "/3"; }

// The progress fills after the dialog's own pop-in, one segment at a time.
constexpr float kBarStart = 0.35f;
constexpr float kBarFill = 0.3f;
constexpr float kBarGap = 0.08f;
constexpr float kCheckPop = 0.35f;
}  // namespace

void PlayLevel::OnEnable() {
  AdjustElements();
  if (AnimateHelper* pulse = playButtonPulse.get()) pulse_ = pulse->PulseObject(0, {1.06f, 1.06f, 1.f}, 0.6f);
}

void PlayLevel::OnDisable() {
  // A dialog closed mid-fill keeps no tween on its bars and shows the end next time it is read.
  if (RevavedBarAnimating()) FinishRevavedBar();
  // The finish above has to come first: once the ids are cleared here, RevavedBarAnimating answers
  // false and the bars would stay half filled.
  StopRevavedBar();
  engine::Tweens::Cancel(pulse_);
  pulse_ = 0;
  // The beat can be cut at any scale up to 1.06, so the button is put back to 1.
  if (AnimateHelper* pulse = playButtonPulse.get()) pulse->gameObject()->transform().SetLocalScale({1, 1, 1});
}

void PlayLevel::StandardAdjustments::AdjustObjects() const {
  for (const Anchor& anchor : anchors) {
    if (engine::GameObject* o = anchor.transform.get()) o->transform().SetLocalPosition(anchor.position);
  }
}

std::string PlayLevel::PlayButtonText(const std::string& label) {
  return label.empty() ? std::string("PLAY") : "PLAY\n<size=70%>" + label + "</size>";
}

// Only conditions that are set add a phrase. A score of 30 and two 4-card words give "Score 30
// points, make 2 words of 4 cards"; a level without goals gives an empty line.
std::string PlayLevel::GoalsLine(const Level& level) {
  std::vector<std::string> goals;
  auto count = [](int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  if (level.winCondition_score > 0)
    goals.push_back("score " + count(level.winCondition_score, "point", "points"));
  if (level.winCondition_wordCount > 0)
    goals.push_back("make " + count(level.winCondition_wordCount, "word", "words"));
  const int lengths[] = {level.winCondition_3CardWordsCount, level.winCondition_4CardWordsCount,
                         level.winCondition_5CardWordsCount, level.winCondition_6CardWordsCount};
  for (int i = 0; i < 4; ++i) {
    if (lengths[i] > 0)
      goals.push_back("make " + count(lengths[i], "word", "words") + " of " + std::to_string(i + 3) +
                      " cards");
  }
  if (level.winCondition_streakCount > 0)
    goals.push_back("a streak of " + std::to_string(level.winCondition_streakCount));
  if (level.winCondition_vorna) goals.push_back("fill the board");
  if (level.winCondition_wordsInRows) goals.push_back("words in every row");
  std::string line;
  for (std::size_t i = 0; i < goals.size(); ++i) line += (i ? ", " : "") + goals[i];
  // The shift from 'a' to 'A' works only on a lower-case ASCII letter, so each goal phrase above
  // has to start with one, as 's' becomes 'S'.
  if (!line.empty()) line[0] = static_cast<char>(line[0] - 'a' + 'A');
  return line;
}

void PlayLevel::AdjustElements() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const std::string name = scene ? scene->name : std::string();
  if (name == "Calendar") {
    CheckIfRevavedUnlocked(false);
    SetupCalendarDialog();
  } else if (name == "Home") {
    CheckIfRevavedUnlocked(true);
    SetupNormalDialog();
  } else if (name == "Game") {
    // The game scene's dialog is where a player meets the next level here (the home goes straight
    // to its boost choice), so a trip level shows the bonus at stake; a daily challenge never.
    CheckIfRevavedUnlocked(LevelServices::mode == GameModes::Normal);
    SetupNormalDialog();
  }
  SetupStarterSlot();
}

void PlayLevel::SetupStarterSlot() {
  engine::GameObject* slot = starterSlot.get();
  if (!slot) return;
  const PlayerData& player = LevelServices::Player();
  // HasTimeLeft comes last because asking it may start the offer: the && stops before it for a
  // player who is not past the offer's level or has already bought the pack.
  const bool on = player.CurrentLevel() > StarterBundle::Info().showAfterLevel &&
                  !player.StarterPackPurchased() && StarterBundle::HasTimeLeft();
  slot->SetActive(on);
}

void PlayLevel::CheckIfRevavedUnlocked(bool shouldCheck) {
  if (shouldCheck && LevelServices::CurrentLevel() >= GameValues::GetValue("RevavedBonusUnlock")) {
    Show(normalBackground, false);
    Show(revavedBonusBackground, true);
    Show(revavedBonusUI, true);
    SetupRevavedBar();
    return;
  }
  StopRevavedBar();
  Show(revavedBonusUI, false);
  Show(normalBackground, true);
  Show(revavedBonusBackground, false);
  adjustments.AdjustObjects();
}

int PlayLevel::GetRevavedBonus() const {
  // The clamp keeps the text no higher than "3/3" and the index level - 1 no higher than 2,
  // whatever value is saved.
  return std::clamp(LevelServices::Player().RevavedBonusLevel(), 0, 3);
}

// The tweens are all queued at once, so each gets its start time as a delay. For level 2 with both
// bars set, the bars start at 0.35 and 0.73 seconds, and the check and the picture's swell at
// 1.11.
void PlayLevel::SetupRevavedBar() {
  StopRevavedBar();
  const int level = GetRevavedBonus();
  // The level drawn is remembered, so FinishRevavedBar completes what this showing began even if
  // the player's bonus has changed meanwhile.
  revavedLevel_ = level;
  // Laid out anew: a bonus lost since the last showing leaves no segment, check or count lit.
  for (const engine::Ref<engine::GameObject>& bar : bars) Show(bar, false);
  for (const engine::Ref<engine::GameObject>& check : revavedChecks) Show(check, false);
  if (engine::Text* text = revavedBonusText.get()) text->SetText(Progress(0));
  // Past this return the level is at least 1, so level - 1 cannot wrap around when it becomes
  // unsigned.
  if (level <= 0) return;
  const std::size_t at = static_cast<std::size_t>(level - 1);
  if (at < revavedHoldingSprites.size()) {
    if (engine::Image* image = revavedHoldingImage.get())
      image->SetSprite(engine::Sprite::Load(revavedHoldingSprites[at]));
  }
  engine::Ref<PlayLevel> self(this);
  float delay = kBarStart;
  for (std::size_t i = 0; i < bars.size() && static_cast<int>(i) < level; ++i) {
    engine::GameObject* bar = bars[i].get();
    if (!bar) continue;
    bar->SetActive(true);
    bar->transform().SetLocalScale({0, 1, 1});
    const int reached = static_cast<int>(i) + 1;
    revavedTweens_.push_back(engine::Tweens::Scale(bar, {1, 1, 1}, kBarFill)
                                 .SetDelay(delay)
                                 .SetEase(engine::Ease::OutQuad)
                                 .SetOnComplete([self, reached] {
                                   PlayLevel* dialog = self.get();
                                   if (!dialog) return;
                                   BoardServices::PlayAudio("PlopEnhanced", 0.6f);
                                   if (engine::Text* t = dialog->revavedBonusText.get())
                                     t->SetText(Progress(reached));
                                 })
                                 .id());
    delay += kBarFill + kBarGap;
  }
  if (at < revavedChecks.size()) {
    if (engine::GameObject* check = revavedChecks[at].get()) {
      check->SetActive(true);
      check->transform().SetLocalScale({0, 0, 1});
      revavedTweens_.push_back(engine::Tweens::Scale(check, {1, 1, 1}, kCheckPop)
                                   .SetDelay(delay)
                                   .SetEase(engine::Ease::OutBack)
                                   .id());
    }
  }
  if (engine::Image* image = revavedHoldingImage.get()) {
    engine::GameObject* figure = image->gameObject();
    // Two legs of 0.175 seconds, out to 1.12 and back, last as long as the check's pop, so the
    // finish runs when the whole show is over.
    revavedTweens_.push_back(engine::Tweens::Scale(figure, {1.12f, 1.12f, 1}, kCheckPop / 2)
                                 .SetDelay(delay)
                                 .SetLoopMode(engine::Ease::LoopPingPong)
                                 .SetLoopCount(2)
                                 .SetOnComplete([self] {
                                   if (PlayLevel* dialog = self.get()) dialog->FinishRevavedBar();
                                 })
                                 .id());
  }
}

bool PlayLevel::RevavedBarAnimating() const {
  // Ids of ended tweens stay in the list until StopRevavedBar, so a list with entries does not by
  // itself mean a running fill.
  return std::any_of(revavedTweens_.begin(), revavedTweens_.end(),
                     [](int32_t id) { return engine::Tweens::IsTweening(id); });
}

void PlayLevel::StopRevavedBar() {
  for (int32_t id : revavedTweens_) engine::Tweens::Cancel(id);
  revavedTweens_.clear();
}

// Writes only end scales and the text; switching the objects on was done by SetupRevavedBar.
// Running it after the fills have ended therefore changes nothing.
void PlayLevel::FinishRevavedBar() {
  const int level = revavedLevel_;
  for (std::size_t i = 0; i < bars.size() && static_cast<int>(i) < level; ++i) SetScale(bars[i], {1, 1, 1});
  if (level <= 0) return;
  const std::size_t at = static_cast<std::size_t>(level - 1);
  if (at < revavedChecks.size()) SetScale(revavedChecks[at], {1, 1, 1});
  if (engine::Image* image = revavedHoldingImage.get())
    image->gameObject()->transform().SetLocalScale({1, 1, 1});
  // The text counts bars, as the fills do: level 3 with only two bars ends at "2/3".
  const int shown = std::min(level, static_cast<int>(bars.size()));
  if (shown > 0)
    if (engine::Text* text = revavedBonusText.get()) text->SetText(Progress(shown));
}

void PlayLevel::SetupNormalDialog() {
  CountTimesSeenBoostDialog();
  const std::string address = "level" + std::to_string(LevelServices::CurrentLevel());
  engine::Ref<PlayLevel> self(this);
  // The answer may come when the dialog is gone or has become the try-again layout, so the
  // callback checks both. A failed load leaves the texts as they were; a definition that cannot be
  // parsed gives a plain PLAY.
  platform::Assets::LoadTextAsync(address, [self](const platform::TextAssetLoad& load) {
    PlayLevel* dialog = self.get();
    if (!dialog || !load.succeeded) return;
    std::string label;
    if (const std::optional<Level> level = Level::FromJson(load.text)) {
      label = level->levelPlayButtonLabel;
      if (engine::Text* goals = dialog->goalsText.get()) goals->SetText(GoalsLine(*level));
    }
    // The goals are already written at this point, so the try-again layout gets them too, while
    // its TRY AGAIN text is kept.
    if (dialog->tryAgainRun) return;
    if (engine::Text* text = dialog->playButtonTxt.get()) text->SetText(PlayButtonText(label));
  });
  if (tryAgainRun) return;
  Show(levelFailedObject, false);
  Show(playLevelObject, true);
}

void PlayLevel::SetupCalendarDialog() {
  CountTimesSeenBoostDialog();
  if (engine::Text* text = playButtonTxt.get()) text->SetText("PLAY");
}

void PlayLevel::SetupTryAgain() {
  engine::Debug::Log("TRY AGAIN RUN");
  // Nothing here clears the flag, so when the dialog is shown again SetupNormalDialog leaves this
  // layout standing.
  tryAgainRun = true;
  if (engine::Text* text = playButtonTxt.get()) text->SetText("TRY AGAIN");
  Show(levelFailedObject, true);
  Show(playLevelObject, false);
}

// The same layout as SetupTryAgain but without the flag, so a later SetupNormalDialog can put the
// play layout back.
void PlayLevel::SetupTestMenuStartPopup() {
  Show(levelFailedObject, true);
  Show(playLevelObject, false);
}

void PlayLevel::SetupDailyDialogTryAgain() {
  Show(normalExitBtn, false);
  Show(dailyExitBtn, true);
}

void PlayLevel::CountTimesSeenBoostDialog() {
  // Counting starts at level 17 and needs the key to exist; its value is not read.
  if (LevelServices::CurrentLevel() <= 16 || !platform::Prefs::HasKey("HasSeenShimmer")) return;
  // The cap is applied before the 1 is added, so the count stops at 1000001 and cannot overflow.
  platform::Prefs::SetInt(
      "TimesSeenBoostPopupAfterShimmer",
      std::min(platform::Prefs::GetInt("TimesSeenBoostPopupAfterShimmer", 0), 1000000) + 1);
}

// The manager's heart count is used when there is a manager, else the player data's. No heart is
// taken in this method; the callbacks carry on from here.
void PlayLevel::StartLevel() {
  const PlayerManager* economy = PlayerManager::instance.get();
  const int hearts = economy ? economy->GetHearts() : LevelServices::Player().NumHearts();
  if (hearts <= 0) {
    noHeartsCallback.Invoke();
  } else {
    enoughHeartsCallback.Invoke();
  }
}

// The help and the popup change places, so CloseRevavedHelp has to follow to bring the popup back.
void PlayLevel::DisplayRevavedHelp() {
  Show(revavedHelp, true);
  Show(playPopup, false);
}

void PlayLevel::CloseRevavedHelp() {
  Show(revavedHelp, false);
  Show(playPopup, true);
}

}  // namespace game
