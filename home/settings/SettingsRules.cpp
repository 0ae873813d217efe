/*
 * Puts together the texts behind the settings screen: the about text, the mail link, the subjects
 * and bodies of the support and data removal mails, and the messages for a failed sign-in. The
 * functions work on their arguments alone, with the device facts gathered by the caller. Subjects
 * and bodies are returned as plain text, and MailLink does the escaping, so text passed to it
 * should not be escaped beforehand.
 */
#include "home/settings/SettingsRules.h"

#include "app/extensions/StringExtensions.h"

namespace game {

namespace {

// The search goes on after the inserted text, so a replacement that contains the searched text
// does not loop for ever. The searched text must not be empty, since an empty one matches at every
// position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The escaping writes a blank as "%20" and never leaves a "+", which mail programs would read as a blank.
std::string Escaped(const std::string& text) { return StringExtensions::EscapedURL(text); }

std::string DeviceLine(const SettingsRules::DeviceFacts& f) {
  return f.platform + " - " + f.model + " - " + f.type;
}

std::string ResolutionLine(const SettingsRules::DeviceFacts& f) {
  std::string dpi = std::to_string(f.dpi);
  // "96.000000" reads "96".
  dpi.erase(dpi.find_last_not_of('0') + 1);
  // The dot stops the trimming of zeros, so 120.000000 becomes "120." and then "120", not "12",
  // while 160.500000 stays "160.5".
  if (!dpi.empty() && dpi.back() == '.') dpi.pop_back();
  return "Resolution: " + std::to_string(f.width) + " x " + std::to_string(f.height) + " @" + dpi;
}

}  // namespace

// Works on its own copy of the text: with the year 2025, "2022-20xx" becomes "2022-2025". A text
// without the placeholders comes back unchanged.
std::string SettingsRules::FillAbout(std::string text, int year, const std::string& version) {
  ReplaceAll(text, "2022-20xx", "2022-" + std::to_string(year));
  ReplaceAll(text, "x.y.z", version);
  return text;
}

std::string SettingsRules::MailLink(const std::string& address, const std::string& subject,
                                    const std::string& body) {
  // An unescaped "&" in the subject or body would end that field early and start another. The
  // address goes in as given.
  return "mailto:" + address + "?subject=" + Escaped(subject) + "&body=" + Escaped(body);
}

std::string SettingsRules::SupportSubject(const DeviceFacts& f) {
  return "Vorna 3 [v " + f.appVersion + "] " + f.platform;
}

std::string SettingsRules::SupportBody(const DeviceFacts& f) {
  std::string body = "Enter your message here:\n\n\n";
  body += "Backend Install ID: " + f.backendId + "\n";
  body += "User Pseudo ID: " + f.pseudoId + "\n";
  body += "OS Version: " + f.os + "\n";
  body += "Device: " + DeviceLine(f) + "\n";
  body += ResolutionLine(f) + "\n";
  body += "Attribution ID: " + f.attributionId + "\n";
  // A missing database ID is written as "N/A", so the line is not left blank.
  body += "Database ID: " + (f.databaseId.empty() ? std::string("N/A") : f.databaseId) + "\n";
  body += "\n";
  return body;
}

std::string SettingsRules::RemovalSubject(const DeviceFacts& f) {
  return "Vorna - Quillmark: Save Data Removal [v " + f.appVersion + "] " + f.platform;
}

std::string SettingsRules::RemovalBody(const DeviceFacts& f) {
  std::string body = "Install ID: " + f.installId + "\n";
  body += "OS Version: " + f.os + "\n";
  body += " Device: " + DeviceLine(f) + "\n";
  body += ResolutionLine(f) + "\n";
  body += "Attribution ID: " + f.attributionId;
  return body;
}

// None means that the sign-in succeeded. A result not listed here becomes the message itself, so
// "-7" gives the title "Login Error" with the text "-7".
std::optional<std::pair<std::string, std::string>> SettingsRules::SignInFailure(const std::string& result) {
  if (result == "0") return std::nullopt;
  if (result == "-1") return std::make_pair("Login Failure", "Check your internet connection and try again.");
  if (result == "-2")
    return std::make_pair("Login Canceled", "Check your internet connection and try again.");
  return std::make_pair("Login Error", result);
}

// The caller keeps the count between taps. With every at 3, two calls return false, the third
// returns true and the count starts again from 0; with 1 or less, each call returns true.
bool SettingsRules::CountTap(int& count, int every) {
  if (++count < every) return false;
  count = 0;
  return true;
}

}  // namespace game
