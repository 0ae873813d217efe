#include "engine/core/AssetLocator.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
AssetLocator::Resolver gResolver;
std::string gIndexedRoot;
std::map<std::string, std::string> gIndex;  // stem and relative path without extension -> file

void IndexRoot(const std::string& root) {
  if (root == gIndexedRoot) return;
  gIndexedRoot = root;
  gIndex.clear();
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    fs::path p = it->path();
    fs::path rel = fs::relative(p, root, ec);
    gIndex.emplace(p.filename().string(), p.string());
    gIndex.emplace(rel.string(), p.string());
  }
}
// The resolver belongs to a run; the file index is only a cache of the folder, keyed by it.
[[maybe_unused]] const bool kReset = StaticState::Register("AssetLocator", [] { gResolver = nullptr; });
}  // namespace

void AssetLocator::SetResolver(Resolver resolver) { gResolver = std::move(resolver); }

std::string AssetLocator::AssetsRoot() {
  if (!Application::assetsPath.empty()) return Application::assetsPath;
  return DefaultRoot();
}

std::string AssetLocator::DefaultRoot() {
  // The program does not move while it runs: looked up once.
  static const std::string root = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const fs::path dir = program.parent_path();
      for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "vorna" / "assets"}) {
        // A folder of that name is the content only when it holds the shipped configuration.
        if (!fs::is_regular_file(candidate / "config" / "app.json", ec)) continue;
        const fs::path found = fs::weakly_canonical(candidate, ec);
        return ec ? candidate.lexically_normal().string() : found.string();
      }
    }
    return std::string(VORNA_ASSETS_DIR);
  }();
  return root;
}

std::optional<std::string> AssetLocator::Find(const std::string& address,
                                              const std::vector<std::string>& extensions) {
  if (address.empty()) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::is_regular_file(address, ec)) return address;
  // One address may name a picture and a sound: take the resolver's file only when its kind fits.
  if (gResolver)
    if (auto p = gResolver(address)) {
      std::string ext = std::filesystem::path(*p).extension().string();
      if (extensions.empty() || std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
        return p;
    }
  IndexRoot(AssetsRoot());
  if (auto it = gIndex.find(address); it != gIndex.end()) return it->second;
  for (auto& ext : extensions)
    if (auto it = gIndex.find(address + ext); it != gIndex.end()) return it->second;
  return std::nullopt;
}

}  // namespace engine
