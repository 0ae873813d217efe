/*
 * Hands links to a desktop helper program and keeps a clipboard text, both by way of Process. Open
 * puts a link through IsAllowed, records it and then starts the launcher; SetText stores its text
 * first and offers it to a clipboard tool afterwards. One mutex guards the launcher name, the text
 * and the list of links, and it is released before a program is started or waited for.
 */
#include "platform/device/UrlOpener.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/device/Process.h"

namespace platform {
namespace {
std::mutex openerMutex;
std::string launcher = "xdg-open";
std::string clipboardText;
std::vector<std::string> opened;
constexpr size_t kOpenedKept = 32;

bool StartsWith(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  if (url.size() > 8192) return false;
  bool web = StartsWith(url, "https://") || StartsWith(url, "http://");
  bool mail = StartsWith(url, "mailto:");
  if (!web && !mail) return false;
  if (web && url.size() <= (StartsWith(url, "https://") ? 8u : 7u)) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    engine::Debug::LogWarning("OpenURL - refused a link that is not http, https or mailto");
    return false;
  }
  std::string program;
  {
    std::lock_guard l(openerMutex);
    program = launcher;
    // Dropping the oldest entry first keeps the list at 32. The link stays recorded even if the
    // launcher then fails to start.
    if (opened.size() == kOpenedKept) opened.erase(opened.begin());
    opened.push_back(url);
  }
  if (!Process::Start(program, {url})) {
    engine::Debug::LogWarning("OpenURL - cannot start " + program);
    return false;
  }
  return true;
}

void UrlOpener::SetLauncher(const std::string& program) {
  std::lock_guard l(openerMutex);
  launcher = program;
}

std::vector<std::string> UrlOpener::Opened() {
  std::lock_guard l(openerMutex);
  return opened;
}

void Clipboard::SetText(const std::string& text) {
  {
    std::lock_guard l(openerMutex);
    clipboardText = text;
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  // xsel is tried only when xclip is not found, not when xclip fails. The result is ignored,
  // because GetText answers from the stored copy.
  if (!Process::Find("xclip").empty()) {
    Process::RunWithInput("xclip", {"-selection", "clipboard"}, text, 2.0);
  } else if (!Process::Find("xsel").empty()) {
    Process::RunWithInput("xsel", {"--clipboard", "--input"}, text, 2.0);
  }
}

std::string Clipboard::GetText() {
  std::lock_guard l(openerMutex);
  return clipboardText;
}

namespace {
[[maybe_unused]] const bool kOpenedReset = engine::StaticState::Register("UrlOpener", [] {
  std::lock_guard l(openerMutex);
  opened.clear();
});
}  // namespace

}  // namespace platform
