#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes are built in code by builders registered by name; loads finish at the end of a frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(const std::string& name);
  static Scene* GetSceneByName(const std::string& name);
  static std::vector<std::string> LoadedSceneNames();
  static int sceneCount();
  static uint64_t AddSceneLoadedListener(LoadedListener listener);
  static void RemoveSceneLoadedListener(uint64_t handle);
  // The scene of objects kept through loads.
  static Scene& PersistentScene();
};

}  // namespace engine
