#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds the file of a sprite or clip by address. The game sets the resolver from its asset
// catalogue; without one, files are looked up by name below the assets folder.
class AssetLocator {
 public:
  using Resolver = std::function<std::optional<std::string>(const std::string& address)>;
  static void SetResolver(Resolver resolver);
  // The path of the address, trying the extensions when the address has none.
  static std::optional<std::string> Find(const std::string& address,
                                         const std::vector<std::string>& extensions);
  // The folder of the run (--assets), else the default one.
  static std::string AssetsRoot();
  // The shipped content: assets/ beside the program, or share/vorna/assets of the prefix it is
  // installed in, else the source tree's folder compiled in (a build tree's programs).
  static std::string DefaultRoot();
};

}  // namespace engine
