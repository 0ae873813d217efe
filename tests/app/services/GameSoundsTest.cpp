// Every clip the game's code plays by name reaches the player's ears from the boot on, whatever
// scene is in front.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/services/AudioManager.h"
#include "tests/app/BootFixture.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::BootFixture;

// The first argument of a call, up to its top-level comma or closing bracket.
std::string FirstArgument(const std::string& text, size_t from) {
  int depth = 0;
  size_t end = from;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return text.substr(from, end - from);
}

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text literals in a piece of code.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> out;
  for (size_t open = code.find('"'); open != std::string::npos;) {
    const size_t close = code.find('"', open + 1);
    if (close == std::string::npos) break;
    out.push_back(code.substr(open + 1, close - open - 1));
    open = code.find('"', close + 1);
  }
  return out;
}

// Every text literal the game's sources hand to the sound player as a clip name: the first
// argument of the sound calls and of the files' own little sound helpers, and clip fields set on
// scene objects. Mapped to a file that plays it, for the failure message.
std::map<std::string, std::string> ClipNamesInTheCode() {
  const std::filesystem::path root = std::filesystem::path(VORNA_ASSETS_DIR).parent_path();
  std::map<std::string, std::string> names;
  for (const char* folder : {"app", "board", "level", "tween", "home", "daily", "devtools", "testscene"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream buffer;
      buffer << in.rdbuf();
      const std::string text = buffer.str();
      const std::string file = std::filesystem::relative(entry.path(), root).string();
      auto add = [&](const std::string& code) {
        for (const std::string& name : Literals(code))
          if (!name.empty()) names.emplace(name, file);
      };
      for (const std::string call : {"PlayAudio", "PlaySound", "Sound", "Play", "AudioSettings"}) {
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
          if (at > 0 && IdentifierChar(text[at - 1])) continue;
          size_t next = at + call.size();
          while (next < text.size() && text[next] == ' ') ++next;
          if (next >= text.size() || (text[next] != '(' && text[next] != '{')) continue;
          add(FirstArgument(text, next + 1));
        }
      }
      // audioFile = "name"
      for (size_t at = text.find("audioFile"); at != std::string::npos; at = text.find("audioFile", at + 1)) {
        size_t next = at + 9;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next < text.size() && text[next] == '=' && next + 1 < text.size() && text[next + 1] != '=')
          add(text.substr(next + 1, text.find_first_of(";,\n", next + 1) - next - 1));
      }
    }
  }
  return names;
}

TEST(GameSounds, EveryClipTheCodePlaysByNameIsHeardOnTheHomeScreen) {
  const std::map<std::string, std::string> names = ClipNamesInTheCode();
  // The scan itself: it finds the board's, the home's and the grant's sounds.
  ASSERT_GE(names.size(), 40u);
  for (const char* known : {"placeCard", "buttonClick", "CoinDrop", "barFilling", "airplaneFlyby"})
    EXPECT_TRUE(names.count(known)) << known;

  BootFixture boot;
  platform::Prefs::SetInt("CurrentLevel", 12);
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  ASSERT_TRUE(boot.Boot());
  ASSERT_EQ(boot.ActiveScene(), "Home");
  AudioManager* audio = AudioManager::i.get();
  ASSERT_NE(audio, nullptr) << "the boot made no sound player";

  vtest::SoundRecorder heard;
  for (const auto& [name, file] : names) {
    const int id = audio->PlayAudio(AudioSettings(name, 0.5f, 0, false, ""));
    EXPECT_NE(id, 0) << "\"" << name << "\" (played in " << file << ") plays nothing";
    EXPECT_EQ(heard.Count(name), id != 0 ? 1 : 0) << name;
    audio->StopAudio(id);
  }
}

TEST(GameSounds, TheBootsSoundPlayerIsTheOneEveryLaterSceneUses) {
  BootFixture boot;
  platform::Prefs::SetInt("CurrentLevel", 12);
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  ASSERT_TRUE(boot.Launch());
  boot.app.RunFrames(2);
  const AudioManager* made = AudioManager::i.get();
  ASSERT_NE(made, nullptr) << "made with the first scene";
  ASSERT_TRUE(boot.RunUntilScene("Home"));
  EXPECT_EQ(AudioManager::i.get(), made);
  ASSERT_TRUE(boot.app.LoadScene("Game"));
  boot.app.RunFrames(3);
  EXPECT_EQ(AudioManager::i.get(), made) << "the game scene makes no player of its own";
  EXPECT_EQ(boot.CountLog("AudioManager - "), 0);
}

}  // namespace
}  // namespace game
