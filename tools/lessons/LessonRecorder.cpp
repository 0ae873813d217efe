/*
 * Runs the game scene in-process on a hand-driven clock and saves what it renders as numbered PNG
 * files. Open must come first: it boots the engine, loads the level, waits for a playable card and
 * then builds the overlay with hand and caption. After that the gestures (Tap, Drag, DropCard) go
 * through PlaceHand for the picture and Pointer for the input, while Step moves time on and
 * triggers Capture. Positions are held in 1080x1920 canvas units and are converted at the edge to
 * the 540x960 window. The object sets static state of the game and engine, so one recorder should
 * live at a time.
 */
#include "tools/lessons/LessonRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/services/AppAnalytics.h"
#include "app/services/AudioManager.h"
#include "app/ui/UiKit.h"
#include "board/cards/Card.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "engine/core/Application.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "home/lessons/LessonRules.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/TutorialManager.h"
#include "platform/assets/Assets.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/SerialWorker.h"
#include "platform/http/ServiceConfig.h"

namespace lessons {

namespace fs = std::filesystem;
using engine::Vector2;
using Kit = game::UiKit;

namespace {
// Every clip starts on the same day and hour, so the clock shows nothing that differs.
const engine::DateTime kStart(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc);
// With the fixed start time, this makes random draws repeat from one run to the next.
constexpr uint64_t kSeed = 20260314;
// The fingertip sits at the top left of the hand picture (as the tutorial hangs it).
constexpr Vector2 kFingertipToPicture{20, -69};
constexpr float kHandSize = 150;

// Slow at both ends, fast in the middle: 0.25 gives 0.125, 0.75 gives 0.875. The two halves meet
// at 0.5, and 1 gives exactly 1, so a glide ends on its target.
float Ease(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }

engine::GameObject* Canvas() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->Find("Canvas") : nullptr;
}
}  // namespace

LessonRecorder::LessonRecorder(std::string framesDir, std::string assetsDir)
    : framesDir_(std::move(framesDir)), assetsDir_(std::move(assetsDir)) {
  // The process id keeps two recorders running at the same time out of each other's data. What an
  // earlier process with the same id left is removed first.
  root_ = (fs::temp_directory_path() / ("vorna-lessonclips-" + std::to_string(::getpid()))).string();
  std::error_code ec;
  fs::remove_all(root_, ec);
  fs::create_directories(root_ + "/data", ec);
  fs::create_directories(root_ + "/vorna-cloud", ec);
  // Old frames must go, or a shorter clip would end in frames of the previous one. Errors here are
  // not reported; a folder that cannot be written shows up in Capture.
  fs::remove_all(framesDir_, ec);
  fs::create_directories(framesDir_, ec);
}

LessonRecorder::~LessonRecorder() {
  // The render target and the engine go before the data folder they were given is deleted. The log
  // listener goes last, so lines written during the shutdown still reach problems_.
  target_.reset();
  engine_.reset();
  game::LevelServices::downloadedLevelData.clear();
  std::error_code ec;
  fs::remove_all(root_, ec);
  if (logListener_) engine::Debug::RemoveListener(logListener_);
}

// Call it once per recorder: logListener_ holds a single handle, and the destructor removes that
// one. On false the recorder can still be destroyed as usual.
bool LessonRecorder::Open(const LessonSetup& setup) {
  engine::Debug::SetEcho(false);
  // The listener captures this, so it must be removed before the recorder is gone.
  logListener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
    if (type != engine::LogType::Log) problems_.push_back(line);
  });
  clock_ = std::make_shared<engine::FakeClockSource>(kStart, engine::TimeSpan::FromHours(1));
  settings_ = std::make_shared<platform::MemorySettingsStore>();
  // The game's start-up (main/ sits above tools/, so its few lines are here): the engine first,
  // which clears every static state, then the platform on a folder of the tool's own.
  engine_ = std::make_unique<engine::Engine>();
  engine::Application::persistentDataPath = root_ + "/data";
  engine::Application::assetsPath = assetsDir_;
  engine::Clock::SetSource(clock_);
  engine::Random::SeedAll(kSeed);
  platform::Assets::Init(assetsDir_);
  platform::ServiceConfig::Load("");
  platform::BackendApp::SetDataDirectory(root_ + "/data");
  platform::BackendApp::SetCloudDirectory(root_ + "/vorna-cloud");
  // Settings live in memory for this run, so the player values below start from an empty store.
  platform::Prefs::SetStore(settings_);
  engine::AssetLocator::SetResolver(
      [](const std::string& address) { return platform::Assets::PathOf(address); });
  // The cloud stand-in answers at frames the frames alone fix.
  platform::SerialWorker::SetRunOnMainThread(true);
  // The clip's size is the window's: the canvas scales to it as it does on a phone.
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  // This must follow SetStore, so the values land in the memory store, and precede the scene load,
  // so the game starts with them.
  for (const auto& [key, value] : setup.prefs.texts) platform::Prefs::SetString(key, value);
  for (const auto& [key, value] : setup.prefs.numbers) platform::Prefs::SetInt(key, value);
  game::AppAnalytics::firebaseReady = true;
  // A lesson's board is a level of its own: no level tutorial runs over it.
  game::TutorialManager::levelListOverride = "[]";
  game::GameScene::Register();
  game::AudioManager::Register();
  // Leaving the level is not part of a lesson: an empty home stands in.
  engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {});
  // A static that outlives this call; the destructor clears it.
  game::LevelServices::downloadedLevelData = setup.levelJson;
  // The "Vorna University" prompt of a test level stays away: the clip starts on the board.
  game::GameManager::testLevelPromptShown = true;

  target_ = std::make_unique<engine::OffscreenTarget>(kWidth, kHeight);
  if (!target_->ok()) {
    error_ = "the offscreen renderer did not start";
    return false;
  }
  auto load = engine::SceneManager::LoadSceneAsync("Game");
  // The load advances as the engine steps. The bound of 600 steps is ten seconds of game time, so
  // a load that never ends becomes an error, not a hang.
  for (int i = 0; i < 600 && !load->isDone(); ++i) Step();
  if (!load->isDone() || !Canvas()) {
    error_ = "the game scene did not load";
    return false;
  }
  for (int i = 0; i < 600 && !Ready(); ++i) Step();
  if (!Ready()) {
    error_ = "the lesson's level gave no first card";
    return false;
  }
  // The header names the lesson, not the test level the board is.
  for (const game::LessonContent& lesson : game::LessonRules::ShippedLessons()) {
    game::GameManager* gm = game::GameManager::instance.get();
    // The setup's name must equal a lesson's FileName; with no match the header keeps the text the
    // game gave it.
    if (lesson.FileName == setup.name && gm && gm->headerText) gm->headerText->SetText(lesson.Title);
  }
  // Let the board's arrival settle before the first frame: the poster is the first frame.
  for (int i = 0; i < 60; ++i) Step();

  // The hand and the caption ride on a canvas of their own, over the game's.
  engine::GameObject* overlay = engine::CreateObject("LessonOverlay", nullptr);
  auto* canvas = overlay->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 1000;
  engine::GameObject* panel =
      Kit::Panel("Caption", overlay, {540, 1396}, {1000, 104}, Kit::PanelKind::Dark)->gameObject();
  captionText_ = Kit::Label("Text", panel, {540, 1396}, 960, game::UiStyle::Role::Body, "",
                            game::UiStyle::kOnDark, engine::TextAnchor::MiddleCenter, 1);
  captionPanel_ = panel;
  panel->SetActive(false);
  // The hand object marks the fingertip and the picture hangs from it by an offset. PlaceHand can
  // thus move the one and shrink the other.
  engine::GameObject* hand = Kit::Rect("Hand", overlay, {540, 300}, {10, 10});
  handPicture_ =
      Kit::Picture("Picture", hand, Vector2{540, 300} + kFingertipToPicture, {kHandSize, kHandSize}, "hand")
          ->gameObject();
  // Setting hand_ switches the capture on in Step. Moving this above the settling steps would put
  // the board's arrival into the clip.
  hand_ = hand;
  hand->SetActive(false);
  return true;
}

// The clock moves before the engine, so the frame sees the new time. steps_ counts only once the
// target and the hand exist; from then on 60 steps give 30 pictures.
void LessonRecorder::Step() {
  clock_->Advance(engine::TimeSpan::FromSeconds(kStep));
  engine_->Step(kStep);
  if (target_ && hand_ && ++steps_ % 2 == 0) Capture();
}

// The number rises only after a successful save, so the files have no gaps: frame00000.png,
// frame00001.png and so on. A failure sets error_ but does not stop the recording, so the caller
// has to look at error().
void LessonRecorder::Capture() {
  engine::Renderer::RenderTo(*target_->backend());
  char name[32];
  std::snprintf(name, sizeof name, "/frame%05d.png", framesWritten_);
  if (!target_->SavePng(framesDir_ + name)) {
    error_ = "a frame could not be written to " + framesDir_;
    return;
  }
  ++framesWritten_;
}

// Rounds instead of cutting off, because 1/60 is not exact in a float: 0.15 seconds must be 9
// steps, not 8.
void LessonRecorder::Hold(float seconds) {
  const int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) Step();
}

// Tests before stepping, so a condition that already holds costs no frames. The last test is
// needed because the final step may be the one that makes it true.
bool LessonRecorder::WaitFor(const std::function<bool()>& pred, float limit) {
  const int steps = static_cast<int>(std::lround(limit / kStep));
  for (int i = 0; i < steps && !pred(); ++i) Step();
  return pred();
}

// A won level counts as well, since the wait need not run out when no further card comes. The
// short hold, 21 steps, follows a timeout too, and the result is the one from before it.
bool LessonRecorder::WaitForTurn(float limit) {
  const bool ready = WaitFor(
      [this] {
        game::GameManager* gm = game::GameManager::instance.get();
        return Ready() || (gm && gm->GetWonStatus());
      },
      limit);
  Hold(0.35f);
  return ready;
}

// A card alone is not enough: while the click blocker is shown the board is taken as busy.
bool LessonRecorder::Ready() const {
  game::GameManager* gm = game::GameManager::instance.get();
  return gm && gm->GetActiveCard() && !gm->clickBlocker->activeSelf();
}

// Halves the values: canvas (540, 1396) becomes (270, 698). The centre methods below multiply by 2
// to go back.
engine::Vector2 LessonRecorder::ToScreen(Vector2 canvas) const {
  return canvas * (static_cast<float>(kWidth) / 1080.f);
}

// Also shows a hidden hand. The size follows pressed_, so a gesture sets that flag first and then
// calls this again, even at an unchanged point.
void LessonRecorder::PlaceHand(Vector2 point) {
  handAt_ = point;
  if (engine::GameObject* hand = hand_.get()) {
    hand->SetActive(true);
    hand->transform().SetPosition({ToScreen(point).x, ToScreen(point).y, 0});
    const float scale = pressed_ ? 0.88f : 1.f;
    if (engine::GameObject* picture = handPicture_.get())
      picture->transform().SetLocalScale({scale, scale, 1});
  }
}

// Converts with the same ToScreen as PlaceHand, which keeps the input under the drawn fingertip.
void LessonRecorder::Pointer(int action, Vector2 point) {
  engine::EventSystem::current()->QueuePointer(static_cast<engine::PointerAction>(action), ToScreen(point));
}

// Moves the picture only and sends no input. A hidden hand appears at the point at once and rests
// 0.3 seconds, whatever time was asked for.
void LessonRecorder::MoveHandTo(Vector2 point, float seconds) {
  if (!hand_ || !hand_->activeSelf()) {
    PlaceHand(point);
    Hold(0.3f);
    return;
  }
  const Vector2 from = handAt_;
  // At least one step, so a zero time still reaches the point and the division below stays valid.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) {
    PlaceHand(Vector2::Lerp(from, point, Ease(static_cast<float>(i) / steps)));
    Step();
  }
}

void LessonRecorder::HideHand() {
  if (engine::GameObject* hand = hand_.get()) hand->SetActive(false);
}

void LessonRecorder::Tap(Vector2 point) {
  MoveHandTo(point);
  Hold(0.3f);
  pressed_ = true;
  PlaceHand(point);
  Pointer(static_cast<int>(engine::PointerAction::Down), point);
  Hold(0.15f);
  Pointer(static_cast<int>(engine::PointerAction::Up), point);
  pressed_ = false;
  PlaceHand(point);
  // Gives the engine a step with the queued release before a caller tests the board.
  Step();
}

// Sends one move per step, so the card follows the eased path of the hand. The last move and the
// release share the same point, and handAt_ is left there for DropCard.
void LessonRecorder::Drag(Vector2 from, Vector2 to, float seconds) {
  MoveHandTo(from);
  Hold(0.25f);
  pressed_ = true;
  PlaceHand(from);
  Pointer(static_cast<int>(engine::PointerAction::Down), from);
  Hold(0.2f);
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) {
    const Vector2 at = Vector2::Lerp(from, to, Ease(static_cast<float>(i) / steps));
    PlaceHand(at);
    Pointer(static_cast<int>(engine::PointerAction::Move), at);
    Step();
  }
  Hold(0.15f);
  Pointer(static_cast<int>(engine::PointerAction::Up), to);
  pressed_ = false;
  PlaceHand(to);
  Step();
}

// Success is judged by the letters in the box after the wait, not by WaitForTurn's result.
bool LessonRecorder::DropCard(int row, int box) {
  game::LetterBox* target = Box(row, box);
  if (!target || !Ready()) return false;
  // Read before the drag, because afterwards the face-up card is the next one.
  const std::string letters = FaceUp();
  // The dragged card rides one unit above the finger: the finger stops below the box.
  Drag(FaceUpCentre(), BoxCentre(row, box) - Vector2{0, 100}, 0.75f);
  // Clears the view of the box: released at (540, 800), the hand goes to (630, 630).
  MoveHandTo(handAt_ + Vector2{90, -170}, 0.35f);
  WaitForTurn();
  const game::Card* card = target->GetCard();
  return card && card->CardLetters() == letters;
}

void LessonRecorder::TapButton(const std::string& path) { Tap(CentreOf(path)); }

void LessonRecorder::Caption(const std::string& text) {
  engine::GameObject* panel = captionPanel_.get();
  if (!panel) return;
  panel->SetActive(!text.empty());
  if (engine::Text* label = captionText_.get()) label->SetText(text);
}

// Null without a game or for a row out of range; the box index is left to GetLetterBox.
game::LetterBox* LessonRecorder::Box(int row, int box) const {
  game::GameManager* gm = game::GameManager::instance.get();
  if (!gm || row < 0 || row >= static_cast<int>(gm->GetGameRows().size())) return nullptr;
  game::GameRow* gameRow = gm->GetGameRows()[static_cast<std::size_t>(row)].get();
  return gameRow ? gameRow->GetLetterBox(box) : nullptr;
}

engine::Vector2 LessonRecorder::BoxCentre(int row, int box) const {
  game::LetterBox* target = Box(row, box);
  if (!target) return {540, 960};
  return engine::RectTransformUtility::WorldCenter(target->transform()).xy() * (1080.f / kWidth);
}

// Without a card this gives the hand's own starting point.
engine::Vector2 LessonRecorder::FaceUpCentre() const {
  game::GameManager* gm = game::GameManager::instance.get();
  game::CardGui* card = gm && gm->GetGameDeck() ? gm->GetGameDeck()->activeCardGui.get() : nullptr;
  if (!card) return {540, 300};
  return engine::RectTransformUtility::WorldCenter(card->transform()).xy() * (1080.f / kWidth);
}

// Searches under the game's canvas, so the overlay's hand and caption are not found here.
engine::GameObject* LessonRecorder::Find(const std::string& path) const {
  engine::GameObject* canvas = Canvas();
  engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// An unknown path gives the middle of the screen, and TapButton would tap there. Use Find first
// where the object may be missing.
engine::Vector2 LessonRecorder::CentreOf(const std::string& path) const {
  engine::GameObject* object = Find(path);
  if (!object) return {540, 960};
  return engine::RectTransformUtility::WorldCenter(object->transform()).xy() * (1080.f / kWidth);
}

// Empty without a card, so a comparison with an expected letter simply fails.
std::string LessonRecorder::FaceUp() const {
  game::GameManager* gm = game::GameManager::instance.get();
  const game::Card* card = gm ? gm->GetActiveCard() : nullptr;
  return card ? card->CardLetters() : std::string();
}

}  // namespace lessons
