/*
 * Builds the home screen in code and keeps its counters current. The scene's builder creates the
 * canvas and its labels, attaches the component and gives it the texts that change; Update then
 * copies hearts, coins and the countdown from the player manager. Register must run before the
 * scene "Home" can be loaded by name. The current instance and the event-check flag are static and
 * go back to their starting values with the rest of the static state.
 */
#include "app/HomeSceneCode.h"

#include <string>

#include "app/AppManager.h"
#include "app/PlayerData.h"
#include "app/PlayerManager.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "platform/settings/SettingsStore.h"

namespace game {

engine::Ref<HomeSceneCode> HomeSceneCode::i;
bool HomeSceneCode::isValidForChecking = true;

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// The player manager's data comes first, the stored preference only without a manager. Anything
// under 1 is raised, so a stored 0 shows as level 1.
int CurrentLevel() {
  PlayerManager* economy = PlayerManager::instance.get();
  const int level = economy ? economy->Data().CurrentLevel() : platform::Prefs::GetInt("CurrentLevel", 1);
  return level < 1 ? 1 : level;
}

void Build(engine::Scene&) {
  const int level = CurrentLevel();
  AppManager* app = AppManager::i.get();
  // Without an app manager both texts stay empty, and the screen falls back to the "Placeholder"
  // picture and "On the road".
  const std::string background = app ? app->GetBackgroundID(level) : std::string();
  const std::string where = app ? app->GetLocationInSentence(background) : std::string();

  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Kit::FullScreen("Background", canvas, UiStyle::kNight, background.empty() ? "Placeholder" : background);
  Kit::Picture("Title", canvas, {540, 1640}, {640, 320}, "logo");

  Kit::CounterParts hearts = Kit::Counter("Hearts", canvas, {250, 1860}, {300, 96}, "heart", "");
  Kit::CounterParts coins = Kit::Counter("Coins", canvas, {830, 1860}, {300, 96}, "coin", "");
  engine::Text* nextHeart =
      Kit::Label("NextHeart", canvas, {250, 1790}, 300, Role::Caption, "", UiStyle::kOnDark);

  engine::GameObject* card =
      Kit::Panel("WherePanel", canvas, {540, 1020}, {860, 420}, Kit::PanelKind::Dialog)->gameObject();
  Kit::Label("Caption", card, {540, 1160}, 760, Role::Caption, "YOUR JOURNEY", UiStyle::kInkSoft);
  engine::Text* location =
      Kit::Label("Location", card, {540, 1060}, 780, Role::Heading, where.empty() ? "On the road" : where);
  Kit::Label("Level", card, {540, 940}, 760, Role::Body, "Level " + std::to_string(level), UiStyle::kInkSoft);

  engine::Text* caption = nullptr;
  engine::Button* play =
      Kit::MakeButton("PlayButton", canvas, {540, 640}, {620, 170}, Kit::ButtonKind::Primary, "", &caption);
  play->onClick.AddPersistentListener([] { AppManager::LoadScene("Game"); });

  // The references are set after the component is added, so Awake must not rely on them. The play
  // caption was created empty and Update never fills it, hence the explicit refresh at the end.
  auto* home = canvas->AddComponent<HomeSceneCode>();
  home->playButtonText = caption;
  home->locationText = location;
  home->heartsText = hearts.value;
  home->nextHeartText = nextHeart;
  home->coinsText = coins.value;
  home->RefreshPlayButton();
}

}  // namespace

void HomeSceneCode::Register() { engine::SceneManager::RegisterScene("Home", Build); }

void HomeSceneCode::Awake() { i = this; }

void HomeSceneCode::Start() {
  AppManager* app = AppManager::i.get();
  if (app && app->isResuming) {
    // Cleared here so that one resume refreshes the caption once; the resume check below runs on
    // every start, resuming or not.
    app->isResuming = false;
    RefreshPlayButton();
  }
  if (app) app->CheckIfNeedToProcessResume();
}

void HomeSceneCode::Update() {
  PlayerManager* economy = PlayerManager::instance.get();
  // Without a manager the counters keep their last text.
  if (!economy) return;
  if (heartsText) heartsText->SetText(std::to_string(economy->GetHearts()));
  if (nextHeartText) nextHeartText->SetText(economy->NextHeartIn());
  if (coinsText) coinsText->SetText(std::to_string(economy->GetCoins()));
}

void HomeSceneCode::OnDestroy() {
  // Only the current instance clears the reference, so if a new home screen woke before the old
  // one was destroyed, the new one stays current.
  if (i.get() == this || !i) i.reset();
}

void HomeSceneCode::RefreshPlayButton() {
  if (playButtonText) playButtonText->SetText("PLAY LEVEL " + std::to_string(CurrentLevel()));
}

void HomeSceneCode::CheckCurrentEventStatus() {
  // Counts as one popup closing, so a count of 2 drops to 1 and a count of 0 stays.
  TogglePopupStatusBool(false);
  isValidForChecking = false;
}

void HomeSceneCode::TogglePopupStatusBool(bool status) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // Opens and closes reported while another scene is active are both ignored.
  if (!scene || scene->name != "Home") return;
  // Never goes below 0: after a stray close at 0, the next open gives 1 rather than 0.
  popupCount_ = status ? popupCount_ + 1 : (popupCount_ > 0 ? popupCount_ - 1 : 0);
  engine::Debug::Log("TogglePopupStatusBool - count = " + std::to_string(popupCount_));
}

namespace {
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("HomeSceneCode", [] {
  HomeSceneCode::i.reset();
  HomeSceneCode::isValidForChecking = true;
});
}  // namespace

}  // namespace game
