/*
 * Checks the reading of text that comes from outside the program: files are read only up to a size
 * limit, JSON only up to a size and a depth, and quoted text is made fit for a log line. Each
 * refusal is compared with its exact reason. The fixture supplies a temporary folder for the files
 * that the case tables need.
 */
#include "platform/files/OutsideText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::OutsideText;

namespace {

class OutsideTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vorna-outside-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the path, so a case table can create its file and name it in one expression.
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  fs::path dir_;
};

// Nothing is read past the limit and nothing but a regular file is read at all: /dev/zero
// and a FIFO without a writer would otherwise never end.
TEST_F(OutsideTextTest, OnlyARegularFileWithinTheLimitIsRead) {
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    bool read;
    const char* why;  // empty: absent
  } cases[] = {
      {Write("ok.json", "{\"a\":1}"), true, ""},
      {Write("exact", std::string(64, 'x')), true, ""},
      {Write("big", std::string(65, 'x')), false, "larger than 64 bytes"},
      {(dir_ / "absent").string(), false, ""},
      {dir_.string(), false, "not a regular file"},
      {"/dev/zero", false, "not a regular file"},
      {fifo, false, "not a regular file"},
  };
  for (const auto& c : cases) {
    // The old text shows that ReadFile sets the reason itself, clearing it on success and for an
    // absent file.
    std::string why = "stale";
    auto start = std::chrono::steady_clock::now();
    auto text = OutsideText::ReadFile(c.path, 64, &why);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    EXPECT_EQ(text.has_value(), c.read) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

TEST_F(OutsideTextTest, JsonPastItsLimitsIsRefusedWithTheReason) {
  // The text is 200000 bytes long, well below the 1048576 allowed in its case, so it is the depth
  // that refuses it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    std::string text;
    std::size_t maxBytes;
    bool parsed;
    const char* why;
  } cases[] = {
      {R"({"a":[1,{"b":2}]})", 256, true, ""},
      {deep, 1 << 20, false, "nested deeper than 64 levels"},
      {"{\"a\":\"" + std::string(300, 'x') + "\"}", 256, false, "larger than 256 bytes"},
      {"{broken", 256, false, "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string why;
    auto json = OutsideText::ParseJson(c.text, &why, {c.maxBytes, 64});
    EXPECT_EQ(json.has_value(), c.parsed) << c.why;
    EXPECT_EQ(why, c.why);
  }
  std::string why;
  // No limits are passed here, so this also pins the default depth at 64.
  EXPECT_FALSE(OutsideText::ReadJsonFile(Write("deep.json", deep), &why));
  EXPECT_EQ(why, "nested deeper than 64 levels");
}

TEST_F(OutsideTextTest, LogQuotesEscapeControlCharactersAndStayShort) {
  EXPECT_EQ(OutsideText::ForLog("GET /a\r\nforged line"), "GET /a\\r\\nforged line");
  // A backslash is doubled, so escaped text cannot be mistaken for a real backslash sequence in
  // the input.
  EXPECT_EQ(OutsideText::ForLog("\x1b[2J\x7f\\"), "\\x1b[2J\\x7f\\\\");
  // Valid UTF-8 letters pass unchanged, but C2 9B encodes the control character U+009B and is
  // escaped.
  EXPECT_EQ(OutsideText::ForLog("caf\xc3\xa9 \xc2\x9b"), "caf\xc3\xa9 \\u009b");
  // The limit counts the quoted characters; the three dots come on top.
  EXPECT_EQ(OutsideText::ForLog(std::string(200, 'a'), 10), "aaaaaaaaaa...");
}

}  // namespace
