#pragma once
#include <string>
#include <vector>

namespace platform {

// Opens a web page or a mail link with the desktop's handler (xdg-open), the URL passed
// as one argument to a new process, never through a shell.
class UrlOpener {
 public:
  // Only http, https and mailto links without blanks or control characters.
  static bool IsAllowed(const std::string& url);
  static bool Open(const std::string& url);
  // Tests put a recording program in place of xdg-open.
  static void SetLauncher(const std::string& program);
  // The links handed to the launcher since the start, oldest first (the last 32).
  static std::vector<std::string> Opened();
};

// Copy and paste: kept in the process, and handed to xclip or xsel when a display and one
// of them are there.
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace platform
