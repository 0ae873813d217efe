/*
 * Queues scene loads and unloads by name and carries them out later in one batch. The request
 * calls only append to the engine's pending list and hand back an operation;
 * Engine::ProcessSceneLoads then runs the builders, tells the listeners and completes each
 * operation. Scenes, listeners and the active scene live in the Engine, while the builders sit in
 * a map here. The free destroy functions pass their requests on to the Engine.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
  static std::map<std::string, SceneManager::Builder> b;
  return b;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Builders()[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Get().pendingLoads.push_back({name, static_cast<int>(mode), op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  // A negative mode marks an unload in the queue shared with loads, so requests run in the order
  // they were made.
  Engine::Get().pendingLoads.push_back({name, -1, op});
  return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene; }

bool SceneManager::SetActiveScene(const std::string& name) {
  if (Scene* s = GetSceneByName(name)) {
    Engine::Get().activeScene = s;
    return true;
  }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Engine::Get().scenes())
    if (s->name == name) return s.get();
  return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() {
  std::vector<std::string> out;
  for (auto& s : Engine::Get().scenes()) out.push_back(s->name);
  return out;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Get().scenes().size()); }

uint64_t SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  Engine& e = Engine::Get();
  uint64_t id = e.nextListenerId++;
  e.sceneLoadedListeners.emplace_back(
      id, [l = std::move(listener)](Scene& s, int mode) { l(s, static_cast<LoadSceneMode>(mode)); });
  return id;
}

// Blanks the callback instead of erasing the entry; ProcessSceneLoads erases blank entries after
// it has notified. An unknown handle changes nothing.
void SceneManager::RemoveSceneLoadedListener(uint64_t handle) {
  for (auto& l : Engine::Get().sceneLoadedListeners)
    if (l.first == handle) l.second = nullptr;
}

Scene& SceneManager::PersistentScene() { return *Engine::Get().persistentScene; }

void Engine::ProcessSceneLoads() {
  if (pendingLoads.empty()) return;
  // Takes the whole batch first, so a load requested by a builder or listener goes into the
  // emptied queue and waits for the next call.
  auto loads = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& load : loads) {
    if (load.mode < 0) {
      Scene* s = SceneManager::GetSceneByName(load.name);
      if (!s) Debug::LogWarning("Scene '" + load.name + "' is not loaded and cannot be unloaded");
      UnloadScene(s);
      load.op->Complete();
      continue;
    }
    auto it = Builders().find(load.name);
    // An unknown name is refused before the unloading below, so a failed Single load leaves the
    // current scenes in place. Its operation still completes, so a routine waiting on it goes on.
    if (it == Builders().end()) {
      Debug::LogError("Scene '" + load.name + "' couldn't be loaded because it has not been registered");
      load.op->Complete();
      continue;
    }
    auto mode = static_cast<LoadSceneMode>(load.mode);
    if (mode == LoadSceneMode::Single) {
      while (!scenes_.empty()) UnloadScene(scenes_.back().get());
      Time::timeSinceLevelLoad = 0;
    }
    auto scene = std::make_unique<Scene>(load.name);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // An Additive scene becomes active only when there is no active one.
    if (mode == LoadSceneMode::Single || !activeScene) activeScene = raw;
    Scene* prev = buildScene_;
    BeginBuild();
    buildScene_ = raw;
    it->second(*raw);
    buildScene_ = prev;
    EndBuild();
    raw->isLoaded = true;
    // Iterates over a copy, since a listener may add to the list and reallocate it; additions and
    // removals made here count from the next load.
    auto listeners = sceneLoadedListeners;
    for (auto& [id, fn] : listeners)
      if (fn) fn(*raw, load.mode);
    std::erase_if(sceneLoadedListeners, [](auto& p) { return !p.second; });
    load.op->Complete();
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (obj->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects");
    return;
  }
  Scene* from = obj->scene();
  Scene& to = SceneManager::PersistentScene();
  if (from == &to || !from) return;
  auto& roots = from->roots();
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == obj; });
  if (it == roots.end()) return;
  // Ownership leaves the list before the erase; otherwise erasing the entry would delete the
  // object.
  std::unique_ptr<GameObject> moved = std::move(*it);
  roots.erase(it);
  moved->scene_ = &to;
  to.roots().push_back(std::move(moved));
}

void Destroy(Object* obj) {
  if (Engine::Exists()) Engine::Get().RequestDestroy(obj);
}
void Destroy(Object* obj, float seconds) {
  if (Engine::Exists()) Engine::Get().RequestDestroy(obj, seconds);
}
void DestroyImmediate(Object* obj) {
  if (Engine::Exists() && obj) Engine::Get().DestroyNow(obj);
}

}  // namespace engine
