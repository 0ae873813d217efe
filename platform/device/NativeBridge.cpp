/*
 * Answers calls for phone services and device facts from Linux sources: environment variables,
 * uname, /proc and /sys. Haptic pulses and toasts are recorded in memory so that callers can read
 * them back, and toasts are logged as well. The screen values are whatever SetScreen last stored.
 * One mutex guards these records and the screen values, while the app set id is kept in a file.
 */
#include "platform/device/NativeBridge.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "engine/core/StaticState.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {
std::mutex bridgeMutex;
int haptics = 0;
std::vector<std::string> toasts;
// These values are reported until SetScreen is first called.
int screenWidth = 1080;
int screenHeight = 1920;
float screenDpi = 96;

// Reuses the stored id when it has the right length, otherwise makes and stores a new one. Only
// the length is checked, not the characters.
std::string AppSetId() {
  std::string path = BackendApp::DataDirectory() + "/app_set_id";
  auto stored = FileIo::Read(path);
  if (stored && stored->size() == 36) return *stored;
  std::string hex = crypto::RandomHex(16);
  // Cuts of 8, 4, 4, 4 and 12 use 32 hex digits, and four dashes bring the id to the 36 characters
  // the check above expects.
  std::string id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
                   hex.substr(16, 4) + "-" + hex.substr(20, 12);
  FileIo::WriteAtomic(path, id);
  return id;
}

// Finds the first line that starts with key and returns its value in bytes, not kB: 16318916 kB
// becomes 16710569984. A missing file, missing key or bad number gives 0. The key includes its
// colon, so it cannot match a longer field name.
int64_t ProcKb(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    // "MemTotal:       16318916 kB", "VmRSS:\t  10420 kB"
    std::string rest = line.substr(key.size());
    auto begin = rest.find_first_not_of(" \t");
    auto end = rest.find_first_of(" \t", begin);
    if (begin == std::string::npos) return 0;
    auto kb = engine::ParseInteger<int64_t>(rest.substr(begin, end == std::string::npos ? end : end - begin));
    // Below 2^50 kB the product stays below 2^60, so the multiplication cannot overflow int64_t.
    return kb && *kb >= 0 && *kb < (int64_t{1} << 50) ? *kb * 1024 : 0;
  }
  return 0;
}
}  // namespace

void NativeBridge::RequestAppSetId(std::function<void(const std::string&)> answer) {
  // The id is read or made on the calling thread; only the answer waits for the main thread.
  std::string id = AppSetId();
  engine::MainThread::Enqueue([answer = std::move(answer), id] {
    if (answer) answer("appSetId=" + id);
  });
}

std::string NativeBridge::Locale() {
  // Tries the variables in the order POSIX gives them for messages. An unset, empty or "C" value
  // falls through to the next one.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s = v;
    // Cuts off encoding and modifier: "de_DE.UTF-8" and "de_DE@euro" both give "de_DE", and
    // "C.UTF-8" becomes "C", which is skipped below.
    s = s.substr(0, s.find_first_of(".@"));
    if (s == "C" || s == "POSIX" || s.empty()) continue;
    return s;
  }
  return "en_US";
}

void NativeBridge::HapticPulse() {
  std::lock_guard l(bridgeMutex);
  ++haptics;
}

int NativeBridge::HapticPulses() {
  std::lock_guard l(bridgeMutex);
  return haptics;
}

void NativeBridge::ShowToast(const std::string& text) {
  {
    // The lock ends before the log call, because std::mutex is not recursive and logging code that
    // came back to this class would deadlock.
    std::lock_guard l(bridgeMutex);
    toasts.push_back(text);
  }
  engine::Debug::Log("Toast: " + text);
}

std::vector<std::string> NativeBridge::Toasts() {
  std::lock_guard l(bridgeMutex);
  return toasts;
}

void NativeBridge::PlatformLog(const std::string& tag, const std::string& message) {
  engine::Debug::Log(tag + ": " + message);
}

// Clears the pulses and toasts but keeps the screen values.
void NativeBridge::Reset() {
  std::lock_guard l(bridgeMutex);
  haptics = 0;
  toasts.clear();
}

std::string DeviceInfo::AppVersion() { return engine::Application::version; }

std::string DeviceInfo::PlatformName() {
  switch (engine::Application::platform) {
    case engine::RuntimePlatform::Desktop:
      return "Linux";
    case engine::RuntimePlatform::Headless:
      return "Headless";
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IPhone:
      return "iPhone";
  }
  // Reached only when the platform value matches no enumerator.
  return "Linux";
}

std::string DeviceInfo::OperatingSystem() {
  utsname u{};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string DeviceInfo::DeviceModel() {
  // If the file cannot be opened, getline leaves model empty and the fallback name is returned.
  std::ifstream in("/sys/class/dmi/id/product_name");
  std::string model;
  std::getline(in, model);
  while (!model.empty() && (model.back() == ' ' || model.back() == '\n')) model.pop_back();
  return model.empty() ? "Desktop computer" : model;
}

std::string DeviceInfo::DeviceType() { return "Desktop"; }

int DeviceInfo::ScreenWidth() {
  std::lock_guard l(bridgeMutex);
  return screenWidth;
}

int DeviceInfo::ScreenHeight() {
  std::lock_guard l(bridgeMutex);
  return screenHeight;
}

float DeviceInfo::ScreenDpi() {
  std::lock_guard l(bridgeMutex);
  return screenDpi;
}

void DeviceInfo::SetScreen(int width, int height, float dpi) {
  std::lock_guard l(bridgeMutex);
  screenWidth = width;
  screenHeight = height;
  screenDpi = dpi;
}

MemoryStats DeviceInfo::Memory() {
  MemoryStats m;
  m.reservedBytes = ProcKb("/proc/self/status", "VmSize:");
  m.allocatedBytes = ProcKb("/proc/self/status", "VmRSS:");
  // Address space that is not resident. The clamp covers a failed VmSize read, which gives 0, and
  // the two values coming from separate reads of the file.
  m.unusedReservedBytes = m.reservedBytes > m.allocatedBytes ? m.reservedBytes - m.allocatedBytes : 0;
  m.systemBytes = ProcKb("/proc/meminfo", "MemTotal:");
  return m;
}

namespace {
// The constant exists for its initializer, which registers the reset when static objects are set
// up.
[[maybe_unused]] const bool kNativeBridgeReset =
    engine::StaticState::Register("NativeBridge", [] { NativeBridge::Reset(); });
}  // namespace

}  // namespace platform
