/*
 * Chooses a background id from the stored level and the location shown last, loads its sprite and,
 * when the location changes, announces it in a popup. ChangeBg sets the picture as the component
 * awakes. DisplayBgChange decides whether to start DisplayNewBg, which builds the popup and stores
 * the new id, and FadePopup later closes it and either hands control back to the home or loads the
 * game scene. The preference "displayedChanged" links these steps. Sprite and tween callbacks can
 * run after this object is gone, so they hold a Ref and test it first.
 */
#include "home/travel/BackgroundChanger.h"

#include "app/extensions/StringExtensions.h"
#include "app/services/ResourceHelper.h"
#include "app/startup/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/HomeSceneCode.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "home/suitcase/SuitcaseHooks.h"
#include "home/travel/NewLocationPopup.h"
#include "level/game/LevelHandler.h"
#include "level/game/LevelServices.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// The tutorial level whose location is the tutorial's own.
constexpr int kTutLevelChangeBG = 4;

// The app's own list wins when it has entries; otherwise the locations come from LevelHandler. The
// result is a reference into that storage, not a copy.
const std::vector<BackgroundImageData>& List() {
  AppManager* app = AppManager::i.get();
  if (app && !app->backgroundList.BackgroundList.empty()) return app->backgroundList.BackgroundList;
  return LevelHandler::Locations();
}

bool ActiveSceneIs(const char* name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == name;
}

}  // namespace

// The first match wins, so the list must run from the highest MinLevel down. With minimums 30, 16
// and 1, level 20 gives the location of 16; in rising order it would give that of 1. A level below
// every minimum gives an empty id.
std::string BackgroundChanger::BackgroundIdFor(int level) {
  for (const BackgroundImageData& location : List())
    if (location.MinLevel <= level) return location.BackgroundID;
  return {};
}

std::optional<BackgroundImageData> BackgroundChanger::LocationOf(const std::string& backgroundId) {
  for (const BackgroundImageData& location : List())
    if (location.BackgroundID == backgroundId) return location;
  return std::nullopt;
}

bool BackgroundChanger::InScene(const char* name) const {
  const engine::Scene* scene = gameObject()->scene();
  return scene && scene->name == name;
}

void BackgroundChanger::ChangeBg() {
  const bool home = InScene("Home");
  // A daily game has its own picture and leaves the stored location untouched, so the home still
  // knows what it showed last.
  if (LevelServices::mode == GameModes::Daily && !home) {
    Load("DailyBg", false);
    return;
  }
  const std::string shown = platform::Prefs::GetString("displayedChanged", "");
  const int level = platform::Prefs::GetInt("CurrentLevel", 0);
  const std::string levelId = BackgroundIdFor(level);
  std::string id = shown;
  // Once, for players from before the shown location was kept: show where they are.
  if (!platform::Prefs::HasKey("113Update") && home) {
    if (shown != levelId) {
      platform::Prefs::SetString("displayedChanged", levelId);
      id = levelId;
    }
    // The mark is set even when both ids already agreed, so this catch-up does not run again after
    // a later, genuine change of location.
    platform::Prefs::SetInt("113Update", 1);
    platform::Prefs::Save();
  }
  // Up to level 15 the stored location simply follows the level. At the same level the home then
  // finds no difference to announce in DisplayBgChange, unless the fixed tutorial picture differs
  // from the level's own location.
  if (level <= 15) {
    id = level == kTutLevelChangeBG ? "Hawaii" : levelId;
    platform::Prefs::SetString("displayedChanged", id);
    platform::Prefs::Save();
    Load(id, false);
    return;
  }
  // The variant is rolled for this load and not stored: "displayedChanged" keeps the plain id,
  // which DisplayBgChange compares with the ids in the list.
  if (id.find("Prob_") != std::string::npos && InScene("Game"))
    id = VariantOf(id, engine::Random::Presentation().Range(0, 100));
  // With no picture to load, the callback in Load will not run, so completion is reported here
  // under the same condition.
  if (id.empty() || id == "DailyBg") {
    if (!displayBgChange) FireLoadComplete();
    return;
  }
  Load(id, false);
}

// For "Prob_30Sea" the two digits give 30: a roll of 29 returns "Prob_30Sea2" and a roll of 30
// returns the id unchanged. A percentage of 0 is logged and never picks the variant, since no roll
// lies below it.
std::string BackgroundChanger::VariantOf(const std::string& id, int roll) {
  if (id.find("Prob_") == std::string::npos) return id;
  const std::string digits = id.size() > 5 ? id.substr(5, 2) : std::string();
  const int percent = StringExtensions::ConvertToInt(digits);
  if (percent == 0) engine::Debug::Log("BackgroundChanger - no chance in \"" + id.substr(0, 40) + "\"");
  return roll < percent ? id + "2" : id;
}

// An id that is not in the list leaves the plate's old texts standing.
void BackgroundChanger::NamePlate(const std::string& id) {
  const std::optional<BackgroundImageData> where = LocationOf(id);
  if (!where) return;
  if (locationName) locationName->SetText(where->LocationName);
  if (locationSubTitle) locationSubTitle->SetText(where->LocationSubTitle);
}

// The sprite goes to the scene's background in both cases; with intoPopup the postcard gets it
// first, as a copy, because the second call moves it away. A popup load does not report
// completion.
void BackgroundChanger::Load(const std::string& id, bool intoPopup) {
  NamePlate(id);
  engine::Ref<BackgroundChanger> self(this);
  ResourceHelper::LoadSpriteData(id, [self, intoPopup](std::shared_ptr<engine::Sprite> sprite) {
    BackgroundChanger* changer = self.get();
    if (!changer) return;
    if (intoPopup)
      if (engine::Image* image = changer->popupImage.get()) image->SetSprite(sprite);
    if (engine::Image* image = changer->target.get()) image->SetSprite(std::move(sprite));
    if (!intoPopup && !changer->displayBgChange) changer->FireLoadComplete();
  });
}

void BackgroundChanger::FireLoadComplete() { onLoadComplete.Invoke(); }

// Outside the home this announces without comparing anything. In the home it needs a stored
// location that differs from the level's, and displayBgChange set. An empty stored location is
// filled in silently, so a new player gets no announcement for the place they start in.
void BackgroundChanger::DisplayBgChange(bool isInHomeScene) {
  const int level = platform::Prefs::GetInt("CurrentLevel", 0);
  const std::string shown = platform::Prefs::GetString("displayedChanged", "");
  const std::string bgID = BackgroundIdFor(level);
  if (!isInHomeScene || (bgID != shown && !shown.empty() && displayBgChange)) {
    shouldDisplayNewBG = true;
    StartCoroutine(DisplayNewBg(bgID, isInHomeScene));
    return;
  }
  if (!shown.empty()) return;
  shouldDisplayNewBG = false;
  platform::Prefs::SetString("displayedChanged", bgID);
  platform::Prefs::Save();
  if (isInHomeScene)
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->UpdateSlider("DisplayBgChange");
  FireLoadComplete();
}

// The id is taken by value because the routine resumes a frame later, when the caller's string is
// already gone.
engine::Routine BackgroundChanger::DisplayNewBg(std::string bgID, bool isInHomeScene) {
  co_await engine::NextFrame{};
  const std::optional<BackgroundImageData> location = LocationOf(bgID);
  // A level before every location has none to announce: the shown location stays.
  if (!location || !popupTemplate) {
    engine::Debug::LogWarning("BackgroundChanger - no location to announce for \"" + bgID.substr(0, 40) +
                              "\"");
    shouldDisplayNewBG = false;
    FireLoadComplete();
    co_return;
  }
  engine::GameObject* popup = popupTemplate(gameObject());
  popupObject = popup;
  // The picture is found by position, as the first child of the popup's first child, so a
  // popupTemplate must build them in that order. If either is missing, just the background
  // receives the sprite.
  engine::Transform* card = popup->transform().childCount() > 0 ? popup->transform().GetChild(0) : nullptr;
  engine::Transform* picture = card && card->childCount() > 0 ? card->GetChild(0) : nullptr;
  popupImage = picture ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
  Load(bgID, true);
  std::function<void()> timeOut;
  // A postcard-only location gets a timeout that closes the popup; other layouts pass an empty
  // function. The active scene is looked up when the timeout fires, not now.
  if (location->IsPostCardOnlyLayout()) {
    engine::Ref<BackgroundChanger> self(this);
    timeOut = [self] {
      if (BackgroundChanger* changer = self.get()) changer->FadePopup(ActiveSceneIs("Home"));
    };
  }
  if (auto* text = popup->GetComponent<NewLocationPopup>())
    text->UpdateText(location->LocationName, location->LocationSubTitle, location->LocationDesc,
                     location->IsPostCardOnlyLayout(), timeOut);
  HomeSceneCode* home = isInHomeScene ? HomeSceneCode::i.get() : nullptr;
  if (home) home->TogglePopupStatusBool(true);
  // Stored only after the popup exists: the early return above leaves the old id in place, so the
  // change can still be announced by a later call.
  platform::Prefs::SetString("displayedChanged", bgID);
  platform::Prefs::Save();
  if (home) home->UpdateSlider("DisplayNewBg");
  // Without the airplane nothing else would bring the fact and its way on.
  if (!PlaneWillArrive()) FadeInFact();
}

// True when the airplane's object is already active, or when an active suitcase has both its
// location transition and its flyby set. A wrong true would leave the fact panel waiting for an
// arrival that does not come.
bool BackgroundChanger::PlaneWillArrive() const {
  const AirplaneFlyby* plane = flyby.get();
  if (!plane) return false;
  if (plane->gameObject()->activeSelf()) return true;
  HomeSceneCode* home = HomeSceneCode::i.get();
  const AnimatedSliderSuitcase* suitcase = home ? home->GetAnimatedSliderSuitcase() : nullptr;
  return suitcase && suitcase->gameObject()->activeSelf() && suitcase->locationTransition &&
         suitcase->flybyAnimation;
}

void BackgroundChanger::FadeInFact() {
  if (engine::GameObject* popup = popupObject.get())
    if (auto* text = popup->GetComponent<NewLocationPopup>()) text->FadeInFact();
}

void BackgroundChanger::DestroyPopup() {
  if (engine::GameObject* popup = popupObject.get())
    if (auto* text = popup->GetComponent<NewLocationPopup>()) text->RemoveIfWaiting();
}

// In the home the whole popup fades; elsewhere just the fact panel does, and the postcard stays
// until the next scene loads. The background's tint moves to white over the same second, and its
// end carries the flow on.
void BackgroundChanger::FadePopup(bool isInHomeScene) {
  engine::GameObject* popup = popupObject.get();
  if (!popup) return;
  auto* text = popup->GetComponent<NewLocationPopup>();
  if (isInHomeScene) {
    if (auto* group = popup->GetComponent<engine::CanvasGroup>()) {
      // The reward that brought the player here flew on with the airplane: its grant animation
      // follows the fade.
      engine::Tweens::Alpha(group, 0, 1.f).SetOnComplete([] {
        HomeSceneCode* home = HomeSceneCode::i.get();
        const AnimatedSliderSuitcase* suitcase = home ? home->GetAnimatedSliderSuitcase() : nullptr;
        if (suitcase && suitcase->locationTransition && SuitcaseHooks::playHomeGrant)
          SuitcaseHooks::playHomeGrant();
      });
    }
  } else if (engine::CanvasGroup* fact = text ? text->GetFactCanvasGroup() : nullptr) {
    engine::Tweens::Alpha(fact, 0, 1.f);
  }
  engine::Image* image = target.get();
  engine::Ref<BackgroundChanger> self(this);
  auto done = [self, isInHomeScene] {
    BackgroundChanger* changer = self.get();
    if (!changer) return;
    if (!isInHomeScene) {
      engine::SceneManager::LoadSceneAsync("Game");
      return;
    }
    if (engine::GameObject* shown = changer->popupObject.get()) shown->SetActive(false);
    // Undoes the popup status that DisplayNewBg set to true, before the home checks its events.
    if (HomeSceneCode* home = HomeSceneCode::i.get()) {
      home->TogglePopupStatusBool(false);
      home->CheckCurrentEventStatus();
    }
  };
  // Without a background image there is no tween to wait for, so the closing step runs at once and
  // the flow does not stall.
  if (image)
    engine::Tweens::ColorTo(image, {1, 1, 1, 1}, 1.f).SetOnComplete(done);
  else
    done();
}

void BackgroundChanger::ChangeBgAfterLogin(const std::string& bgId) { Load(bgId, false); }

}  // namespace game
