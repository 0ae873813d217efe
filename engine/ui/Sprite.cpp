/*
 * Finds PNG files by address, reads their size from the header and shares the resulting sprites.
 * No pixels are decoded here. Load keeps a cache by address, and LoadSliced goes through it, so
 * callers of one address share one object while it lives.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/AssetLocator.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) {
    Debug::LogWarning("Sprite - cannot read " + path);
    return nullptr;
  }
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The eight signature bytes are followed by a four-byte chunk length, then the IHDR type at
  // offset 12, the width at 16 and the height at 20.
  if (!std::equal(sig, sig + 8, h.begin()) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') {
    Debug::LogWarning("Sprite - not a PNG file: " + path);
    return nullptr;
  }
  // PNG numbers are big-endian: bytes 00 00 04 38 give 1080.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  auto s = std::make_shared<Sprite>();
  s->path = path;
  s->name = std::filesystem::path(path).stem().string();
  s->width = be(16);
  s->height = be(20);
  if (s->width <= 0 || s->height <= 0 || s->width > 16384 || s->height > 16384) {
    Debug::LogWarning("Sprite - bad PNG size in " + path);
    return nullptr;
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& address) {
  // Weak pointers let a picture go when its last user does; the next Load then reads the file
  // again. Failures are not stored, so a later call tries again.
  static std::map<std::string, std::weak_ptr<Sprite>> cache;
  if (auto it = cache.find(address); it != cache.end())
    if (auto s = it->second.lock()) return s;
  auto path = AssetLocator::Find(address, {".png"});
  if (!path) {
    Debug::LogWarning("Sprite - no sprite at address \"" + address + "\"; drawn as its colour");
    return nullptr;
  }
  auto s = FromFile(*path);
  if (s) {
    s->name = address;
    cache[address] = s;
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::LoadSliced(const std::string& address, Border border) {
  auto s = Load(address);
  if (s) {
    // Borders wider than the picture would fold the centre over itself.
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    // Each side may take at most half: on a picture 64 wide, a left border of 40 becomes 32.
    border.left = std::clamp(border.left, 0.f, w / 2);
    border.right = std::clamp(border.right, 0.f, w / 2);
    border.bottom = std::clamp(border.bottom, 0.f, h / 2);
    border.top = std::clamp(border.top, 0.f, h / 2);
    s->border = border;
  }
  return s;
}

}  // namespace engine
