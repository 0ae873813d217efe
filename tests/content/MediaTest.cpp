// Sounds, pictures and the font, and the catalogue's rule that an address
// (a file's stem) names one file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/content/ContentFiles.h"

namespace {

using content::json;
namespace fs = content::fs;

// Every clip the game plays by name, as collected from the game's design.
const std::set<std::string> kClipNames = {
    "airplaneFlyby",   "barFilling",     "revavedWalk",   "BlipTap",      "BoingBubble",
    "boxEarned",       "boxGift",        "bubblePop",     "buttonClick",  "cantPlaceCard",
    "cardFlip",        "CartoonSparkle", "ClearSwish",    "closeHit",     "CoinDrop",
    "CoinFlipShimmer", "cometLaunch",    "confettiPop",   "DingHit",      "Dummm",
    "fanTravel",       "gameOver",       "GlassTink2",    "goalComplete", "hammerHit",
    "heartRestore",    "hsw5",           "hsw6",          "hsw7",         "hsw8",
    "levelUp",         "lockBounce",     "lockFly",       "MagicSparkle", "MarimbaCorrect",
    "Paperflip",       "Pecked",         "placeCard",     "PlopEnhanced", "popOpen",
    "powerUpClick",    "rewardClaim",    "ShrinkImpulse", "Shwing",       "SlowPunch",
    "SoftSwish",       "SpoonSwish",     "Thump",         "undo",         "unlock",
    "Whoosh",          "Whoosh2",        "wildCard",      "win",          "win3",
    "WinkPlop",        "wordFormed",     "MuffShort",     "CardFlick",    "Thump4",
    "PercNot",         "SnapDry",        "ShinyCoin",     "Wobbly",
};

// Builds the value from the lowest byte up, as RIFF files store numbers. The cast to unsigned char
// comes first because a plain char of 0x80 or more may be negative and would smear ones over the
// higher bytes. Bytes 10 B1 02 00 give 0x0002B110, or 176400. The caller must make sure that at +
// 3 lies inside the string.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// Same byte order as Le32 for two bytes. The operands are promoted to int before the shift and the
// or, so the outer cast brings the result back to 16 bits.
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                       << 8);
}
// The highest byte comes first, the order that PNG and TrueType headers use. Bytes 00 00 04 38
// give 1080. As with Le32, the caller checks the length.
uint32_t Be32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Length in seconds of a PCM WAV file; negative when it is not one.
double WavSeconds(const std::string& b) {
  // 44 bytes is the smallest plain PCM file: 12 of RIFF header, 8 + 16 of "fmt " chunk and 8 of
  // "data" header.
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
  uint32_t byteRate = 0;
  // Chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte size. The
  // condition keeps that 8-byte header inside the string. Chunks of other kinds are stepped over,
  // so extra metadata before the sound does no harm.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = Le32(b, at + 4);
    if (id == "fmt ") {
      // Format 1 is plain PCM and 0xFFFE the extensible header; a compressed format is turned down
      // here.
      if (Le16(b, at + 8) != 1 && Le16(b, at + 8) != 0xFFFE) return -1;
      // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample rate
      // (4), so it sits 8 bytes into the chunk's body, at + 16.
      byteRate = Le32(b, at + 16);
    } else if (id == "data") {
      // Needs the "fmt " chunk to have come first, or the rate is still 0 and the result is -1.
      // With 88200 bytes at 176400 bytes a second the clip lasts 0.5 s.
      return byteRate == 0 ? -1 : static_cast<double>(size) / byteRate;
    }
    // RIFF pads a chunk of odd size with one byte that the size leaves out: a size of 5 moves on
    // by 8 + 5 + 1 = 14. Without the padding the next id would be read one byte early.
    at += 8 + size + (size & 1);
  }
  // The chunks ran out before any "data" chunk was met.
  return -1;
}

// Width and height of a PNG file; zero when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::string& b) {
  // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length 4, type 4, body 13,
  // checksum 4. IHDR must be the first chunk, which puts its type at offset 12.
  if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  // IHDR's body begins at 16 with the width, followed by the height at 20.
  return {Be32(b, 16), Be32(b, 20)};
}

// The size of the one picture at an address; zero when there is none or more than one.
std::pair<uint32_t, uint32_t> SizeOfThePictureAt(const std::string& address) {
  // FindByStem ignores extensions, so a sound with the same stem, such as undo.wav beside
  // undo.png, has to be filtered out before counting.
  std::vector<fs::path> found;
  for (const auto& path : content::FindByStem(address)) {
    if (path.extension() == ".png") found.push_back(path);
  }
  // A missing picture and a duplicated one both come back as zeros, so callers need just one size
  // check to catch either.
  if (found.size() != 1) return {0, 0};
  // A file that can't be read turns into an empty string, which PngSize answers with zeros as
  // well.
  return PngSize(content::ReadFile(found[0]).value_or(""));
}

// Checks the fixed list together with the names found in the sources. A missing file ends the test
// at once through ASSERT, while a wrong length is reported and the loop goes on.
TEST(ContentMedia, EveryClipTheGamePlaysIsAShortSound) {
  auto names = kClipNames;
  // The patterns capture a string literal written straight after AudioSettings{ or AudioSettings(
  // and after PlayAudio(. A name that reaches the call through a variable isn't matched, so it has
  // to stand in kClipNames to be checked.
  for (const auto& pattern :
       {R"re(AudioSettings\s*[\{(]\s*"([^"]+)")re", R"re(PlayAudio\s*\(\s*"([^"]+)")re"}) {
    const auto played = content::ScanSources(std::regex(pattern));
    // The set drops names that are already listed.
    names.insert(played.begin(), played.end());
  }
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const auto path = content::AssetsDir() / "audio" / (name + ".wav");
    const auto bytes = content::ReadFile(path);
    ASSERT_TRUE(bytes) << "no clip " << path;
    const double seconds = WavSeconds(*bytes);
    // The lower bound also catches WavSeconds' -1 for a file that is no PCM WAV.
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 4.0);
  }
}

TEST(ContentMedia, PicturesTheGameLoadsByAddressArePngFiles) {
  std::set<std::string> sprites = {// the item catalogue's ImageName, and unlimited hearts
                                   "heart", "coins", "xray", "shield", "score", "helpingHand", "undo",
                                   "cardSwap", "word3x", "smash", "hammer", "heartinfinity",
                                   // goal icons: the header without "-" and ":", then "Goal"
                                   "3CARDGoal", "4CARDGoal", "5CARDGoal", "6CARDGoal", "WORDSGoal",
                                   "STREAKGoal", "STARSGoal", "VORNAGoal", "SCOREGoal", "Goal",
                                   // the deck's stack
                                   "1cardStack", "2cardStack", "3cardStack",
                                   // fixed backgrounds
                                   "DailyBg", "Hawaii"};
  auto locations = content::ReadJsonAsset("config/Locations.json");
  ASSERT_TRUE(locations.is_object());
  // Each location adds two addresses: the id as written and a thumbnail in lower case, so
  // "CapeTown" asks for "CapeTown" and "qx_thumb_capetown".
  for (auto& location : locations["BackgroundList"]) {
    const auto id = location["BackgroundID"].get<std::string>();
    sprites.insert(id);
    std::string lower = id;
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    sprites.insert("qx_thumb_" + lower);
  }
  auto lessons = content::ReadJsonAsset("config/Lessons.json");
  for (auto& lesson : lessons["Lessons"]) sprites.insert(lesson["Thumbnail"].get<std::string>());

  for (const auto& name : sprites) {
    const auto size = SizeOfThePictureAt(name);
    // EXPECT rather than ASSERT, so one run lists every bad address.
    EXPECT_TRUE(size.first > 0 && size.second > 0) << "no single PNG picture at " << name;
  }
}

// The art set the scenes are drawn with, by address, at the size it is drawn for
// on the 1080 x 1920 canvas, so nothing is scaled up and blurred.
struct PictureGroup {
  // Addresses are stems, so a picture may lie in any folder under assets/ as long as no second PNG
  // shares its stem.
  std::vector<std::string> addresses;
  uint32_t width, height;
};

TEST(ContentMedia, ArtSetHasEveryPictureAtItsDrawnSize) {
  const std::vector<PictureGroup> groups = {
      {{"Hawaii", "Paris", "Kyoto", "MachuPicchu", "CapeTown", "Santorini", "Reykjavik", "Petra", "Banff",
        "Sydney", "Placeholder", "DailyBg"},
       1080,
       1920},
      {{"card_face", "card_letter2", "card_letter3", "card_word2", "card_word3", "card_wild",
        "card_two_letter", "card_back", "deck_stack", "box_empty", "box_lit", "box_locked", "box_shielded",
        "1cardStack", "2cardStack", "3cardStack"},
       180,
       220},
      {{"panel", "panel_dark", "dialog", "dialog_header", "button_primary", "button_secondary",
        "button_danger", "button_disabled", "pill", "progress_track", "progress_fill"},
       192,
       192},
      {{"coin",      "heart",         "key",         "star",      "star_empty", "gear",      "close",
        "skip",      "lock",          "plus",        "check",     "info",       "cardSwap",  "coins",
        "hammer",    "heartinfinity", "helpingHand", "score",     "shield",     "smash",     "undo",
        "word3x",    "xray",          "3CARDGoal",   "4CARDGoal", "5CARDGoal",  "6CARDGoal", "Goal",
        "SCOREGoal", "STARSGoal",     "STREAKGoal",  "VORNAGoal", "WORDSGoal"},
       128,
       128},
      {{"confetti", "sparkle", "circle"}, 64, 64},
      {{"logo"}, 800, 400},
  };
  for (const auto& group : groups) {
    for (const auto& address : group.addresses) {
      // The match is exact: a larger picture fails too, and so do the zeros for a missing or
      // doubled one, as no group has that size.
      EXPECT_EQ(SizeOfThePictureAt(address), std::pair(group.width, group.height))
          << address << ": not one PNG picture of " << group.width << " x " << group.height;
    }
  }
}

TEST(ContentMedia, FontsAreTrueTypeFilesWithTheirLicences) {
  // The body face and the rounded display face for headings and numbers.
  for (const auto& [face, licence] : {std::pair{"DejaVuSans.ttf", "DejaVuSans-copyright.txt"},
                                      std::pair{"DejaVuSans-Bold.ttf", "DejaVuSans-copyright.txt"},
                                      std::pair{"Quicksand-Bold.ttf", "Quicksand-copyright.txt"}}) {
    SCOPED_TRACE(face);
    const auto font = content::ReadFile(content::AssetsDir() / "fonts" / face);
    ASSERT_TRUE(font);
    // A font file opens with a 12-byte table directory header; the check also keeps the Be32 below
    // inside the string.
    ASSERT_GE(font->size(), 12u);
    // This version number marks TrueType outlines. An OpenType font with CFF outlines starts with
    // "OTTO" and would fail.
    EXPECT_EQ(Be32(*font, 0), 0x00010000u);
    const auto text = content::ReadFile(content::AssetsDir() / "fonts" / licence);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("License:"), std::string::npos) << "the licence file names no licence";
  }
}

TEST(ContentMedia, EveryAddressNamesOneFileOfItsKind) {
  // The catalogue addresses a file by its stem within its kind: "undo" is both
  // the Undo icon and the undo sound. The web stand-in's files are served, not loaded.
  auto kind = [](const fs::path& path) {
    // The kind is half of the key below. Both sound formats count as "clip", so win.wav and
    // win.ogg would clash. Whatever has no case of its own, video and JSON included, shares
    // "text", so a .webm and a .json may not have the same stem.
    const auto ext = path.extension().string();
    if (ext == ".png") return "sprite";
    if (ext == ".wav" || ext == ".ogg") return "clip";
    if (ext == ".ttf") return "font";
    return "text";
  };
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> byAddress;
  for (const auto& entry : fs::recursive_directory_iterator(content::AssetsDir())) {
    if (!entry.is_regular_file()) continue;
    const auto relative = fs::relative(entry.path(), content::AssetsDir());
    const auto name = entry.path().filename().string();
    // The first part of the relative path decides whether a file belongs to the server folder.
    // README.md may occur in several folders and dot files are no content, so neither takes up an
    // address.
    if (*relative.begin() == "server" || name == "README.md" || name[0] == '.') continue;
    byAddress[{kind(entry.path()), entry.path().stem().string()}].push_back(relative.string());
  }
  for (const auto& [address, files] : byAddress) {
    // A key exists only once a file was added under it, so files[0] is there to be named.
    EXPECT_EQ(files.size(), 1u) << address.first << " " << address.second << " names " << files.size()
                                << " files, first " << files[0];
  }
}

}  // namespace
