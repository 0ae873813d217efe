#pragma once
#include <optional>
#include <string>

namespace platform {

// Sign-in tokens and other credentials: a file of their own in the data folder,
// readable only by the user (0600), never the plain settings store. Values are never logged.
class CredentialStore {
 public:
  static std::optional<std::string> Get(const std::string& key);
  static bool Set(const std::string& key, const std::string& value);
  static bool Erase(const std::string& key);
  static std::string Path();
};

}  // namespace platform
