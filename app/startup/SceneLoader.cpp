/*
 * Starts scene loads by name with a log line, and turns a dotted version into one padded string.
 */
#include "app/startup/SceneLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadScene(const std::string& sceneName, bool additive) {
  engine::Debug::Log("AppManager - LoadScene - " + sceneName + (additive ? " (additive)" : ""));
  return engine::SceneManager::LoadSceneAsync(
      sceneName, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
}

std::string AppVersionForBeta(const std::string& version) {
  std::string out;
  std::size_t from = 0;
  // For "1.10.100" the dots at 1 and 4 cut out "1", "10" and "100", which become "001", "010" and
  // "100". An empty part adds nothing, so "1..2" gives "001002".
  while (true) {
    const std::size_t dot = version.find('.', from);
    std::string part = version.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (part.size() == 1) {
      part = "00" + part;
    } else if (part.size() == 2) {
      part = "0" + part;
    }
    out += part;
    if (dot == std::string::npos) break;
    // After a trailing dot this equals the length of the version, which find and substr accept;
    // the last part is then empty.
    from = dot + 1;
  }
  return out;
}

std::string GetAppVersionForBeta() { return AppVersionForBeta(engine::Application::version); }

}  // namespace game
