#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/services/AppLocations.h"
#include "board/Level.h"
#include "board/cards/Card.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/ScoreManager.h"
#include "board/words/Dictionary.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/media/AudioClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/hub/HomeSceneCode.h"
#include "level/game/GameManager.h"
#include "level/tutorial/TutorialManager.h"
#include "level/tutorial/TutorialStage.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/BootFixture.h"
#include "tween/ui/MovingPointer.h"

namespace game::testing_support {

// What reaches the speakers: every clip the game starts, in order.
class HeardClips final : public engine::IAudioBackend {
 public:
  int Play(const engine::AudioClip& clip, float, bool) override {
    clips.push_back(clip.name);
    return static_cast<int>(clips.size());
  }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void Pause(int, bool) override {}
  std::vector<std::string> clips;
};

// The player's journey through the game, from the boot, by taps: what they see on each screen
// and the clips the sound player plays. A leg may start as a returning player, whose save is
// written before the boot.
class Journey {
 public:
  explicit Journey(const std::function<void()>& saved = {}, vtest::TestAppOptions options = {})
      : boot(options) {
    if (saved) saved();
    engine::AudioOutput::SetBackend(&speakers);
  }
  ~Journey() { engine::AudioOutput::SetBackend(nullptr); }

  vtest::TestApp& app() { return boot.app; }
  // A returning player's save: the starter offer and the level-start offer were both seen a
  // moment ago, so the home and the board are the player's at once; `more` adds to the save.
  static std::function<void()> Returning(int level, int coins, const std::function<void()>& more = {}) {
    return [=] {
      platform::Prefs::SetInt("CurrentLevel", level);
      platform::Prefs::SetInt("NumCoins", coins);
      platform::Prefs::SetInt("NumHearts", 5);
      platform::Prefs::SetString("INSTALL_DATE", "20260101");
      platform::Prefs::SetInt("113Update", 1);
      // Where the player is, its travel reward taken, as a restored save leaves them.
      platform::Prefs::SetString("displayedChanged", AppLocations::GetBackgroundID(level));
      platform::Prefs::SetInt("LastProgressRewardClaimed", level - 1);
      platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
      platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
      if (more) more();
    };
  }
  bool Boot() { return boot.Boot(); }
  std::string Scene() const { return boot.ActiveScene(); }
  bool RunUntilScene(const std::string& name, float limit = 30.f) { return boot.RunUntilScene(name, limit); }

  // An object under a loaded scene's root canvas, by its path.
  static engine::GameObject* At(const std::string& path, const std::string& scene = "",
                                const std::string& root = "Canvas") {
    engine::Scene* s =
        scene.empty() ? engine::SceneManager::GetActiveScene() : engine::SceneManager::GetSceneByName(scene);
    engine::GameObject* canvas = s ? s->Find(root) : nullptr;
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // Shown: active, and not faded out by a group above it.
  static bool Visible(const std::string& path, const std::string& scene = "",
                      const std::string& root = "Canvas") {
    engine::GameObject* object = At(path, scene, root);
    if (!object || !object->activeInHierarchy()) return false;
    for (engine::GameObject* o = object; o; o = o->parent()) {
      const auto* group = o->GetComponent<engine::CanvasGroup>();
      if (group && group->alpha <= 0.f) return false;
    }
    return true;
  }
  static std::string TextOf(const std::string& path, const std::string& scene = "",
                            const std::string& root = "Canvas") {
    engine::GameObject* object = At(path, scene, root);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  bool Shows(const std::string& text) const { return boot.Shows(text); }
  void Tap(const std::string& path, const std::string& scene = "", const std::string& root = "Canvas") {
    engine::GameObject* object = At(path, scene, root);
    ASSERT_NE(object, nullptr) << path;
    app().Tap(object);
    app().RunFrames(2);
  }
  bool WaitVisible(const std::string& path, float limit = 10.f, bool shown = true) {
    return app().RunUntil([&] { return Visible(path) == shown; }, limit);
  }
  // The popup in front, once its opening has settled.
  PopupCode* Popup() {
    app().RunFor(0.3f);
    engine::GameObject* shown = PopupService::shownPopup();
    return shown ? shown->GetComponent<PopupCode>() : nullptr;
  }
  // Taps the button of the popup in front that reads the caption.
  void Answer(const std::string& caption) {
    PopupCode* popup = Popup();
    ASSERT_NE(popup, nullptr) << caption;
    for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
      const engine::Text* text = button->gameObject()->GetComponentInChildren<engine::Text>();
      if (text && text->text() == caption) {
        app().Tap(button->gameObject());
        app().RunFrames(2);
        return;
      }
    }
    FAIL() << "no button " << caption;
  }
  // Types into the input popup in front and confirms it.
  void Type(const std::string& typed) {
    PopupCode* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->inputField);
    app().Tap(popup->inputField->gameObject());
    engine::Input::QueueText(typed);
    app().Step();
    Answer("OK");
  }
  // Clips heard since the last look.
  std::vector<std::string> Heard() { return std::exchange(speakers.clips, {}); }
  static bool Has(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  static int Coins() { return PlayerManager::instance ? PlayerManager::instance->GetCoins() : -1; }

  // Nothing covers the home screen: its arrival's popups and animations, which start a moment
  // after it shows, are over.
  bool HomeSettled(float limit = 10.f) {
    app().RunFor(1.f);
    return app().RunUntil([] { return HomeSceneCode::i && HomeSceneCode::i->OpenPopupCount() == 0; }, limit);
  }
  // From the home's PLAY through the boost choice to the board, ready for a card.
  void PlayFromHome(int level) {
    Tap("PlayButtonHolder/PlayButton");
    ASSERT_TRUE(Visible("BoostSelectCanvas"));
    EXPECT_EQ(TextOf("BoostSelectCanvas/Body/Title"), "LEVEL " + std::to_string(level));
    Tap("BoostSelectCanvas/Body/BoostPlayButton");
    ASSERT_TRUE(RunUntilScene("Game"));
    ASSERT_TRUE(app().RunUntil([] { return BoardReady(); }, 10.f));
    if (Visible("GoalDescription/Closer")) {
      Tap("GoalDescription/Closer");
      ASSERT_TRUE(app().RunUntil([] { return BoardReady(); }, 4.f));
    }
  }

  // --- a tutorial level, played as a new player follows it ------------------------------
  static TutorialStage* Stage() {
    TutorialManager* host = TutorialManager::i.get();
    return host ? host->currentStage.get() : nullptr;
  }
  static bool BoardReady() {
    GameManager* game = GameManager::instance.get();
    return game && game->GetActiveCard() && game->clickBlocker && !game->clickBlocker->activeSelf();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  bool StepWaiting() const {
    TutorialStage* stage = Stage();
    if (!stage) return false;
    const auto* group = stage->gameObject()->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha < 1.f) return false;
    const GameManager* game = GameManager::instance.get();
    if (game && game->clickBlocker && game->clickBlocker->activeSelf()) return false;
    return Shown(stage->nextBtn) || BoardReady();
  }
  // What the guide says now.
  static std::string Says() {
    const TutorialStage* stage = Stage();
    const engine::Text* text = stage ? stage->tutorialTextObject.get() : nullptr;
    return text && text->gameObject()->activeInHierarchy() ? text->text() : std::string();
  }
  static std::vector<engine::GameObject*> Pointed() {
    std::vector<engine::GameObject*> out;
    const TutorialStage* stage = Stage();
    if (!stage) return out;
    for (const MovingPointer* hand : stage->gameObject()->GetComponentsInChildren<MovingPointer>())
      for (const auto& t : hand->Targets)
        if (t) out.push_back(t->gameObject());
    return out;
  }
  // Follows the level's tutorial to its end: NEXT when it shows, else the boxes the hand points
  // at. Returns the guide's words in the order read.
  std::vector<std::string> FollowTutorial(int maxSteps = 30) {
    std::vector<std::string> read;
    const engine::ObjectId stageId = Stage() ? Stage()->id() : engine::ObjectId{};
    auto same = [&] {
      const TutorialStage* now = Stage();
      return now && now->id() == stageId &&
             now->stepNum < static_cast<int>(now->tutorial.TutorialSteps.size());
    };
    for (int k = 0; k < maxSteps && same(); ++k) {
      if (!app().RunUntil([this] { return StepWaiting(); }, 10.f)) break;
      if (read.empty() || read.back() != Says()) read.push_back(Says());
      TutorialStage* stage = Stage();
      if (Shown(stage->nextBtn)) {
        app().Tap(stage->nextBtn.get());
        app().RunFrames(2);
        continue;
      }
      const int step = stage->stepNum;
      const auto moved = [&] { return !same() || Stage()->stepNum != step; };
      for (engine::GameObject* target : Pointed()) {
        app().Tap(target);
        app().RunUntil([&] { return moved() || BoardReady() || Shown(Stage()->nextBtn); }, 8.f);
        if (moved()) break;
      }
      app().RunUntil(moved, 4.f);
    }
    return read;
  }
  // The next game scene's manager is up, with its tutorial's first step waiting.
  bool NextLevelUp(engine::ObjectId previous, float limit = 15.f) {
    return app().RunUntil(
        [&] { return GameManager::instance && !(GameManager::instance->id() == previous) && StepWaiting(); },
        limit);
  }

  // --- a normal level, played to its goals by a player who knows the word lists ----------
  // The shipped words of three to six letters, read once for the program.
  static const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = [] {
      std::vector<std::string> out;
      for (char c = 'A'; c <= 'Z'; ++c) {
        const std::optional<std::string> text = Dictionary::ReadShippedList(std::string(1, c) + "List");
        if (!text) continue;
        std::size_t at = 0;
        while ((at = text->find("\n\"", at)) != std::string::npos) {
          const std::size_t end = text->find('"', at + 2);
          if (end == std::string::npos) break;
          std::string word = text->substr(at + 2, end - at - 2);
          if (word.size() >= 3 && word.size() <= 6) out.push_back(std::move(word));
          at = end;
        }
      }
      return out;
    }();
    return words;
  }
  // How open the row stays with a card just put at box `at`: the words not made yet that fit
  // its letters (ten points each), or that fit all but one other card, which a later card can
  // replace (one point each).
  static long Completions(const std::vector<std::string>& boxes, const std::vector<std::string>& made,
                          int at) {
    long n = 0;
    for (const std::string& word : Words()) {
      if (word.size() != boxes.size()) continue;
      int misses = 0;
      for (std::size_t i = 0; i < boxes.size() && misses < 2; ++i) {
        const bool fits = boxes[i].empty() || (boxes[i].size() == 1 && boxes[i][0] == word[i]);
        if (!fits) misses += static_cast<int>(i) == at ? 2 : 1;
      }
      if (misses >= 2 || std::find(made.begin(), made.end(), word) != made.end()) continue;
      n += misses == 0 ? 10 : 1;
    }
    return n;
  }
  // The boxes read as a word not made yet.
  static bool IsNewWord(const std::vector<std::string>& boxes, const std::vector<std::string>& made) {
    std::string word;
    for (const std::string& b : boxes) {
      if (b.empty()) return false;
      word += b;
    }
    return std::find(made.begin(), made.end(), word) == made.end() &&
           std::find(Words().begin(), Words().end(), word) != Words().end();
  }
  // One turn: the face-up card where it makes a word or keeps the most words open; a skip
  // when it fits nowhere.
  void PlayOneCard() {
    GameManager* game = GameManager::instance.get();
    const Card* card = game ? game->GetActiveCard() : nullptr;
    if (!card) return;
    const std::string letters = card->CardLetters();
    const std::vector<std::string> made = game->GetCreatedWords();
    // The word lengths the level's goals still ask for.
    auto needed = [&](std::size_t length) {
      const Level* level = game->CurrentLevelData();
      if (!level) return true;
      const int goal = length == 3   ? level->winCondition_3CardWordsCount
                       : length == 4 ? level->winCondition_4CardWordsCount
                       : length == 5 ? level->winCondition_5CardWordsCount
                                     : level->winCondition_6CardWordsCount;
      const auto done =
          std::count_if(made.begin(), made.end(), [&](const std::string& w) { return w.size() == length; });
      return goal == 0 || done < goal;
    };
    LetterBox* best = nullptr;
    long bestScore = 0;
    for (const engine::Ref<GameRow>& rowRef : game->GetGameRows()) {
      GameRow* row = rowRef.get();
      if (!row || !row->gameObject()->activeInHierarchy()) continue;
      std::vector<std::string> boxes;
      for (int i = 0; i < row->GetBoxCount(); ++i) {
        const Card* on = row->GetLetterBox(i) ? row->GetLetterBox(i)->GetCard() : nullptr;
        boxes.push_back(on ? on->CardLetters() : std::string());
      }
      for (int i = 0; i < row->GetBoxCount(); ++i) {
        const std::string& now = boxes[static_cast<std::size_t>(i)];
        // The same letter is refused, and so is a locked box.
        if (now == letters || row->GetLetterBox(i)->GetLockCount() > 0) continue;
        std::vector<std::string> next = boxes;
        next[static_cast<std::size_t>(i)] = letters;
        // A word made scores; else the most words kept open, an empty box before a card.
        const long weight = needed(boxes.size()) ? 100 : 1;
        long score = IsNewWord(next, made) ? 100000 * weight : 0;
        if (!score) score = (Completions(next, made, i) * 2 + (now.empty() ? 1 : 0)) * weight;
        if (score > bestScore) {
          bestScore = score;
          best = row->GetLetterBox(i);
        }
      }
    }
    // A card that helps no row is skipped.
    if (best && bestScore > 4) {
      app().Tap(best->gameObject());
    } else if (engine::GameObject* skip = At("DeckBar/SkipButton")) {
      app().Tap(skip);
    }
    app().RunUntil(
        [] { return BoardReady() || (GameManager::instance && GameManager::instance->GetWonStatus()); }, 8.f);
  }
  // An active object of the scene by its name, wherever it is.
  static engine::GameObject* FindActive(engine::GameObject* object, const std::string& name) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    if (object->name == name) return object;
    for (int i = 0; i < object->transform().childCount(); ++i)
      if (engine::GameObject* found = FindActive(object->transform().GetChild(i)->gameObject(), name))
        return found;
    return nullptr;
  }
  static bool Won() { return GameManager::instance && GameManager::instance->GetWonStatus(); }
  // Plays cards until the level is won, within a bound of turns; out of cards, the player plays
  // on with coins a few times.
  bool PlayToAWin(int maxTurns = 120, int playOns = 3) {
    for (int k = 0; k < maxTurns; ++k) {
      if (!GameManager::instance) return false;
      if (Won()) return true;
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      engine::GameObject* canvas = scene ? scene->Find("Canvas") : nullptr;
      if (engine::GameObject* playOn = FindActive(canvas, "OriginalPlayOnButton"); playOn && playOns > 0) {
        --playOns;
        app().RunFor(0.5f);
        app().Tap(playOn);
        app().RunUntil([] { return BoardReady() || Won(); }, 8.f);
        continue;
      }
      // A goal's description laid over the board goes with a tap.
      if (Visible("GoalDescription/Closer")) {
        app().Tap(At("GoalDescription/Closer"));
        app().RunFrames(2);
        continue;
      }
      if (!BoardReady()) {
        if (!app().RunUntil(
                [canvas] { return BoardReady() || Won() || FindActive(canvas, "OriginalPlayOnButton"); },
                8.f))
          return false;
        continue;
      }
      PlayOneCard();
    }
    return Won();
  }

  HeardClips speakers;
  BootFixture boot;
};

}  // namespace game::testing_support
