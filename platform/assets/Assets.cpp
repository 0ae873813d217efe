/*
 * Walks a content folder once and answers lookups by address, kind and label from the resulting
 * index. Init builds the index for a given root; without it, the first lookup builds one for the
 * engine's default root. The index is shared by the whole process behind one mutex, and files
 * added later are not found until Init runs again. Text is read from disk at each load, not kept
 * in the index.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace platform {
namespace fs = std::filesystem;
using engine::Debug;

namespace {
// Must equal the number of AssetKind values, because a kind cast to int is used as an index into
// byAddress.
constexpr int kKinds = 6;
// Each kind has its own address map, which lets an image and a sound share one address. The label
// lists hold addresses, not paths.
struct Catalog {
  std::string root;
  std::map<std::string, std::string> byAddress[kKinds];
  std::map<std::string, std::vector<std::string>> byLabel;
  bool ready = false;
};
Catalog& Cat() {
  static Catalog c;
  return c;
}
std::mutex gMutex;

// Rebuilds both indexes from c.root; the caller holds gMutex.
void Build(Catalog& c) {
  for (auto& m : c.byAddress) m.clear();
  c.byLabel.clear();
  std::error_code ec;
  if (!fs::is_directory(c.root, ec)) {
    Debug::LogError("Assets - the content folder " + c.root + " does not exist");
    // A missing folder still counts as built, so the error is logged once and later lookups simply
    // find nothing.
    c.ready = true;
    return;
  }
  std::vector<fs::path> files;
  // An error while stepping ends the walk and keeps the files found so far. Files whose names
  // start with a dot are left out.
  for (auto it = fs::recursive_directory_iterator(c.root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().rfind('.', 0) != 0)
      files.push_back(it->path());
  // The walk has no fixed order; sorting makes the same file win a contested short address on
  // every run.
  std::sort(files.begin(), files.end());
  for (const auto& p : files) {
    fs::path rel = fs::relative(p, c.root);
    auto& map = c.byAddress[static_cast<int>(KindOfExtension(p.extension().string()))];
    std::string stem = p.stem().string();
    std::string relNoExt = (rel.parent_path() / p.stem()).generic_string();
    // emplace keeps an existing entry. With icons/undo.png and ui/undo.png, the first takes "undo"
    // besides "icons/undo", and the second is labelled under "ui/undo". For a file directly in the
    // root both forms are equal, which the path comparison below accepts.
    map.emplace(relNoExt, p.string());
    // The short address belongs to the first file of that name and kind.
    std::string address = map.emplace(stem, p.string()).second || map[stem] == p.string() ? stem : relNoExt;
    // Every folder on the way is a label: icons/small/undo.png gets "icons" and "small", a file in
    // the root none. The search keeps undo.png and undo.wav in one folder from listing "undo"
    // twice.
    for (const auto& part : rel.parent_path()) {
      auto& list = c.byLabel[part.string()];
      if (std::find(list.begin(), list.end(), address) == list.end()) list.push_back(address);
    }
  }
  c.ready = true;
}

// Gives the catalogue, building it on first use; the caller must hold gMutex.
Catalog& Ready() {
  Catalog& c = Cat();
  if (!c.ready) {
    if (c.root.empty()) c.root = engine::AssetLocator::DefaultRoot();
    Build(c);
  }
  return c;
}
}  // namespace

void Assets::Init(const std::string& root) {
  std::lock_guard l(gMutex);
  Cat().root = root;
  Build(Cat());
}

const std::string& Assets::Root() {
  std::lock_guard l(gMutex);
  return Ready().root;
}

AssetKind KindOfExtension(const std::string& ext) {
  std::string e;
  // Lower case makes ".PNG" match ".png"; the cast is needed because tolower is undefined for
  // negative char values.
  for (char ch : ext) e += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (e == ".json" || e == ".txt" || e == ".csv" || e == ".md" || e == ".xml") return AssetKind::Text;
  if (e == ".png" || e == ".jpg" || e == ".jpeg") return AssetKind::Sprite;
  if (e == ".wav" || e == ".ogg" || e == ".mp3") return AssetKind::Audio;
  if (e == ".mp4" || e == ".webm" || e == ".ogv") return AssetKind::Video;
  if (e == ".ttf" || e == ".otf") return AssetKind::Font;
  return AssetKind::Other;
}

std::optional<std::string> Assets::PathOf(const std::string& address, AssetKind kind) {
  std::lock_guard l(gMutex);
  auto& map = Ready().byAddress[static_cast<int>(kind)];
  auto it = map.find(address);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Takes no lock here, since the overload it calls locks gMutex for each kind and the mutex is not
// recursive.
std::optional<std::string> Assets::PathOf(const std::string& address) {
  for (int k = 0; k < kKinds; ++k)
    if (auto p = PathOf(address, static_cast<AssetKind>(k))) return p;
  return std::nullopt;
}

bool Assets::Exists(const std::string& address) { return PathOf(address).has_value(); }

std::vector<std::string> Assets::AddressesWithLabel(const std::string& label) {
  std::lock_guard l(gMutex);
  auto& c = Ready();
  auto it = c.byLabel.find(label);
  return it == c.byLabel.end() ? std::vector<std::string>{} : it->second;
}

int Assets::CountWithLabel(const std::string& label) {
  return static_cast<int>(AddressesWithLabel(label).size());
}

std::optional<std::string> Assets::LoadText(const std::string& address) {
  auto path = PathOf(address, AssetKind::Text);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::shared_ptr<TextAssetLoad> Assets::LoadTextAsync(const std::string& address,
                                                     std::function<void(const TextAssetLoad&)> done) {
  auto load = std::make_shared<TextAssetLoad>();
  load->address = address;
  // The file is read during this call and only the completion waits, so the fields are already
  // filled in when the load is returned.
  auto text = LoadText(address);
  if (text) {
    load->succeeded = true;
    load->text = std::move(*text);
  } else {
    load->error = "no asset at address '" + address + "'";
  }
  // Finish on a later frame, as a real asynchronous load would.
  engine::MainThread::Enqueue([load, done = std::move(done)] {
    if (!load->succeeded) Debug::LogWarning("Assets - " + load->error);
    // Completed before the callback, which may therefore treat the load as finished. The captured
    // pointer keeps it alive even if the caller drops its own.
    load->Complete();
    if (done) done(*load);
  });
  return load;
}

}  // namespace platform
