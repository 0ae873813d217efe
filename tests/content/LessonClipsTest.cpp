// The video lessons' clips and posters against the lesson list that names them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

#include "tests/content/ContentFiles.h"

namespace {

constexpr std::uintmax_t kMaxClipBytes = 2u * 1024u * 1024u;

// The WebM's Segment Info duration in seconds (its Duration element, 4- or 8-byte float, in
// units of the TimecodeScale, 1 ms unless the file says otherwise); none when it has none.
std::optional<double> WebmSeconds(const std::string& bytes) {
  const std::string head = bytes.substr(0, 4096);
  double scale = 1e6;
  if (const auto at = head.find("\x2A\xD7\xB1"); at != std::string::npos && at + 4 < head.size()) {
    const int size = static_cast<unsigned char>(head[at + 3]) & 0x0F;
    if (size > 0 && size <= 8 && at + 4 + static_cast<std::size_t>(size) <= head.size()) {
      uint64_t value = 0;
      for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(head[at + 4 + i]);
      scale = static_cast<double>(value);
    }
  }
  const auto at = head.find("\x44\x89");
  if (at == std::string::npos || at + 3 >= head.size()) return std::nullopt;
  const int size = static_cast<unsigned char>(head[at + 2]) & 0x0F;
  if ((size != 4 && size != 8) || at + 3 + static_cast<std::size_t>(size) > head.size()) return std::nullopt;
  uint64_t raw = 0;
  for (int i = 0; i < size; ++i) raw = raw << 8 | static_cast<unsigned char>(head[at + 3 + i]);
  double units = 0;
  if (size == 8) {
    std::memcpy(&units, &raw, 8);
  } else {
    const auto narrow = static_cast<uint32_t>(raw);
    float f = 0;
    std::memcpy(&f, &narrow, 4);
    units = f;
  }
  return units * scale / 1e9;
}

// Width and height from a PNG's header; zeros when it is no PNG.
std::pair<uint32_t, uint32_t> PosterSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

TEST(LessonClips, EachLessonHasItsRecordedClipAtItsListedLengthAndItsPoster) {
  const auto lessons = content::ReadJsonAsset("config/Lessons.json");
  ASSERT_TRUE(lessons.is_object() && lessons["Lessons"].is_array());
  ASSERT_EQ(lessons["Lessons"].size(), 6u);
  for (const auto& lesson : lessons["Lessons"]) {
    const std::string name = lesson["FileName"].get<std::string>();
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9_]+")));
    // The clip's address is its name: one file of that stem, the WebM under lessons/.
    const auto found = content::FindByStem(name);
    ASSERT_EQ(found.size(), 1u);
    const content::fs::path clip = found.front();
    EXPECT_EQ(clip.generic_string(), (content::AssetsDir() / "lessons" / (name + ".webm")).generic_string());
    const std::uintmax_t bytes = content::fs::file_size(clip);
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, kMaxClipBytes);
    const std::string data = content::ReadFile(clip).value_or("");
    ASSERT_GE(data.size(), 4u);
    EXPECT_EQ(data.substr(0, 4), std::string("\x1A\x45\xDF\xA3")) << "not a WebM";
    // The list's length is the clip's own, which a lesson keeps between 15 and 30 s.
    const std::optional<double> seconds = WebmSeconds(data);
    ASSERT_TRUE(seconds.has_value()) << "the clip states no duration";
    EXPECT_GE(*seconds, 15.0);
    EXPECT_LE(*seconds, 30.0);
    EXPECT_NEAR(lesson["LengthSeconds"].get<double>(), *seconds, 0.05);
    // The poster cut from the clip, at the list's 16:9.
    const std::string thumbnail = lesson["Thumbnail"].get<std::string>();
    EXPECT_EQ(thumbnail, "thumb_" + name);
    const auto size = PosterSize(content::ReadAsset("sprites/lessons/" + thumbnail + ".png"));
    EXPECT_EQ(size, (std::pair<uint32_t, uint32_t>{640, 360}));
  }
}

}  // namespace
