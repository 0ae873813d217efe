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
}  // namespace

void PlayLevel::OnEnable() {
  AdjustElements();
  if (AnimateHelper* pulse = playButtonPulse.get()) pulse_ = pulse->PulseObject(0, {1.06f, 1.06f, 1.f}, 0.6f);
}

void PlayLevel::OnDisable() {
  engine::Tweens::Cancel(pulse_);
  pulse_ = 0;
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
    CheckIfRevavedUnlocked(false);
    SetupNormalDialog();
  }
  SetupStarterSlot();
}

void PlayLevel::SetupStarterSlot() {
  engine::GameObject* slot = starterSlot.get();
  if (!slot) return;
  const PlayerData& player = LevelServices::Player();
  const bool on = player.CurrentLevel() > StarterBundle::Info().showAfterLevel &&
                  !player.StarterPackPurchased() && StarterBundle::HasTimeLeft();
  slot->SetActive(on);
}

void PlayLevel::CheckIfRevavedUnlocked(bool shouldCheck) {
  if (shouldCheck && LevelServices::CurrentLevel() >= GameValues::GetValue("RevavedBonusUnlock")) {
    Show(normalBackground, false);
    Show(revavedBonusBackground, true);
    SetupRevavedBar();
    return;
  }
  Show(revavedBonusUI, false);
  Show(normalBackground, true);
  Show(revavedBonusBackground, false);
  adjustments.AdjustObjects();
}

int PlayLevel::GetRevavedBonus() const {
  return std::clamp(LevelServices::Player().RevavedBonusLevel(), 0, 3);
}

void PlayLevel::SetupRevavedBar() {
  const int level = GetRevavedBonus();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (static_cast<int>(i) >= level) continue;
    Show(bars[i], true);
    if (engine::Text* text = revavedBonusText.get()) text->SetText(std::to_string(i + 1) + "/3");
  }
  if (level <= 0) return;
  const std::size_t at = static_cast<std::size_t>(level - 1);
  if (at < revavedChecks.size()) Show(revavedChecks[at], true);
  if (at < revavedHoldingSprites.size()) {
    if (engine::Image* image = revavedHoldingImage.get())
      image->SetSprite(engine::Sprite::Load(revavedHoldingSprites[at]));
  }
}

void PlayLevel::SetupNormalDialog() {
  CountTimesSeenBoostDialog();
  const std::string address = "level" + std::to_string(LevelServices::CurrentLevel());
  engine::Ref<PlayLevel> self(this);
  platform::Assets::LoadTextAsync(address, [self](const platform::TextAssetLoad& load) {
    PlayLevel* dialog = self.get();
    if (!dialog || !load.succeeded) return;
    std::string label;
    if (const std::optional<Level> level = Level::FromJson(load.text)) {
      label = level->levelPlayButtonLabel;
      if (engine::Text* goals = dialog->goalsText.get()) goals->SetText(GoalsLine(*level));
    }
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
  tryAgainRun = true;
  if (engine::Text* text = playButtonTxt.get()) text->SetText("TRY AGAIN");
  Show(levelFailedObject, true);
  Show(playLevelObject, false);
}

void PlayLevel::SetupTestMenuStartPopup() {
  Show(levelFailedObject, true);
  Show(playLevelObject, false);
}

void PlayLevel::SetupDailyDialogTryAgain() {
  Show(normalExitBtn, false);
  Show(dailyExitBtn, true);
}

void PlayLevel::CountTimesSeenBoostDialog() {
  if (LevelServices::CurrentLevel() <= 16 || !platform::Prefs::HasKey("HasSeenShimmer")) return;
  platform::Prefs::SetInt(
      "TimesSeenBoostPopupAfterShimmer",
      std::min(platform::Prefs::GetInt("TimesSeenBoostPopupAfterShimmer", 0), 1000000) + 1);
}

void PlayLevel::StartLevel() {
  const PlayerManager* economy = PlayerManager::instance.get();
  const int hearts = economy ? economy->GetHearts() : LevelServices::Player().NumHearts();
  if (hearts <= 0) {
    noHeartsCallback.Invoke();
  } else {
    enoughHeartsCallback.Invoke();
  }
}

void PlayLevel::DisplayRevavedHelp() {
  Show(revavedHelp, true);
  Show(playPopup, false);
}

void PlayLevel::CloseRevavedHelp() {
  Show(revavedHelp, false);
  Show(playPopup, true);
}

}  // namespace game
