/*
 * Builds the lessons scene in code: a list with one entry for each shipped lesson, the player laid
 * over the same area, a shared header and the parts that show a reward. Build puts the scene's
 * code on the canvas first and fills in its references as the parts are made. The builder does not
 * consult the remote list; each entry's Setup does that later and hides what is not active. The
 * list and the player sit under separate canvas groups, which the scene's code uses to switch
 * between them.
 */
#include "home/lessons/VornaUniversityScene.h"

#include <string>

#include "app/store/StoreGui.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "home/lessons/LessonRules.h"
#include "home/lessons/VornaUniversitySceneCode.h"
#include "level/store/AnimatedStorePurchase.h"
#include "tween/grant/StoreBar.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

constexpr float kEntryHeight = 236;
constexpr float kEntryGap = 18;
constexpr float kListTop = 1660;

VideoObject* LessonEntry(engine::GameObject* list, int index, const LessonContent& content) {
  // Heights count upward and one step is 236 + 18 = 254, so entry 0 is centred at 1660 - 118 =
  // 1542 and entry 1 at 1288.
  const float y = kListTop - kEntryHeight / 2 - static_cast<float>(index) * (kEntryHeight + kEntryGap);
  engine::GameObject* entry =
      Kit::Rect("Lesson" + std::to_string(index + 1), list, {540, y}, {980, kEntryHeight});
  // Positions are given in canvas coordinates, not relative to the parent, so the panel repeats
  // the entry's own centre and the parts below are offset from y.
  engine::Image* panel = Kit::Panel("Panel", entry, {540, y}, {980, kEntryHeight}, Kit::PanelKind::Panel);
  // The whole entry takes the tap.
  entry->AddComponent<engine::Image>()->SetColor(UiStyle::kClear);
  auto* lesson = entry->AddComponent<VideoObject>();
  auto* button = entry->AddComponent<engine::Button>();
  // The clear image covers the entry for taps, but the button's state has to show on the visible
  // panel.
  button->targetGraphic = panel;
  lesson->videoButton = button;
  // Setup looks up the remote entry and the finished mark by this clip's name, so the shipped file
  // name must match the one in the remote list.
  lesson->videoClip = engine::VideoClip::Load(content.FileName, content.LengthSeconds);
  lesson->videoTitleString = content.Title;
  lesson->videoImage = Kit::Picture("Thumbnail", entry, {225, y}, {320, 180}, content.Thumbnail);
  Kit::Label("Title", entry, {690, y + 52}, 490, Role::Body, content.Title, UiStyle::kInk,
             engine::TextAnchor::MiddleLeft)
      ->fontStyle = engine::FontStyles::Bold;
  lesson->videoDescriptionText =
      Kit::Label("Description", entry, {690, y - 30}, 490, Role::Caption, content.Description,
                 UiStyle::kInkSoft, engine::TextAnchor::UpperLeft, 3);
  // The badge starts at "+0" until Setup writes the coins. The reference is to the counter's
  // holder, the icon's parent, so hiding it takes the icon and the number away together.
  Kit::CounterParts badge = Kit::Counter("RewardBadge", entry, {905, y + 88}, {170, 64}, "coin", "+0");
  lesson->rewardBadge = badge.icon->transform().parent()->gameObject();
  lesson->rewardCoinText = badge.value;
  return lesson;
}

void BuildPlayer(engine::GameObject* canvas, VornaUniversitySceneCode* code) {
  engine::GameObject* root = Kit::Rect("VideoPlayerControls", canvas, {540, 960}, {1080, 1920});
  // The canvas group and the controls must stay on the same object: the scene's code finds the
  // controls by asking the group's object for them.
  code->videoPlayerControlsCG = root->AddComponent<engine::CanvasGroup>();
  Kit::FullScreen("Backdrop", root, UiStyle::kNight);
  auto* controls = root->AddComponent<VideoPlayerControls>();
  auto* player = root->AddComponent<engine::VideoPlayer>();
  controls->VideoPlayer = player;
  controls->titleText = Kit::Label("Title", root, {540, 1666}, 960, Role::Heading, "", UiStyle::kOnDark);

  // The lessons are filmed upright, as the game is played.
  engine::Image* screen = Kit::Panel("Screen", root, {540, 1070}, {652, 1134}, Kit::PanelKind::Dark);
  // The screen panel has to receive taps, as it carries the button that switches between play and
  // pause.
  screen->raycastTarget = true;
  auto* screenButton = screen->gameObject()->AddComponent<engine::Button>();
  screenButton->targetGraphic = screen;
  controls->playPauseScreenButton = screenButton;
  // The frames are drawn into the picture; before the first one it shows the lesson's poster.
  controls->videoRawImage = Kit::Picture("VideoRawImage", screen->gameObject(), {540, 1070}, {620, 1102}, "");
  player->targetImage = controls->videoRawImage;
  player->placeholderColor = UiStyle::kNight;

  controls->videoBar = Kit::ProgressBar("VideoBar", root, {540, 440}, {900, 44});
  controls->timeText =
      Kit::Label("Time", root, {540, 376}, 600, Role::Caption, "0:00 / 0:00", UiStyle::kOnDarkSoft);
  // The play and pause buttons take the same place, each in a holder of its own. The controls show
  // one holder and hide the other, so a button placed straight under the root would make them
  // switch the whole player.
  engine::GameObject* playHolder = Kit::Rect("PlayHolder", root, {540, 220}, {420, 130});
  controls->playButton =
      Kit::MakeButton("PlayButton", playHolder, {540, 220}, {420, 130}, Kit::ButtonKind::Primary, "PLAY");
  engine::GameObject* pauseHolder = Kit::Rect("PauseHolder", root, {540, 220}, {420, 130});
  controls->pauseButton = Kit::MakeButton("PauseButton", pauseHolder, {540, 220}, {420, 130},
                                          Kit::ButtonKind::Secondary, "PAUSE");
}

void Build(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("VornaUniversityCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  auto* code = canvas->AddComponent<VornaUniversitySceneCode>();
  Kit::FullScreen("Background", canvas, UiStyle::kNight, "DailyBg");

  engine::GameObject* listRoot = Kit::Rect("VideosScrollRect", canvas, {540, 960}, {1080, 1920});
  code->videosScrollRectCG = listRoot->AddComponent<engine::CanvasGroup>();
  const std::vector<LessonContent> lessons = LessonRules::ShippedLessons();
  // Each entry counts with its gap, so three lessons make 762. Centring the list half of that
  // below kListTop keeps its top edge at 1660 for any number of lessons.
  const float listHeight = static_cast<float>(lessons.size()) * (kEntryHeight + kEntryGap);
  engine::GameObject* list =
      Kit::Rect("List", listRoot, {540, kListTop - listHeight / 2}, {1000, listHeight});
  // Lessons the remote list leaves out take no room.
  auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
  // Entries gather at the top and keep the size they were built with; the column only moves them,
  // so a hidden lesson leaves no hole and the others do not stretch.
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = kEntryGap;
  // The order here fixes the index that a tap later passes back, so a lesson hidden by Setup still
  // keeps its slot.
  for (size_t i = 0; i < lessons.size(); ++i)
    code->videoObjects.push_back(LessonEntry(list, static_cast<int>(i), lessons[i]));

  BuildPlayer(canvas, code);
  Kit::HeaderBar("Header", canvas, {540, 1820}, {1080, 200}, "LESSONS");
  // The back button belongs to neither canvas group, so it stays usable with the list or the
  // player showing; the scene's code changes what it does.
  engine::Button* back =
      Kit::IconButton("BackButton", canvas, {990, 1820}, 120, Kit::ButtonKind::Danger, "close", "");
  code->backButton = back;

  // A lesson's reward arrives here, over the lessons: the scene's own coin bar in its header, and
  // its grant overlay above everything, the player included.
  StoreBar* coinBar = StoreBar::Build(canvas, {190, 1820});
  // The scene's code asks StoreGui for the reward animation after a first full watch.
  auto* gui = canvas->AddComponent<StoreGui>();
  gui->animatedStorePurchase = AnimatedStorePurchase::Build(canvas, coinBar);
}

}  // namespace

void VornaUniversityScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

}  // namespace game
