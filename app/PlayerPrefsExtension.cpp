/*
 * Stores date-times as text preferences and reads them back, and formats a preference that holds
 * Unix seconds.
 */
#include "app/PlayerPrefsExtension.h"

#include <charconv>

#include "platform/settings/SettingsStore.h"

namespace game {

void PlayerPrefsExtension::SetDateTime(const std::string& key, const engine::DateTime& dateTime) {
  platform::Prefs::SetString(key, dateTime.ToStoredString());
}

engine::DateTime PlayerPrefsExtension::GetDateTime(const std::string& key,
                                                   const engine::DateTime& defaultValue) {
  if (!platform::Prefs::HasKey(key)) return defaultValue;
  auto parsed = engine::DateTime::ParseStored(platform::Prefs::GetString(key));
  // Only a missing key gives the caller's default; text that is there but cannot be parsed gives
  // MinValue.
  return parsed ? *parsed : engine::DateTime::MinValue();
}

std::string PlayerPrefsExtension::GetLongAsDateTimeSring(const std::string& key, const std::string& format) {
  // A missing key counts as "0" and is formatted as the Unix epoch, while text that is not wholly
  // a number, such as "12a", gives an empty result.
  const std::string text = platform::Prefs::GetString(key, "0");
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return "";
  return engine::DateTime::FromUnixSeconds(seconds).ToString(format);
}

}  // namespace game
