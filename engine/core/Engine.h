#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;
class AsyncOperation;

// Where the layers above the core plug into the frame.
enum class FrameStage {
  Input,      // step 1: platform events
  Tweens,     // step 3: after routines, before LateUpdate
  Layout,     // step 4
  Render,     // step 4, after layout
  EndOfFrame  // step 5: before the destroy flush
};

// The frame loop and the owner of every scene and subsystem. One at a time per process; creating
// and destroying one resets every registered static state (see StaticState).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // One frame of dt seconds of real time.
  void Step(float dt);

  uint64_t AddFrameHook(FrameStage stage, std::function<void()> hook);
  void RemoveFrameHook(uint64_t handle);
  uint64_t AddObjectDestroyedListener(std::function<void(GameObject*)> listener);
  void RemoveObjectDestroyedListener(uint64_t handle);

  // Application events, fanned out to every active and enabled behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  RoutineScheduler& routines() { return *routines_; }
  EngineContext& context() { return context_; }
  Scene& defaultScene();

  // Lifecycle plumbing used by objects and scenes.
  void OnComponentAdded(Component* c);
  void OnHierarchyActiveChanged(GameObject* root, bool nowActive);
  void OnBehaviourEnabledChanged(Behaviour* b, bool nowEnabled);
  void RequestDestroy(Object* obj);
  void RequestDestroy(Object* obj, float seconds);
  void DestroyNow(Object* obj);
  void ForgetPending(Object* obj);
  void ForgetBehaviour(Behaviour* b);
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild();
  void EndBuild();
  Scene* buildScene() const { return buildScene_; }
  void SetBuildScene(Scene* s) { buildScene_ = s; }

  // Scene bookkeeping (SceneManager's state lives here so it dies with the engine).
  struct PendingLoad {
    std::string name;
    int mode;  // LoadSceneMode, or -1 for an unload
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
  Scene* activeScene = nullptr;
  std::vector<PendingLoad> pendingLoads;
  std::unique_ptr<Scene> persistentScene;
  std::vector<std::pair<uint64_t, std::function<void(Scene&, int)>>> sceneLoadedListeners;
  uint64_t nextListenerId = 1;
  void ProcessSceneLoads();
  void UnloadScene(Scene* scene);

  size_t activeBehaviourCount() const;

 private:
  void Register(Behaviour* b);
  void Unregister(Behaviour* b);
  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void AwakeAndEnable(const std::vector<Component*>& comps);
  void RunHooks(FrameStage stage);
  void Flush();
  void Compact();
  void NotifyDestroyed(GameObject* go);
  void InvalidateTree(Object* obj);

  // What a frame calls: only behaviours whose type has the callback, in the order they were
  // enabled. Whether one may be called now (started, destruction not asked for) is kept here,
  // so a pass reads the behaviour only to call it.
  struct CallList {
    std::vector<Behaviour*> members;  // null where one left
    std::vector<Behaviour*> calls;    // the member where it may be called now, else null
  };
  static void Add(CallList& list, int& index, Behaviour* b);
  static void Remove(CallList& list, int& index);
  static void Compact(CallList& list, int Behaviour::*index);
  static void SetCallable(CallList& list, int index, bool callable);
  void NoteCallable(Behaviour* b);
  template <void (Behaviour::*kCall)()>
  static void CallEach(const CallList& list);

  std::unique_ptr<RoutineScheduler> routines_;
  EngineContext context_;
  std::vector<Behaviour*> active_;
  CallList update_, late_, fixed_;
  std::vector<Behaviour*> pendingStart_;
  bool iterating_ = false;
  bool holes_ = false;
  std::vector<Object*> pendingDestroy_;
  struct Timed {
    ObjectId id;
    float at;
  };
  std::vector<Timed> timedDestroy_;
  struct Hook {
    uint64_t id;
    std::function<void()> fn;  // empty once removed; dropped after its stage ran
  };
  // One list per stage; a hook lives on the heap so that hooks added while a stage runs
  // never move the one being called.
  std::vector<std::unique_ptr<Hook>> hooks_[5];
  bool hooksRemoved_ = false;
  std::vector<std::pair<uint64_t, std::function<void(GameObject*)>>> destroyedListeners_;
  uint64_t nextHook_ = 1;
  int buildDepth_ = 0;
  std::vector<Component*> built_;
  Scene* buildScene_ = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> defaultScene_;
  float fixedAccumulator_ = 0;
  int64_t fixedCount_ = 0;

 public:
  int64_t fixedStepCount() const { return fixedCount_; }
};

}  // namespace engine
