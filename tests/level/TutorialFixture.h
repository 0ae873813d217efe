#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Json.h"
#include "engine/ui/CanvasGroup.h"
#include "level/tutorial/TutorialManager.h"
#include "level/tutorial/TutorialStage.h"
#include "platform/assets/Assets.h"
#include "tween/ui/MovingPointer.h"

namespace game::testing_support {

// The game scene with its tutorials, played the way a new player follows them: tap where the
// hand points, press NEXT when it shows, and read the guide's words at every step.
class TutorialPlayer {
 public:
  explicit TutorialPlayer(GameSceneFixture& scene) : s(scene) {}

  static engine::ObjectId StageId() {
    const TutorialStage* stage = Stage();
    return stage ? stage->id() : engine::ObjectId{};
  }
  static TutorialStage* Stage() {
    TutorialManager* host = TutorialManager::i.get();
    return host ? host->currentStage.get() : nullptr;
  }
  // The stage is on screen (faded in) and the board or its NEXT takes the next tap.
  bool Waiting() const {
    TutorialStage* stage = Stage();
    if (!stage) return false;
    const auto* group = stage->gameObject()->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha < 1.f) return false;
    // A tap while a card flies or flips is taken by the click blocker, as a finger's would be.
    const GameManager* game = GameManager::instance.get();
    if (game && game->clickBlocker && game->clickBlocker->activeSelf()) return false;
    return NextShown() || TryAgainShown() || s.Ready();
  }
  bool WaitForStep(float limit = 8.f) {
    return s.app.RunUntil([this] { return Waiting(); }, limit);
  }
  // What the guide says now ("" while its text box is hidden).
  std::string Says() const {
    const TutorialStage* stage = Stage();
    const engine::Text* text = stage ? stage->tutorialTextObject.get() : nullptr;
    return text && text->gameObject()->activeInHierarchy() ? text->text() : std::string();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  bool NextShown() const { return Stage() && Shown(Stage()->nextBtn); }
  bool TryAgainShown() const { return Stage() && Shown(Stage()->tryAgainButton); }
  // Where the hand points now, in order.
  std::vector<engine::GameObject*> Pointed() const {
    std::vector<engine::GameObject*> out;
    const TutorialStage* stage = Stage();
    if (!stage) return out;
    for (const MovingPointer* hand : stage->gameObject()->GetComponentsInChildren<MovingPointer>()) {
      for (const auto& t : hand->Targets)
        if (t) out.push_back(t->gameObject());
    }
    return out;
  }
  // A dark mask of the step is up.
  bool Masked() const {
    const TutorialStage* stage = Stage();
    if (!stage) return false;
    for (engine::GameObject* o : stage->gameObject()->Descendants(false)) {
      if (o->name.rfind("Mask_", 0) == 0) return true;
    }
    return false;
  }
  void PressNext() {
    s.app.Tap(Stage()->nextBtn.get());
    s.app.RunFrames(2);
  }
  // Taps the boxes the hand points at, one card each, until the step changes.
  void TapWherePointed() {
    const engine::ObjectId stage = StageId();
    const int step = Stage()->stepNum;
    const auto moved = [&] { return StageId() != stage || Stage()->stepNum != step; };
    std::vector<engine::GameObject*> targets;
    // The hand may come back to where it began: each box it shows takes one card.
    for (engine::GameObject* target : Pointed())
      if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
    for (engine::GameObject* target : targets) {
      s.app.Tap(target);
      s.app.RunUntil([&] { return moved() || s.Ready() || NextShown(); }, 8.f);
      if (moved()) return;
    }
    // A scored word's report reaches the stage once the points have counted up.
    s.app.RunUntil(moved, 4.f);
  }
  // The stage is still on its script (not past its last step, not replaced).
  static bool Finishing(engine::ObjectId stage) {
    const TutorialStage* now = Stage();
    return now && now->id() == stage && now->stepNum < static_cast<int>(now->tutorial.TutorialSteps.size());
  }
  // Follows the whole script: every step's words, in the order the player read them.
  std::vector<std::string> FollowToTheEnd(int maxSteps = 20) {
    std::vector<std::string> read;
    const engine::ObjectId stage = StageId();
    for (int k = 0; k < maxSteps && Finishing(stage); ++k) {
      if (!WaitForStep()) break;
      // A step that waits for several words is read once.
      if (read.empty() || read.back() != Says()) read.push_back(Says());
      if (NextShown()) {
        PressNext();
      } else {
        TapWherePointed();
      }
    }
    return read;
  }

  GameSceneFixture& s;
};

// The step texts a stage ships, as the player should read them.
inline std::vector<std::string> ShippedTexts(int level) {
  std::vector<std::string> texts;
  const std::optional<std::string> data = platform::Assets::LoadText("Tut" + std::to_string(level));
  const std::optional<engine::Json> json = data ? engine::ParseJson(*data) : std::nullopt;
  if (json && json->contains("tutorialText"))
    for (const auto& t : (*json)["tutorialText"]) texts.push_back(t.get<std::string>());
  return texts;
}

}  // namespace game::testing_support
