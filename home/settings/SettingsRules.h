#pragma once
#include <optional>
#include <string>
#include <utility>

namespace game {

// The settings screen's rules that need no scene: the about text, the support mails, the
// sign-in answers and the hidden tap counters.
class SettingsRules {
 public:
  // "2022-20xx" becomes "2022-" and the year, "x.y.z" the version.
  static std::string FillAbout(std::string text, int year, const std::string& version);

  // "mailto:" + address + "?subject=" + subject + "&body=" + body, both escaped for a URL.
  static std::string MailLink(const std::string& address, const std::string& subject,
                              const std::string& body);

  // What the support mails carry about the device and the player.
  struct DeviceFacts {
    std::string appVersion, platform, os, model, type;
    int width = 0, height = 0;
    float dpi = 0;
    std::string backendId, pseudoId, attributionId, databaseId, installId;
  };
  static std::string SupportSubject(const DeviceFacts& facts);
  static std::string SupportBody(const DeviceFacts& facts);
  static std::string RemovalSubject(const DeviceFacts& facts);
  static std::string RemovalBody(const DeviceFacts& facts);

  // The popup (title, message) of a sign-in's answer; none for "0", the success.
  static std::optional<std::pair<std::string, std::string>> SignInFailure(const std::string& result);

  // Counts a tap; true on every `every`-th, when the count starts again from 0.
  static bool CountTap(int& count, int every);
};

}  // namespace game
