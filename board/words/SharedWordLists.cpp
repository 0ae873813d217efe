#include "board/words/SharedWordLists.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardLog.h"
#include "engine/core/AssetLocator.h"
#include "platform/assets/Assets.h"

namespace game {
namespace {

constexpr int kLists = 26;

// Where each list is looked for: the asset catalogue's text first, then the shipped folder (as
// the scene's own reading did), with the files' write times, which tell a stale read apart.
struct Sources {
  std::array<std::vector<std::string>, kLists> paths;
  std::vector<std::filesystem::file_time_type> times;
  bool operator==(const Sources&) const = default;
};

struct Read {
  std::shared_ptr<Dictionary> dictionary;
  std::vector<char> missing;  // letters whose list could not be read
};

struct State {
  std::mutex mutex;
  Sources sources;
  std::shared_future<std::shared_ptr<Read>> read;
};

State& S() {
  static State* s = new State();  // never destroyed: a read may still run at exit
  return *s;
}

Sources Find() {
  Sources out;
  for (int i = 0; i < kLists; ++i) {
    const std::string stem = std::string(1, static_cast<char>('A' + i)) + "List";
    if (std::optional<std::string> p = platform::Assets::PathOf(stem, platform::AssetKind::Text))
      out.paths[static_cast<size_t>(i)].push_back(*p);
    out.paths[static_cast<size_t>(i)].push_back(engine::AssetLocator::DefaultRoot() + "/words/" + stem +
                                                ".json");
    for (const std::string& p : out.paths[static_cast<size_t>(i)]) {
      std::error_code ec;
      out.times.push_back(std::filesystem::last_write_time(p, ec));
    }
  }
  return out;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  file.seekg(0, std::ios::beg);
  file.read(text.data(), size);
  if (!file) return std::nullopt;
  return text;
}

// On the worker: no logging and no engine calls, only files and the index.
std::shared_ptr<Read> ReadAll(const Sources& sources) {
  auto read = std::make_shared<Read>();
  read->dictionary = std::make_shared<Dictionary>();
  for (int i = 0; i < kLists; ++i) {
    std::optional<std::string> text;
    for (const std::string& p : sources.paths[static_cast<size_t>(i)])
      if ((text = ReadFile(p))) break;
    const char letter = static_cast<char>('A' + i);
    if (text)
      read->dictionary->SetList(letter, std::move(*text));
    else
      read->missing.push_back(letter);
  }
  return read;
}

// Starts a read of these sources unless one is there already; called with the mutex held.
void StartLocked(State& s, Sources sources) {
  if (s.read.valid() && s.sources == sources) return;
  s.sources = std::move(sources);
  s.read = std::async(std::launch::async, ReadAll, s.sources).share();
}

}  // namespace

void SharedWordLists::Preload() {
  Sources sources = Find();
  State& s = S();
  std::lock_guard lock(s.mutex);
  StartLocked(s, std::move(sources));
}

bool SharedWordLists::Ready() {
  Sources sources = Find();
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.read.valid() && s.sources == sources &&
         s.read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const Dictionary> SharedWordLists::Get() {
  Sources sources = Find();
  State& s = S();
  std::shared_future<std::shared_ptr<Read>> read;
  {
    std::lock_guard lock(s.mutex);
    StartLocked(s, std::move(sources));
    read = s.read;
  }
  const std::shared_ptr<Read>& done = read.get();
  for (char letter : done->missing)
    BoardLogError(std::string("Word list ") + letter +
                  "List could not be loaded; its words count as not found");
  return done->dictionary;
}

}  // namespace game
