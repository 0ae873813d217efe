#pragma once
#include <any>
#include <string>

#include "engine/core/DateTime.h"

namespace game {

// Date-time values in the settings store, as "MM/dd/yyyy hh:mm:ss tt" text.
class PlayerPrefsExtension {
 public:
  static void SetDateTime(const std::string& key, const engine::DateTime& dateTime);
  // The default when the key is absent; the minimum date-time when its text does not parse.
  static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
  // The key's text (default "0") as Unix seconds, written in UTC with format; "" when not a number.
  static std::string GetLongAsDateTimeSring(const std::string& key, const std::string& format);
};

struct PlayerPrefPair {
  std::string Key;
  std::any Value;
};

// Stored keys shared across the game.
struct PlayerPrefKeys {
  static constexpr const char* DEBUG_MODE = "debugMode";
  static constexpr const char* LOGIN_TOKEN_GOOGLE = "tknG";
  static constexpr const char* APPLE_USER_ID_KEY = "auik";
  static constexpr const char* GOOGLE_USER_ID_KEY = "guik";
  static constexpr const char* LOGIN_TOKEN_EMAIL = "tknE";
  static constexpr const char* EMAIL_USER_ID_KEY = "euik";
  static constexpr const char* STORE_MODE_ON = "smo";
  static constexpr const char* SEND_LEVEL_END_EVENT = "slee";
  static constexpr const char* CURRENT_LEVEL = "CurrentLevel";
  static constexpr const char* SHOULD_SHOW_LEVEL_COMPLETE_ANIMATION = "ShouldShowLevelCompleteAnimation";
  static constexpr const char* HAS_SEEN_SHIMMER = "HasSeenShimmer";
  static constexpr const char* TIMES_SEEN_BOOST_POPUP_AFTER_SHIMMER = "TimesSeenBoostPopupAfterShimmer";
  static constexpr const char* SHOW_TESTING_LEVELS_AS_VORNA_U = "ShowTestingLevelsAsVornaU";
  static constexpr const char* HAS_SEEN_VORNA_U = "HasSeenVornaU";
  static constexpr const char* VORNA_U_VIDS_SEEN = "CountOfVidsSeenOnVornaU";
  static constexpr const char* IS_CUSTOMER = "IsCustomer";
  static constexpr const char* OUT_OF_CARDS_REWARDED_VIDEO = "OutOfCardsRewardedVideo";
  static constexpr const char* ADS_ENABLED_TO_CONTINUE = "AdsEnabledToContinue";
  static constexpr const char* LastPlayedDate = "LastPlayedDate";
};

}  // namespace game
