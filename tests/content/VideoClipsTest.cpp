// Every shipped video clip decodes from its first to its last picture, upright at the lesson
// player's size, and lasts as long as a lesson should.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/media/VideoDecoder.h"
#include "tests/content/ContentFiles.h"

namespace {

namespace fs = content::fs;

// The error_code overloads keep a directory error from throwing: the walk ends and the clips
// gathered so far are returned.
std::vector<fs::path> ShippedClips() {
  std::vector<fs::path> clips;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(content::AssetsDir(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file(ec) && (ext == ".webm" || ext == ".mp4")) clips.push_back(it->path());
  }
  return clips;
}

}  // namespace

TEST(VideoClips, EachShippedClipDecodesFromFirstToLastPictureAtTheLessonSize) {
  for (const fs::path& path : ShippedClips()) {
    SCOPED_TRACE(path.string());
    std::string error;
    auto clip = engine::VideoDecoder::Open(path.string(), error);
    ASSERT_TRUE(clip) << error;
    const engine::VideoInfo& info = clip->info();
    EXPECT_EQ(info.width, 540);
    EXPECT_EQ(info.height, 960);
    // The same 15 to 30 s that the lesson clip test asks of the WebM header, here taken from the
    // decoder.
    EXPECT_GE(info.length, 15.0);
    EXPECT_LE(info.length, 30.0);
    auto first = clip->FrameAt(0, std::chrono::seconds(10));
    ASSERT_TRUE(first);
    // Four bytes a pixel with no row padding: 540 x 960 x 4 = 2073600.
    EXPECT_EQ(first->rgba->size(), 540u * 960u * 4u);
    auto last = clip->FrameAt(info.length, std::chrono::seconds(60));
    ASSERT_TRUE(last);
    // The last picture starts before the clip's end, so some slack is allowed, less at a higher
    // frame rate.
    EXPECT_GT(last->time, info.length - 3 / info.frameRate) << "the clip stops decoding early";
    // Asked after both requests, so that an error met on the way to the end shows too.
    EXPECT_FALSE(clip->failure()) << *clip->failure();
  }
}
