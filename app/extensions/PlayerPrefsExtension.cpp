/*
 * Writes date-times to the settings store as text, reads them back, and formats a stored count of
 * seconds for display. Both getters answer with a fallback value when the text cannot be read.
 */
#include "app/extensions/PlayerPrefsExtension.h"

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void PlayerPrefsExtension::SetDateTime(const std::string& key, const engine::DateTime& dateTime) {
  platform::Prefs::SetString(key, dateTime.ToStoredString());
}

engine::DateTime PlayerPrefsExtension::GetDateTime(const std::string& key,
                                                   const engine::DateTime& defaultValue) {
  if (!platform::Prefs::HasKey(key)) return defaultValue;
  auto parsed = engine::DateTime::ParseStored(platform::Prefs::GetString(key));
  return parsed ? *parsed : engine::DateTime::MinValue();
}

std::string PlayerPrefsExtension::GetLongAsDateTimeSring(const std::string& key, const std::string& format) {
  // An absent key reads as "0", so it is formatted as the start of 1 January 1970 and does not
  // give an empty string.
  auto seconds = engine::ParseInteger<int64_t>(platform::Prefs::GetString(key, "0"));
  if (!seconds) return "";
  // A number of seconds past the calendar's ends names no time: as unreadable as a word.
  auto time = engine::DateTime::TryFromUnixSeconds(*seconds);
  // Text that is no integer has already returned without a log; a warning is written just for a
  // number outside the calendar.
  if (!time) {
    engine::Debug::LogWarning("PlayerPrefsExtension - " + key +
                              " holds no time of the calendar: " + std::to_string(*seconds));
    return "";
  }
  return time->ToString(format);
}

}  // namespace game
