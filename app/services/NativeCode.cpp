/*
 * Connects the game to the phone's native functions and routes the plug-in's messages back to game
 * callbacks. The constructor puts a handler on a bridge object; GetAppSetID stores its callback
 * and then sends the request, whose answer passes through Deliver to the handler and from there to
 * the stored callback and the global listener. Handler and callbacks are static state, shared by
 * every NativeCode instance and cleared by Reset.
 */
#include "app/services/NativeCode.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/device/NativeBridge.h"
#include "platform/files/OutsideText.h"

namespace game {
namespace {

// The most recent bridge's handler: a second NativeCode replaces it, and messages then go to the
// new object.
engine::Ref<NativeCode::NativeCodeCallbackHandler> g_handler;
std::function<void(const std::string&)> g_handleAsyncMessage;
std::function<void(const std::string&)> g_handleNativeMessages;

// The plug-in's message reaches the bridge object that is live when it arrives.
void Deliver(const std::string& message) {
  if (auto* handler = g_handler.get()) {
    handler->HandleAsyncMessage(message);
    return;
  }
  engine::Debug::LogWarning("NativeCode - a plug-in message arrived with no bridge object: '" +
                            platform::OutsideText::ForLog(message, 80) + "'");
}

}  // namespace

void NativeCode::NativeCodeCallbackHandler::HandleAsyncMessage(const std::string& message) {
  // Copies: a callback may replace itself while it runs.
  if (auto answer = g_handleAsyncMessage) answer(message);
  if (auto listener = g_handleNativeMessages) listener(message);
}

void NativeCode::NativeCodeCallbackHandler::HandleException(const std::string& exception) {
  engine::Debug::LogError("NativeCode - the plug-in reported: " +
                          platform::OutsideText::ForLog(exception, 200));
}

NativeCode::NativeCode() {
  engine::GameObject* bridge = engine::CreateObject(GAMEOBJECTNAME);
  g_handler = bridge->AddComponent<NativeCodeCallbackHandler>();
  engine::DontDestroyOnLoad(bridge);
  if (engine::Application::platform == engine::RuntimePlatform::IPhone) return;
  if (engine::Application::platform != engine::RuntimePlatform::Android) {
    engine::Debug::Log("PlatformNotSupported - NativeCode: this machine's stand-in answers for the plug-in");
  }
}

void NativeCode::SetupGlobalListener(std::function<void(const std::string&)> handleNativeMessage) {
  g_handleNativeMessages = std::move(handleNativeMessage);
}

void NativeCode::GetAppSetID(std::function<void(const std::string&)> handleAsyncMessage) {
  // Stored before the request goes out, so an answer that comes at once still finds its callback.
  g_handleAsyncMessage = std::move(handleAsyncMessage);
  platform::NativeBridge::RequestAppSetId(&Deliver);
}

void NativeCode::StartHapticFeedback(HapticFeedbackTypes /*type*/) { platform::NativeBridge::HapticPulse(); }

// Turns the platform's underscore form into hyphens, so "en_US" becomes "en-US"; an empty locale
// comes back as an empty string.
std::string NativeCode::GetSystemLanguage() {
  std::string locale = platform::NativeBridge::Locale();
  if (locale.empty()) {
    engine::Debug::Log("locale null");
    return {};
  }
  for (char& c : locale)
    if (c == '_') c = '-';
  engine::Debug::Log("Android lang: " + locale);
  return locale;
}

void NativeCode::LogAndroid(const std::string& type, const std::string& message) {
  platform::NativeBridge::PlatformLog("Vorna3_Native", type + "/" + message);
}

void NativeCode::Toast(const std::string& message) { platform::NativeBridge::ShowToast(message); }

NativeCode::NativeCodeCallbackHandler* NativeCode::Handler() { return g_handler.get(); }

// Drops the reference only; the bridge object itself is not destroyed here.
void NativeCode::Reset() {
  g_handler = nullptr;
  g_handleAsyncMessage = nullptr;
  g_handleNativeMessages = nullptr;
}

namespace {
// The constant is there for its initialiser, which registers Reset with StaticState.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("NativeCode", [] { NativeCode::Reset(); });
}  // namespace

}  // namespace game
