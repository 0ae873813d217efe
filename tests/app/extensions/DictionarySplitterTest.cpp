/*
 * Checks that a comma-separated word list is split into groups by first letter and that each
 * usable group lands in a file of its own. Grouping is tested alone first; then a component does
 * the whole job when its object becomes active, writing below the application's assets path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/extensions/DictionarySplitter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

namespace {
// A file that cannot be opened gives an empty string, so a missing list shows up as a text
// mismatch.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(DictionarySplitter, WritesOneFilePerFirstLetterAndNeverOutsideItsFolder) {
  using Groups = std::vector<std::vector<std::string>>;
  EXPECT_EQ(game::DictionarySplitter::Group("AB,AC,BA,BB,CA"), (Groups{{"AB", "AC"}, {"BA", "BB"}, {"CA"}}));
  // Words in A belong to the first group, which stays empty when the text starts with another
  // letter. Groups follow the order of the text and are not sorted.
  EXPECT_EQ(game::DictionarySplitter::Group("BA,AB"), (Groups{{}, {"BA"}, {"AB"}}));
  EXPECT_EQ(game::DictionarySplitter::Group("AB,,AC,"), (Groups{{"AB", "AC"}}));
  EXPECT_EQ(game::DictionarySplitter::Group(""), (Groups{{}}));

  vtest::TestApp app;
  // The assets path is shared by the whole process, so it is put back right after the split.
  std::string saved = engine::Application::assetsPath;
  std::filesystem::path folder = std::filesystem::path(app.dataDir()) / "words";
  std::filesystem::create_directories(folder);
  engine::Application::assetsPath = folder.string();
  auto* go = engine::CreateObject("Splitter");
  // The object is inactive while the component is added, so that dictJson is set before activation
  // starts the split.
  go->SetActive(false);
  auto* splitter = go->AddComponent<game::DictionarySplitter>();
  splitter->dictJson = "AXE,ANT,BEE,/etc,../up,CAT";
  go->SetActive(true);
  engine::Application::assetsPath = saved;

  // The groups are A, B, '/', '.' and C. The two without a letter stay in the list but get no
  // file, hence three files below.
  EXPECT_EQ(splitter->wordList.size(), 5u);
  EXPECT_EQ(Read(folder / "AList.txt"), "AXE,ANT");
  EXPECT_EQ(Read(folder / "BList.txt"), "BEE");
  EXPECT_EQ(Read(folder / "CList.txt"), "CAT");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 3);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "List.txt"));
  EXPECT_TRUE(app.HasLog("skipped a group starting with '/'"));
  EXPECT_TRUE(app.HasLog("skipped a group starting with '.'"));
}
