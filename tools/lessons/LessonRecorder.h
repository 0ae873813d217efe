#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "platform/settings/SettingsStore.h"

namespace engine {
class GameObject;
class Image;
class Text;
class OffscreenTarget;
}  // namespace engine

namespace game {
class LetterBox;
}

namespace lessons {

// Stored values of a returning player, written before the game's first scene.
struct StoredState {
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int>> numbers;
};

// What a recording starts from: the level on the board and the player's stored state.
struct LessonSetup {
  std::string levelJson;
  // The lesson list's "FileName": its title is shown in the header over the board.
  std::string name;
  StoredState prefs;
};

// Plays the real game scene headless on a fixed clock, with scripted gestures shown by the
// tutorial's hand, and writes every other frame (30 a second) as a PNG of the clip's size.
class LessonRecorder {
 public:
  static constexpr int kWidth = 540, kHeight = 960;
  static constexpr float kStep = 1.f / 60.f;

  // Frames go to framesDir (emptied first); the game reads its content from assetsDir.
  LessonRecorder(std::string framesDir, std::string assetsDir);
  ~LessonRecorder();
  LessonRecorder(const LessonRecorder&) = delete;
  LessonRecorder& operator=(const LessonRecorder&) = delete;

  // Boots, loads "Game" on the setup's level and waits for the first card; false (with the
  // reason in error()) when the scene does not come up. Nothing is written before this.
  bool Open(const LessonSetup& setup);

  // Frames of the clip: game time moves on, every other step is written.
  void Hold(float seconds);
  // Holds until the board takes the next card (or the level is won), then a little more.
  bool WaitForTurn(float limit = 8.f);
  bool WaitFor(const std::function<bool()>& pred, float limit);

  // Gestures, in canvas units of the 1080x1920 reference screen.
  void MoveHandTo(engine::Vector2 point, float seconds = 0.5f);
  void HideHand();
  void Tap(engine::Vector2 point);
  void Drag(engine::Vector2 from, engine::Vector2 to, float seconds = 0.9f);
  // The face-up card dragged onto a box; false when it did not land there.
  bool DropCard(int row, int box);
  // Taps an object of the game canvas by its path ("DeckBar/SkipButton"), the hand showing it.
  void TapButton(const std::string& path);

  // A line of text over the top of the board that says what the move does; empty hides it.
  void Caption(const std::string& text);

  // Where things are, in canvas units.
  engine::Vector2 BoxCentre(int row, int box) const;
  engine::Vector2 FaceUpCentre() const;
  engine::Vector2 CentreOf(const std::string& path) const;
  engine::GameObject* Find(const std::string& path) const;
  game::LetterBox* Box(int row, int box) const;
  std::string FaceUp() const;
  bool Ready() const;

  int framesWritten() const { return framesWritten_; }
  const std::string& error() const { return error_; }
  // Log lines the game wrote as warnings or errors while recording.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Step();
  void Capture();
  void PlaceHand(engine::Vector2 point);
  void Pointer(int action, engine::Vector2 point);
  engine::Vector2 ToScreen(engine::Vector2 canvas) const;

  std::string framesDir_, assetsDir_, root_, error_;
  std::shared_ptr<engine::FakeClockSource> clock_;
  std::shared_ptr<platform::MemorySettingsStore> settings_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  engine::Ref<engine::GameObject> hand_, handPicture_, captionPanel_;
  engine::Ref<engine::Text> captionText_;
  engine::Vector2 handAt_{540, 300};
  bool pressed_ = false;
  long steps_ = 0;
  int framesWritten_ = 0;
  uint64_t logListener_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace lessons
