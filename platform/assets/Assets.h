#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace platform {

// One load: done on the main thread on a later frame, with the text or an error.
class TextAssetLoad : public engine::AsyncOperation {
 public:
  std::string address;
  bool succeeded = false;
  std::string text;
  std::string error;
};

// What a file holds, by its extension; one address may name one file of each kind
// (the "undo" icon and the "undo" sound).
enum class AssetKind { Text = 0, Sprite, Audio, Video, Font, Other };
AssetKind KindOfExtension(const std::string& extension);

// The catalogue of shipped content. A file's address is its name without extension
// (and also its path below the root without extension); its labels are its folders' names.
class Assets {
 public:
  static void Init(const std::string& root);
  static const std::string& Root();
  static bool Exists(const std::string& address);
  static std::optional<std::string> PathOf(const std::string& address);  // text first, then the other kinds
  static std::optional<std::string> PathOf(const std::string& address, AssetKind kind);
  static std::vector<std::string> AddressesWithLabel(const std::string& label);
  static int CountWithLabel(const std::string& label);

  // Synchronous form (tools and tests).
  static std::optional<std::string> LoadText(const std::string& address);
  // Completes on the main thread next frame; the callback gets the finished load.
  static std::shared_ptr<TextAssetLoad> LoadTextAsync(
      const std::string& address, std::function<void(const TextAssetLoad&)> done = nullptr);
};

}  // namespace platform
