// The video player decoding real clips headless: what shows on its image as the fixed clock
// runs, pause and background, the end and looping, and bad files falling back to the poster.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/media/TestClips.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Pixels = std::shared_ptr<const std::vector<uint8_t>>;

// Gives each test a fresh app, a two second clip and a player aimed at an image that first shows a
// poster. app_ is declared first and so is destroyed last, after the folder and the poster. ends_
// counts how often the player reports the end of its clip.
class VideoPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here ends SetUp and keeps the test body from running, so the tests never meet a
    // player_ that is still null.
    if (!vtest::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    // 15 pictures a second for 2 s make 30 frames of about 0.067 s each; the times used in the
    // tests are chosen against that grid.
    auto made = vtest::MakeClip(dir_.path() / "pattern.webm", 64, 96, 15, 2);
    ASSERT_TRUE(made) << "ffmpeg could not make the test clip";
    clipPath_ = *made;
    canvas_ = uitest::MakeCanvas();
    poster_ = Sprite::Load("coin");
    ASSERT_TRUE(poster_);
    screen_ = uitest::MakeImage("Screen", canvas_, {100, 100}, {320, 480});
    screen_->SetSprite(poster_);
    player_ = CreateObject("Player")->AddComponent<VideoPlayer>();
    player_->targetImage = screen_;
    player_->clip = ClipOf(clipPath_);
    player_->loopPointReached.AddListener([this](VideoPlayer*) { ++ends_; });
  }

  static std::shared_ptr<VideoClip> ClipOf(const std::string& path) {
    // The record's length of 0 differs from the file's 2 s, so a test can tell which of the two
    // the player reports. The path is set by hand, without a lookup by name.
    auto clip = VideoClip::Create("pattern", 0);
    clip->path = path;
    return clip;
  }
  // Returns a shared hold on the picture, or null without a sprite, so a test can keep one picture
  // and compare it with a later one after the sprite has moved on.
  Pixels Shown() const { return screen_->sprite() ? screen_->sprite()->pixels : nullptr; }
  // Equal pictures, by content.
  static bool Same(const Pixels& a, const Pixels& b) { return a && b && *a == *b; }

  vtest::TestApp app_;
  vtest::TempFolder dir_{"video"};
  std::string clipPath_;
  GameObject* canvas_ = nullptr;
  std::shared_ptr<Sprite> poster_;
  Image* screen_ = nullptr;
  VideoPlayer* player_ = nullptr;
  int ends_ = 0;
};

}  // namespace

TEST_F(VideoPlayback, FramesFollowTheFixedClockOnTheTargetImage) {
  player_->Play();
  EXPECT_TRUE(player_->hasVideo());
  EXPECT_NEAR(player_->length(), 2.0, 0.1);  // the file's own length, not the record's 0
  EXPECT_EQ(player_->frameCount(), 30u);
  // No frame has been stepped yet: Play itself has to put the first picture on the target in place
  // of the poster.
  ASSERT_NE(screen_->sprite(), poster_);
  EXPECT_EQ(screen_->sprite()->width, 64);
  EXPECT_EQ(screen_->sprite()->height, 96);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->size(), 64u * 96u * 4u);
  const Pixels first = Shown();

  app_.RunFor(0.5f);
  // 0.5 * 15 = 7.5, so frame 7 is showing, from 0.467 s to 0.533 s. That leaves 0.033 s for the
  // single step below, which must not change the picture.
  EXPECT_EQ(player_->frame(), 7);
  const Pixels half = Shown();
  EXPECT_FALSE(Same(first, half));
  // Within one picture's time the picture stays.
  app_.RunFrames(1);
  EXPECT_TRUE(Same(half, Shown()));
  app_.RunFor(0.5f);
  EXPECT_FALSE(Same(half, Shown()));

  // The same clock time on another player shows the same picture: the clock, not the decoder's
  // pace, chooses it.
  auto* other = CreateObject("Other")->AddComponent<VideoPlayer>();
  auto* otherScreen = uitest::MakeImage("OtherScreen", canvas_, {500, 100}, {320, 480});
  other->targetImage = otherScreen;
  other->clip = ClipOf(clipPath_);
  other->Play();
  other->Pause();
  // The player is paused and no step follows, so SetTime itself must bring up the picture for 0.5
  // s, the same frame 7.
  other->SetTime(0.5);
  EXPECT_TRUE(Same(otherScreen->sprite()->pixels, half));
}

TEST_F(VideoPlayback, PauseAndTheAppInTheBackgroundHoldThePictureAndTheClock) {
  player_->Play();
  app_.RunFor(0.4f);
  player_->Pause();
  const double at = player_->time();
  const Pixels held = Shown();
  app_.RunFor(0.6f);
  EXPECT_DOUBLE_EQ(player_->time(), at);
  EXPECT_TRUE(Same(held, Shown()));

  player_->Play();
  app_.RunFor(0.4f);
  // Time goes on from where the pause held it; had the 0.6 s spent paused been counted, this would
  // be far outside the 0.02 allowed.
  EXPECT_NEAR(player_->time(), at + 0.4, 0.02);
  EXPECT_FALSE(Same(held, Shown()));

  // Going to the background pauses; coming back does not resume by itself.
  app_.engine().SendApplicationPause(true);
  app_.Step();
  // Read after the step that follows the pause, so the comparison below covers only the time after
  // the app has come back.
  const double away = player_->time();
  const Pixels left = Shown();
  app_.engine().SendApplicationPause(false);
  app_.RunFor(0.5f);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_DOUBLE_EQ(player_->time(), away);
  EXPECT_TRUE(Same(left, Shown()));
}

TEST_F(VideoPlayback, TheEndIsToldOnceAndTheLastPictureStays) {
  player_->Play();
  // 1.9 s is still inside the 2 s clip and the next 0.3 s crosses its end, so the end must be told
  // in that stretch and not sooner.
  app_.RunFor(1.9f);
  EXPECT_EQ(ends_, 0);
  app_.RunFor(0.3f);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(player_->isPlaying());
  const Pixels last = Shown();
  ASSERT_TRUE(last);
  app_.RunFor(1.0f);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(Same(last, Shown()));

  // Stopped, the target shows its poster again.
  player_->Stop();
  // Compares pointers: the image must hold the very sprite it had before Play, not one with equal
  // pixels.
  EXPECT_EQ(screen_->sprite(), poster_);
}

TEST_F(VideoPlayback, ALoopingClipStartsOverAtEachEnd) {
  player_->isLooping = true;
  player_->Play();
  const Pixels first = Shown();
  // 2.03 s wraps to about 0.03 s, which lies within the first picture's 0.067 s. The same margin
  // puts the second end inside the next 2 s run.
  app_.RunFor(2.03f);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_LT(player_->time(), 1.0 / 15);
  // Just past the start again: the opening picture.
  EXPECT_TRUE(Same(first, Shown()));
  app_.RunFor(2.0f);
  EXPECT_EQ(ends_, 2);
}

TEST_F(VideoPlayback, ClearingTheTargetBlacksThePictureUntilTheNextFrameDraws) {
  player_->Play();
  app_.RunFor(0.3f);
  const Pixels before = Shown();
  player_->ClearTarget();
  ASSERT_TRUE(Shown());
  // Steps through the pixels four bytes at a time, checking the first channel for 0 and alpha for
  // 255: the cleared picture is opaque, not see-through.
  for (size_t i = 0; i < Shown()->size(); i += 4) {
    ASSERT_EQ((*Shown())[i], 0);
    ASSERT_EQ((*Shown())[i + 3], 255);
  }
  // 0.3 * 15 = 4.5, so frame 4 is due until 0.333 s. One step stays within it, and the player has
  // to draw that frame again although its number has not changed.
  app_.RunFrames(1);
  EXPECT_TRUE(Same(before, Shown()));
}

TEST_F(VideoPlayback, TheFrameIsWhatTheOffscreenRendererDraws) {
  player_->Play();
  app_.RunFor(0.5f);
  OffscreenTarget shot(1080, 1920);
  ASSERT_TRUE(shot.ok());
  auto centre = [&] {
    Renderer::RenderTo(*shot.backend());
    uint8_t px[4];
    // The screen's centre (260, 340) from the bottom-left, read with y from the top.
    EXPECT_TRUE(shot.ReadPixel(260, 1920 - 1 - 340, px));
    return std::vector<int>{px[0], px[1], px[2]};
  };
  // The clip's middle pixel, scaled 5x up onto the screen.
  const std::vector<uint8_t>& rgba = *Shown();
  // Row 48, column 32 in rows of 64 pixels of four bytes: (3072 + 32) * 4 = 12416.
  const size_t mid = (static_cast<size_t>(48) * 64 + 32) * 4;
  // The values are copied out before the clock runs on, because rgba only refers to the buffer
  // that the sprite holds at this moment.
  const std::vector<int> expected{rgba[mid], rgba[mid + 1], rgba[mid + 2]};
  const std::vector<int> drawn = centre();
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c], expected[c], 40) << "channel " << c;
  // A later frame reaches the screen too: the texture is uploaded again.
  app_.RunFor(0.7f);
  const std::vector<uint8_t>& later = *Shown();
  const std::vector<int> expectedLater{later[mid], later[mid + 1], later[mid + 2]};
  const std::vector<int> drawnLater = centre();
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawnLater[c], expectedLater[c], 40) << "channel " << c;
}

TEST_F(VideoPlayback, BadFilesShowThePosterWithOneLogLine) {
  std::string bytes;
  {
    std::ifstream in(clipPath_, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Makes sure that the first 200 bytes used below are less than half of the clip, so that case is
  // a file really cut short.
  ASSERT_GT(bytes.size(), 400u);
  struct Case {
    const char* name;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"cut.webm", bytes.substr(0, 200)},
      {"garbage.webm", std::string(4096, '\x5a')},
      {"empty.webm", ""},
      {"nested.webm",
       std::string("\x1a\x45\xdf\xa3\x01\x00\x00\x00\x00\x00\x00\x1f", 12) + std::string(64, '\xff')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_.path() / c.name;
    std::ofstream(file, std::ios::binary) << c.content;
    auto* p = CreateObject(std::string("Player ") + c.name)->AddComponent<VideoPlayer>();
    auto* img = uitest::MakeImage(std::string("Poster ") + c.name, canvas_, {100, 700}, {100, 100});
    img->SetSprite(poster_);
    p->targetImage = img;
    // The record says 3 s, so the 0.5 s run below ends well before the end of the clip.
    p->clip = VideoClip::Create(c.name, 3);
    p->clip->path = file.string();
    // The log also holds lines from earlier cases, so only those added from here on are counted.
    // There must be just one, although the player goes on through many frames.
    const size_t logsBefore = app_.logs().size();
    p->Play();
    app_.RunFor(0.5f);
    EXPECT_FALSE(p->hasVideo());
    EXPECT_EQ(img->sprite(), poster_);
    EXPECT_FALSE(p->shownPixels());
    int lines = 0;
    for (size_t i = logsBefore; i < app_.logs().size(); ++i)
      if (app_.logs()[i].second.find("Video - cannot play") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // The poster runs on the record's length.
    EXPECT_NEAR(p->time(), 0.5, 0.02);
  }
}

TEST_F(VideoPlayback, AFileOutsideTheLimitsIsRefused) {
  // Each of the three limit sets tightens one field and leaves the others at their defaults, so
  // the error text shows which check refused the clip: 64 pixels against 32, 2 s against 1, and
  // the file's size against 100 bytes.
  VideoDecoder::Limits small;
  small.maxWidth = 32;
  std::string error;
  EXPECT_FALSE(VideoDecoder::Open(clipPath_, small, error));
  EXPECT_NE(error.find("frame size 64x96"), std::string::npos) << error;
  VideoDecoder::Limits brief;
  brief.maxLength = 1;
  EXPECT_FALSE(VideoDecoder::Open(clipPath_, brief, error));
  EXPECT_NE(error.find("length"), std::string::npos) << error;
  VideoDecoder::Limits bytes;
  bytes.maxFileBytes = 100;
  EXPECT_FALSE(VideoDecoder::Open(clipPath_, bytes, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST_F(VideoPlayback, BothShippedContainersDecodeAtAnyWidth) {
  // A row of 90 pixels is no whole number of the converter's blocks.
  auto mp4 = vtest::MakeClip(dir_.path() / "odd.mp4", 90, 160, 15, 2);
  ASSERT_TRUE(mp4);
  struct Case {
    std::string path;
    int width, height;
  };
  for (const Case& c : {Case{clipPath_, 64, 96}, Case{*mp4, 90, 160}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto d = VideoDecoder::Open(c.path, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->info().width, c.width);
    EXPECT_EQ(d->info().height, c.height);
    EXPECT_NEAR(d->info().frameRate, 15, 0.01);
    EXPECT_NEAR(d->info().length, 2, 0.1);
    auto early = d->FrameAt(0.2, std::chrono::seconds(5));
    ASSERT_TRUE(early);
    // Frame 3 begins at 3 / 15 = 0.2 s, right at the time asked for. An earlier frame would pass,
    // a later one would not.
    EXPECT_LE(early->time, 0.2);
    EXPECT_EQ(early->rgba->size(), static_cast<size_t>(c.width * c.height * 4));
    // The pattern's bottom-right pixel is drawn, not left black by a short row.
    const uint8_t* corner = early->rgba->data() + early->rgba->size() - 4;
    EXPECT_EQ(corner[3], 255);
    auto late = d->FrameAt(1.9, std::chrono::seconds(5));
    ASSERT_TRUE(late);
    // The frame due at 1.9 s is number 28, which starts at 1.867 s; the bound leaves room for
    // about two frames before it.
    EXPECT_GT(late->time, 1.7);
    // A seek back to the start gives the opening picture again.
    d->Seek(0);
    auto again = d->FrameAt(0, std::chrono::seconds(5));
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->time, 0);
  }
}

TEST(VideoClipNames, AClipIsFoundOnlyByACheckedName) {
  vtest::TestApp app;
  struct Case {
    std::string name;
    const char* log;
  };
  // The first seven names fail the name check, while the last two pass it but match no clip file.
  // In both situations Load still returns a clip, with an empty path and the given length. The
  // line break has to appear in the log as the escape \x0a, so a name cannot start a log line of
  // its own.
  const std::vector<Case> cases = {
      {"../config/app", "refused the clip name"},
      {"config/app.json", "refused the clip name"},
      {"..", "refused the clip name"},
      {".hidden", "refused the clip name"},
      {"", "refused the clip name"},
      {"name\nwith a line break", "refused the clip name \"name\\x0awith a line break\""},
      {std::string(65, 'a'), "refused the clip name"},
      {"no_such_lesson", "no clip file for \"no_such_lesson\""},
      {"coin", "no clip file for \"coin\""},  // a picture, not a clip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = VideoClip::Load(c.name, 12);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->path.empty());
    EXPECT_FLOAT_EQ(clip->length, 12);
    EXPECT_TRUE(app.HasLog(c.log));
  }
  // Letters, digits, underscores, hyphens and a dot inside the name are all accepted.
  EXPECT_TRUE(VideoClip::IsValidName("lesson01_placing-cards.v2"));
}
