/*
 * Shows one error in a window and turns it into a report mail. Setup keeps the whole message in
 * details_ and puts a shortened copy on screen, so the mail can carry more than the window shows.
 * The Email button runs through tapEmail and SendEmail to ReportMailLink, which wraps the details
 * in ReportBody's device facts and shortens them until the link fits. Both cuts use CutUtf8, and
 * BuildTemplate wires the text and the buttons.
 */
#include "devtools/ErrorLogger.h"

#include <cstdio>
#include <iterator>

#include "app/extensions/StringExtensions.h"
#include "app/startup/AppManager.h"
#include "app/startup/LoginManager.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "platform/device/Attribution.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// Cuts a text to at most `bytes`, never inside a UTF-8 character.
std::string CutUtf8(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  // The text is longer than bytes here, so text[end] is in range. Bytes of the form 10xxxxxx
  // continue a character, so the cut steps back to a character's first byte: "aé" is 61 C3 A9, and
  // a cut at 2 lands on A9, moves to 1 and returns "a".
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string ReportBody(const std::string& details) {
  using platform::DeviceInfo;
  std::string pseudoId = platform::Prefs::GetString("user_pseudo_id", "");
  std::string databaseId = "N/A";
  // "N/A" stays unless someone is logged in with an ID that is not empty.
  if (LoginManager* login = LoginManager::i.get(); login && login->isLoggedIn()) {
    std::string id = login->GetUserID();
    if (!id.empty()) databaseId = id;
  }
  char dpi[32];
  // %g drops trailing zeros: 420 gives "420" and 160.5 gives "160.5".
  std::snprintf(dpi, sizeof dpi, "%g", static_cast<double>(DeviceInfo::ScreenDpi()));
  const std::string lines[] = {
      "Enter your message here:",
      "",
      details,
      "",
      "Installation ID: " + (AppManager::i ? AppManager::i->fireBaseID : std::string()),
      "User Pseudo ID: " + (pseudoId.empty() ? std::string("Not Set") : pseudoId),
      "OS Version: " + DeviceInfo::OperatingSystem(),
      "Device: " + DeviceInfo::PlatformName() + " - " + DeviceInfo::DeviceModel() + " - " +
          DeviceInfo::DeviceType(),
      "Resolution: " + std::to_string(DeviceInfo::ScreenWidth()) + " x " +
          std::to_string(DeviceInfo::ScreenHeight()) + " @" + dpi,
      "Attribution ID: " + platform::Attribution::GetAttributionId(),
      "Database ID: " + databaseId,
  };
  std::string body;
  for (size_t n = 0; n < std::size(lines); ++n) {
    if (n) body += "\n";
    body += lines[n];
  }
  return body + "\n\n";
}

}  // namespace

void ErrorLogger::Setup(const std::string& message) {
  details_ = message;
  // A message of 7000 bytes shows its first 6000, or a few less at a character's edge, and then
  // the mark; a message of 6000 or less shows unmarked.
  std::string shown = CutUtf8(message, kMaxShownBytes);
  if (shown.size() < message.size()) shown += "\n[...]";
  if (Tx_ErrorLog) Tx_ErrorLog->SetText(shown);
}

// Destroying the window also frees its place among the debug manager's open windows, which drops
// dead Refs before it counts.
void ErrorLogger::OnClick_Close() { engine::Destroy(gameObject()); }

void ErrorLogger::tapEmail() { SendEmail(details_); }

void ErrorLogger::SendEmail(const std::string& details) {
  std::string link = ReportMailLink(details);
  if (!platform::UrlOpener::Open(link))
    engine::Debug::LogWarning("ErrorLogger - the report mail did not open");
}

std::string ErrorLogger::ReportMailLink(const std::string& details) {
  // Escaped, since spaces and brackets may not stand raw in a link.
  std::string subject = StringExtensions::EscapedURL("Vorna 3 [v " + platform::DeviceInfo::AppVersion() +
                                                     "] " + platform::DeviceInfo::PlatformName());
  std::string head =
      "mailto:" + platform::ServiceConfig::Text("/support/mail") + "?subject=" + subject + "&body=";
  std::string link = head + StringExtensions::EscapedURL(ReportBody(details));
  // A long error (a whole log) would make the link too long to open: its details are cut
  // until the link fits, so the report always opens.
  size_t keep = details.size();
  // Just the details shrink; the head and the device facts stay whole. The loop also ends at keep
  // 0, when nothing is left to cut.
  while (link.size() > kMaxLinkBytes && keep > 0) {
    size_t over = link.size() - kMaxLinkBytes;
    // An escaped byte takes up to three characters.
    keep = keep > over / 3 + 16 ? keep - over / 3 - 16 : 0;
    link = head + StringExtensions::EscapedURL(ReportBody(CutUtf8(details, keep) + "\n[...]"));
  }
  return link;
}

engine::GameObject* ErrorLogger::BuildTemplate(engine::Transform* parent) {
  using Kit = UiKit;
  engine::GameObject* root = engine::CreateObject("ErrorLogWindow", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  // Above the value-watch window's 24000, so its rows do not cover an error.
  canvas->sortingOrder = 26000;
  Kit::DialogParts dialog = Kit::Dialog("Window", root, {540, 980}, {980, 1300}, "Error");
  engine::Text* text = Kit::Label("Tx_ErrorLog", dialog.body, {540, 1000}, 880, UiStyle::Role::Caption, "",
                                  UiStyle::kInk, engine::TextAnchor::UpperLeft, 26);
  auto* logger = root->AddComponent<ErrorLogger>();
  // Setup writes through this Ref and shows nothing if it is unset.
  logger->Tx_ErrorLog = text;
  engine::Button* close =
      Kit::MakeButton("Close", dialog.body, {300, 420}, {380, 130}, Kit::ButtonKind::Secondary, "Close");
  engine::Button* mail =
      Kit::MakeButton("Email", dialog.body, {780, 420}, {380, 130}, Kit::ButtonKind::Primary, "Email");
  engine::Ref<ErrorLogger> self = logger;
  close->onClick.AddListener([self] {
    if (self) self->OnClick_Close();
  });
  mail->onClick.AddListener([self] {
    if (self) self->tapEmail();
  });
  return root;
}

}  // namespace game
