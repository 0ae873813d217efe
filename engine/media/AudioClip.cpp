/*
 * Loads clips by address and holds the process-wide audio backend. Load finds the file, reads only
 * its header for the format and length, and caches the clip, so later calls with that address
 * share one object. The sound data itself is not read here; a backend gets the clip with its path.
 */
#include "engine/media/AudioClip.h"

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
IAudioBackend* gAudio = nullptr;

// Little-endian whatever the host's byte order. The top byte is cast first, since shifting it as
// an int could reach the sign bit.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Length from the RIFF chunks: format then data size.
bool ReadWav(const std::string& path, AudioClip& c) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[12];
  if (!in.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) != 0 ||
      std::memcmp(h + 8, "WAVE", 4) != 0)
    return false;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  // Bounds the search to 64 chunks, so an odd file cannot keep the loop going.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return false;
    uint32_t size = U32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      std::vector<unsigned char> f(size);
      if (size < 16 || !in.read(reinterpret_cast<char*>(f.data()), size)) return false;
      c.channels = U16(&f[2]);
      c.frequency = static_cast<int>(U32(&f[4]));
      byteRate = U32(&f[8]);
      blockAlign = U16(&f[12]);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      // The data chunk needs the format before it; this also keeps the divisions below from
      // dividing by zero.
      if (byteRate == 0 || blockAlign == 0) return false;
      // With blockAlign 4 and byteRate 176400, a data size of 352800 gives 88200 samples and 2
      // seconds. One sample here covers all channels.
      c.samples = static_cast<int>(size / blockAlign);
      c.length = static_cast<float>(size) / static_cast<float>(byteRate);
      return true;
    } else {
      // RIFF chunks are padded to an even length: a size of 5 skips 6 bytes.
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return false;
}
[[maybe_unused]] const bool kReset = StaticState::Register("Audio", [] { gAudio = nullptr; });
}  // namespace

void AudioOutput::SetBackend(IAudioBackend* backend) { gAudio = backend; }
IAudioBackend* AudioOutput::backend() { return gAudio; }

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->length = lengthSeconds;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& address) {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  auto path = AssetLocator::Find(address, {".wav", ".ogg"});
  if (!path) {
    Debug::LogWarning("Audio - no clip at address \"" + address + "\"");
    return nullptr;
  }
  auto c = std::make_shared<AudioClip>();
  c->name = address;
  c->path = *path;
  if (!ReadWav(*path, *c)) {
    Debug::LogWarning("Audio - cannot read the length of " + *path);
    return nullptr;
  }
  // Only successes are cached, so a failed address is looked up, and logged, again on the next
  // call.
  cache[address] = c;
  return c;
}

}  // namespace engine
