#pragma once
// Reading the shipped content and the game's sources for the content tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifndef VORNA_ASSETS_DIR
#define VORNA_ASSETS_DIR "assets"
#endif

namespace content {

namespace fs = std::filesystem;
using nlohmann::json;

inline fs::path AssetsDir() { return fs::path(VORNA_ASSETS_DIR); }

inline std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string ReadAsset(const std::string& relative) {
  auto text = ReadFile(AssetsDir() / relative);
  return text ? *text : std::string();
}

// Parses without throwing; a discarded value when the text is not JSON.
inline json ParseJson(const std::string& text) { return json::parse(text, nullptr, false); }

inline json ReadJsonAsset(const std::string& relative) { return ParseJson(ReadAsset(relative)); }

// Every file under assets/ whose stem is `stem` (the catalogue's address).
inline std::vector<fs::path> FindByStem(const std::string& stem) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(AssetsDir())) {
    if (entry.is_regular_file() && entry.path().stem().string() == stem) found.push_back(entry.path());
  }
  return found;
}

// The game's C++ sources, in the repository that holds assets/.
inline std::vector<fs::path> GameSources() {
  static const char* kFolders[] = {"app", "tween", "board", "level", "home", "daily", "devtools"};
  const auto root = fs::absolute(AssetsDir()).parent_path();
  std::vector<fs::path> files;
  for (const char* folder : kFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  return files;
}

// The first capture of `pattern` wherever it matches in the game's sources.
inline std::set<std::string> ScanSources(const std::regex& pattern) {
  std::set<std::string> found;
  for (const auto& file : GameSources()) {
    const auto text = ReadFile(file);
    if (!text) continue;
    for (std::sregex_iterator it(text->begin(), text->end(), pattern), end; it != end; ++it) {
      found.insert((*it)[1].str());
    }
  }
  return found;
}

inline std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

inline bool IsCapitalWord(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Item ids by number and by member name.
inline bool IsKnownItemId(const json& id) {
  static const std::set<int> kNumbers = {-2, -1, 0, 1, 2, 3, 100, 102, 103, 104, 105};
  static const std::set<std::string> kNames = {"Coins",      "Hearts",        "LookAhead", "FirstClass",
                                               "Revaved",    "ZodezazShield", "Undo",      "WildCard",
                                               "TripleWord", "Fan",           "Hammer"};
  if (id.is_number_integer()) return kNumbers.count(id.get<int>()) > 0;
  if (id.is_string()) return kNames.count(id.get<std::string>()) > 0;
  return false;
}

// A list of {"ID", "Count"}: every id known, every count above 0. Returns what is wrong.
inline std::string CheckRewardList(const json& list, const std::string& where) {
  if (!list.is_array() || list.empty()) return where + ": not a non-empty array";
  for (const auto& item : list) {
    if (!item.is_object() || !item.contains("ID") || !IsKnownItemId(item["ID"])) {
      return where + ": unknown item " + item.dump();
    }
    if (!item.contains("Count") || !item["Count"].is_number_integer() || item["Count"].get<int>() <= 0) {
      return where + ": bad count " + item.dump();
    }
  }
  return "";
}

// Hearts in a reward list: the daily suitcase would count them as an owned item,
// and the travel bar's grant drops them from the list the popup is still showing.
inline bool HoldsHearts(const json& list) {
  for (const auto& item : list) {
    if (item.is_object() && item.contains("ID") && (item["ID"] == json(-1) || item["ID"] == json("Hearts"))) {
      return true;
    }
  }
  return false;
}

}  // namespace content
