#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's bridge to the phone: the native plug-in that reports the app-set id, and the
// platform's haptics, locale, log and toasts. The plug-in answers as messages to the object
// "PluginBridge", on the main thread. Off a phone this machine's stand-in answers in its place.
class NativeCode {
 public:
  static constexpr const char* GAMEOBJECTNAME = "PluginBridge";
  enum class HapticFeedbackTypes { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

  // The component on the bridge object that receives the plug-in's messages.
  class NativeCodeCallbackHandler : public engine::Behaviour {
   public:
    // The answer callback first, then the global listener.
    void HandleAsyncMessage(const std::string& message);
    // The plug-in's error text goes to the log at error level; it never leaves the dispatch.
    void HandleException(const std::string& exception);
  };

  // A declared error type that nothing raises.
  struct PlatformNotSupportedException {};

  // Makes a new bridge object "PluginBridge" that survives scene loads.
  NativeCode();

  // The global listener of every plug-in message.
  static void SetupGlobalListener(std::function<void(const std::string&)> handleNativeMessage);
  // Asks for the app-set id; the answer "key=id" comes later to handleAsyncMessage, which stays
  // installed (every later plug-in message reaches it too) until a later call replaces it.
  void GetAppSetID(std::function<void(const std::string&)> handleAsyncMessage);
  // Every type plays the same short pulse.
  static void StartHapticFeedback(HapticFeedbackTypes type);
  // "en-US"; empty when the locale is not known.
  static std::string GetSystemLanguage();
  // One line of the platform log at the given level ("d" for debug), tagged "Vorna3_Native".
  static void LogAndroid(const std::string& type, const std::string& message);
  static void Toast(const std::string& message);

  // The live bridge object's handler; null before the first bridge or once it is gone.
  static NativeCodeCallbackHandler* Handler();
  static void Reset();
};

}  // namespace game
