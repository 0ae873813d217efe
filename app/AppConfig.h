#pragma once
#include <string>

namespace game {

// The two configuration reads the tuning table needs from the application controller:
// a remote-configuration value as text, and the built-in app-values text. Until the
// controller provides them, the built-in answers stand: the shipped remote defaults
// ("RemoteConfigDefaults") and the shipped tuning list ("AppValues").
class IAppConfig {
 public:
  virtual ~IAppConfig() = default;
  virtual std::string GetFirebaseRCStrValue(const std::string& key) = 0;
  virtual std::string GetAppValues() = 0;
};

class BuiltInAppConfig : public IAppConfig {
 public:
  // The key's text in the shipped remote defaults; empty when absent.
  std::string GetFirebaseRCStrValue(const std::string& key) override;
  std::string GetAppValues() override;
};

class AppConfig {
 public:
  // Not owned; null goes back to the built-in answers.
  static void Set(IAppConfig* config);
  static IAppConfig& Get();
};

}  // namespace game
