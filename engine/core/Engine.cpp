/*
 * Runs the frame loop and takes objects from waking through enabling and starting to their
 * destruction. AwakeAndEnable and Register put behaviours into the call lists, and Step walks
 * those lists between its hook stages. RequestDestroy only marks an object and queues it; Flush,
 * late in the frame, frees it through DestroyNow. Callbacks may add or remove behaviours midway,
 * so the lists are walked by index, leavers become null entries, and Compact closes the gaps at
 * the end of Step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
[[maybe_unused]] const bool kReset = StaticState::Register("Application and Time", [] {
  Application::Reset();
  Time::Reset();
});

// Every object in the subtree that was active, given that root itself was active.
void CollectActive(GameObject* go, std::vector<GameObject*>& out, bool isRoot) {
  // The root's own flag is not read, so a root that was just switched off still yields its
  // subtree. An inactive child cuts off everything below it.
  if (!isRoot && !go->activeSelf()) return;
  out.push_back(go);
  for (auto& c : go->children()) CollectActive(c.get(), out, false);
}
}  // namespace

Engine::Engine() {
  if (gEngine) Debug::LogError("A second Engine was created; the first one is replaced");
  gEngine = this;
  // Statics are reset before anything is built, so that nothing set up below is wiped again.
  // gEngine is already set, so code run by these steps can reach this engine through Get.
  StaticState::ResetAll();
  Time::Reset();
  MainThread::SetMainThreadToCurrent();
  MainThread::Clear();
  routines_ = std::make_unique<RoutineScheduler>();
  persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  persistentScene->isLoaded = true;
  defaultScene();
  context_.Create(*this);
}

// Scenes go first, while routines, listeners and subsystems still exist, because destroying
// objects runs OnDisable and OnDestroy, stops routines and notifies listeners. gEngine is cleared
// only after the subsystems are gone.
Engine::~Engine() {
  pendingLoads.clear();
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  if (persistentScene) {
    auto roots = persistentScene->GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  }
  persistentScene.reset();
  routines_->StopEverything();
  for (auto& l : hooks_) l.clear();
  destroyedListeners_.clear();
  context_.Destroy();
  MainThread::Clear();
  gEngine = nullptr;
  StaticState::ResetAll();
}

Engine& Engine::Get() { return *gEngine; }
bool Engine::Exists() { return gEngine != nullptr; }

Scene& Engine::defaultScene() {
  if (activeScene) return *activeScene;
  auto s = std::make_unique<Scene>("Untitled");
  s->isLoaded = true;
  activeScene = s.get();
  scenes_.push_back(std::move(s));
  return *activeScene;
}

uint64_t Engine::AddFrameHook(FrameStage stage, std::function<void()> hook) {
  uint64_t id = nextHook_++;
  hooks_[static_cast<size_t>(stage)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
  return id;
}
// Id 0 marks a removed hook; nextHook_ starts at 1, so no live hook carries it. RunHooks skips
// such entries and erases them once its stage is over.
void Engine::RemoveFrameHook(uint64_t handle) {
  for (auto& stage : hooks_)
    for (auto& h : stage)
      if (h->id == handle && h->fn) {
        // Not destroyed here: the hook may be the one running.
        h->id = 0;
        hooksRemoved_ = true;
      }
}
uint64_t Engine::AddObjectDestroyedListener(std::function<void(GameObject*)> listener) {
  uint64_t id = nextHook_++;
  destroyedListeners_.emplace_back(id, std::move(listener));
  return id;
}
void Engine::RemoveObjectDestroyedListener(uint64_t handle) {
  for (auto& l : destroyedListeners_)
    if (l.first == handle) l.second = nullptr;
}

void Engine::RunHooks(FrameStage stage) {
  auto& list = hooks_[static_cast<size_t>(stage)];
  const size_t n = list.size();  // hooks added meanwhile run from the next frame
  for (size_t i = 0; i < n; ++i) {
    Hook& h = *list[i];
    if (h.id != 0) h.fn();
  }
  if (!hooksRemoved_) return;
  hooksRemoved_ = false;
  for (auto& l : hooks_) std::erase_if(l, [](const std::unique_ptr<Hook>& h) { return h->id == 0; });
}

// A behaviour that started earlier and is enabled again is callable at once. A new one gets a null
// call slot until Step starts it and NoteCallable fills the slot in.
void Engine::Add(CallList& list, int& index, Behaviour* b) {
  index = static_cast<int>(list.members.size());
  list.members.push_back(b);
  list.calls.push_back(b->started_ && b->IsAlive() ? b : nullptr);
}
// The slot becomes null instead of being erased, so the indexes held by other behaviours and by a
// running CallEach still match. Index -1 means not listed, which makes a second Remove do nothing.
void Engine::Remove(CallList& list, int& index) {
  if (index < 0) return;
  list.members[static_cast<size_t>(index)] = nullptr;
  list.calls[static_cast<size_t>(index)] = nullptr;
  index = -1;
}
void Engine::SetCallable(CallList& list, int index, bool callable) {
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  list.calls[i] = callable ? list.members[i] : nullptr;
}
void Engine::NoteCallable(Behaviour* b) {
  const bool callable = b->started_ && b->IsAlive();
  SetCallable(update_, b->updateIndex_, callable);
  SetCallable(late_, b->lateIndex_, callable);
  SetCallable(fixed_, b->fixedIndex_, callable);
}
// Slides the remaining entries down and rewrites their stored indexes: members A, null, B, null, C
// become A, B, C with indexes 0, 1, 2. Their order is kept because it is the call order.
void Engine::Compact(CallList& list, int Behaviour::*index) {
  size_t kept = 0;
  for (size_t i = 0; i < list.members.size(); ++i) {
    Behaviour* b = list.members[i];
    if (!b) continue;
    list.members[kept] = b;
    list.calls[kept] = list.calls[i];
    b->*index = static_cast<int>(kept);
    ++kept;
  }
  list.members.resize(kept);
  list.calls.resize(kept);
}

template <void (Behaviour::*kCall)()>
void Engine::CallEach(const CallList& list) {
  // By index: a callback may enable behaviours, which grows the list (they run next frame).
  const std::vector<Behaviour*>& calls = list.calls;
  const size_t n = calls.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = calls[i]) (b->*kCall)();
}

// An activeIndex_ below 0 means not registered, so a repeated call adds nothing. Start is queued
// once: pendingStart_ covers the wait and started_ the time after it, so enabling again later does
// not run Start again.
void Engine::Register(Behaviour* b) {
  if (b->activeIndex_ < 0) {
    b->activeIndex_ = static_cast<int>(active_.size());
    active_.push_back(b);
    if (b->hasUpdate_) Add(update_, b->updateIndex_, b);
    if (b->hasLateUpdate_) Add(late_, b->lateIndex_, b);
    if (b->hasFixedUpdate_) Add(fixed_, b->fixedIndex_, b);
  }
  if (!b->started_ && !b->pendingStart_) {
    b->pendingStart_ = true;
    pendingStart_.push_back(b);
  }
}

void Engine::Unregister(Behaviour* b) {
  if (b->activeIndex_ >= 0) {
    active_[static_cast<size_t>(b->activeIndex_)] = nullptr;
    b->activeIndex_ = -1;
    Remove(update_, b->updateIndex_);
    Remove(late_, b->lateIndex_);
    Remove(fixed_, b->fixedIndex_);
    holes_ = true;
  }
}

void Engine::Compact() {
  if (!holes_ || iterating_) return;
  std::erase(active_, nullptr);
  for (size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = static_cast<int>(i);
  Compact(update_, &Behaviour::updateIndex_);
  Compact(late_, &Behaviour::lateIndex_);
  Compact(fixed_, &Behaviour::fixedIndex_);
  holes_ = false;
}

size_t Engine::activeBehaviourCount() const {
  return static_cast<size_t>(
      std::count_if(active_.begin(), active_.end(), [](auto* b) { return b != nullptr; }));
}

void Engine::OnComponentAdded(Component* c) {
  if (building()) {
    built_.push_back(c);
    return;
  }
  if (!c->gameObject()->activeInHierarchy()) return;
  AwakeAndEnable({c});
}

namespace {
// Callbacks may destroy at once what a walk has still to visit (itself, a sibling, a child):
// walks go by id, so what is gone reads as null instead of freed memory.
template <class T>
std::vector<ObjectId> IdsOf(const std::vector<T*>& objects) {
  std::vector<ObjectId> ids;
  ids.reserve(objects.size());
  for (T* o : objects)
    if (o) ids.push_back(o->id());
  return ids;
}
template <class T>
T* Live(ObjectId id) {
  return static_cast<T*>(Object::Resolve(id));
}
template <class T>
T* NotFreed(ObjectId id) {
  return static_cast<T*>(Object::Existing(id));
}
std::vector<Component*> ComponentsOf(const GameObject& g) {
  std::vector<Component*> comps;
  comps.reserve(g.components().size());
  for (auto& c : g.components()) comps.push_back(c.get());
  return comps;
}
}  // namespace

// This list's Awake calls come before its OnEnable calls, so an OnEnable can use neighbours that
// are already awake. Both passes look each id up and check it again, because an earlier callback
// may have destroyed or deactivated what comes next.
void Engine::AwakeAndEnable(const std::vector<Component*>& comps) {
  const std::vector<ObjectId> ids = IdsOf(comps);
  for (ObjectId id : ids) {
    Component* c = Live<Component>(id);
    if (!c || c->awoken_ || !c->gameObject()->activeInHierarchy()) continue;
    c->awoken_ = true;
    c->Awake();
  }
  for (ObjectId id : ids) {
    Component* c = Live<Component>(id);
    if (!c || !c->awoken_) continue;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->enabled_ || b->enableCalled_ || !b->gameObject()->activeInHierarchy()) continue;
    // Set before the callback, so an OnEnable that disables its own behaviour gets a matching
    // OnDisable and is not entered twice.
    b->enableCalled_ = true;
    Register(b);
    b->OnEnable();
  }
}

void Engine::Activate(GameObject* go) {
  std::vector<GameObject*> objs;
  CollectActive(go, objs, true);
  for (ObjectId id : IdsOf(objs))
    if (GameObject* g = Live<GameObject>(id)) AwakeAndEnable(ComponentsOf(*g));
}

void Engine::Deactivate(GameObject* go) {
  std::vector<GameObject*> objs;
  CollectActive(go, objs, true);
  for (ObjectId gid : IdsOf(objs)) {
    // Objects whose destruction was asked for are still disabled on their way out.
    GameObject* g = NotFreed<GameObject>(gid);
    if (!g) continue;
    for (ObjectId id : IdsOf(ComponentsOf(*g))) {
      auto* b = dynamic_cast<Behaviour*>(NotFreed<Component>(id));
      if (!b) continue;
      routines_->StopAll(b);
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        Unregister(b);
        b->OnDisable();
      }
    }
  }
}

void Engine::OnHierarchyActiveChanged(GameObject* root, bool nowActive) {
  if (building()) return;
  if (nowActive)
    Activate(root);
  else
    Deactivate(root);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b, bool nowEnabled) {
  if (building() || !b->awoken_) return;
  if (nowEnabled && !b->enableCalled_ && b->gameObject()->activeInHierarchy()) {
    b->enableCalled_ = true;
    Register(b);
    b->OnEnable();
  } else if (!nowEnabled && b->enableCalled_) {
    b->enableCalled_ = false;
    Unregister(b);
    b->OnDisable();
  }
}

void Engine::BeginBuild() { ++buildDepth_; }
void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // The list is moved out because the callbacks may begin a build of their own, which fills built_
  // again.
  auto comps = std::move(built_);
  built_.clear();
  AwakeAndEnable(comps);
}

// Marks the object, and for a GameObject its whole subtree, as no longer alive without freeing
// anything. NoteCallable comes after Invalidate because it reads IsAlive; it empties the call
// slots, so a doomed behaviour gets no further Update in the same frame.
void Engine::InvalidateTree(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    for (GameObject* g : go->Descendants(true)) {
      for (auto& c : g->components()) {
        // A routine dies with its object as soon as destruction is asked for.
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b) routines_->StopAll(b);
        c->Invalidate();
        if (b) NoteCallable(b);
      }
      g->ComponentsChanged();
      g->Invalidate();
    }
  } else if (obj) {
    auto* b = dynamic_cast<Behaviour*>(obj);
    if (b) routines_->StopAll(b);
    obj->Invalidate();
    if (b) NoteCallable(b);
    if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject()) c->gameObject()->ComponentsChanged();
  }
}

void Engine::RequestDestroy(Object* obj) {
  // An object already asked for is no longer alive, so a second request stops here and does not
  // queue it twice.
  if (!obj || !obj->IsAlive()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject");
    return;
  }
  InvalidateTree(obj);
  pendingDestroy_.push_back(obj);
}

void Engine::RequestDestroy(Object* obj, float seconds) {
  if (!obj || !obj->IsAlive()) return;
  if (seconds <= 0) {
    RequestDestroy(obj);
    return;
  }
  // The id is kept instead of a pointer, because the object may be gone before its time. The
  // deadline is in scaled time: asked at 10 with 2.5 seconds to wait, it falls due once Time::time
  // reaches 12.5, and a timeScale of 0 holds it off.
  timedDestroy_.push_back({obj->id(), Time::time + seconds});
}

void Engine::NotifyDestroyed(GameObject* go) {
  size_t n = destroyedListeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (destroyedListeners_[i].second) destroyedListeners_[i].second(go);
}

// The order matters: OnDisable and OnDestroy run across the subtree, then the listeners, then the
// tree is invalidated, and only then is it freed, so the callbacks still find the objects in
// memory.
void Engine::DestroyNow(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->activeInHierarchy()) Deactivate(go);
    auto all = go->Descendants(true);
    for (GameObject* g : all) {
      for (auto& c : g->components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_->StopAll(b);
        if (c->awoken_ && !c->destroyed_) {
          c->destroyed_ = true;
          c->OnDestroy();
        }
      }
    }
    for (GameObject* g : all) NotifyDestroyed(g);
    InvalidateTree(go);
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go->parent())
      list = const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->parent()->children());
    else if (go->scene_)
      list = &go->scene_->roots();
    if (list) {
      auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == go; });
      if (it != list->end()) {
        // Ownership leaves the list before the object dies, so its destructor runs when the list
        // no longer contains it and is not halfway through an erase.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list->erase(it);
        doomed.reset();
      }
    }
    return;
  }
  auto* c = dynamic_cast<Component*>(obj);
  if (!c || dynamic_cast<Transform*>(c)) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    routines_->StopAll(b);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      Unregister(b);
      b->OnDisable();
    }
  }
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->Invalidate();
  GameObject* owner = c->gameObject();
  owner->ComponentsChanged();
  auto& comps = owner->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    comps.erase(it);
    doomed.reset();
  }
}

void Engine::ForgetPending(Object* obj) {
  std::erase(pendingDestroy_, obj);
  for (auto& c : built_)
    if (static_cast<Object*>(c) == obj) c = nullptr;
}

// Entries are nulled, not erased, because Step may be walking pendingStart_ by index when a
// behaviour goes; IdsOf passes over the nulls in built_.
void Engine::ForgetBehaviour(Behaviour* b) {
  Unregister(b);
  for (auto& p : pendingStart_)
    if (p == b) p = nullptr;
  for (auto& c : built_)
    if (c == b) c = nullptr;
}

void Engine::Flush() {
  // Delayed destroys whose time has come.
  if (!timedDestroy_.empty()) {
    // The list is moved out and rebuilt from what is not yet due. Due objects join pendingDestroy_
    // and go in the loop below, in this same Flush; one that is already gone resolves to null,
    // which RequestDestroy ignores.
    auto timed = std::move(timedDestroy_);
    timedDestroy_.clear();
    for (auto& t : timed) {
      if (Time::time + 1e-6f >= t.at)
        RequestDestroy(Object::Resolve(t.id));
      else
        timedDestroy_.push_back(t);
    }
  }
  int guard = 0;
  // Each entry leaves the queue before DestroyNow, whose callbacks may queue more. Those are
  // handled in this same loop, and the guard ends a chain that keeps producing new ones.
  while (!pendingDestroy_.empty() && guard++ < 1'000'000) {
    Object* o = pendingDestroy_.front();
    pendingDestroy_.erase(pendingDestroy_.begin());
    DestroyNow(o);
  }
}

void Engine::UnloadScene(Scene* scene) {
  if (!scene) return;
  // Objects made by OnDestroy callbacks while the scene goes land in it too: destroy them as well.
  for (int round = 0; round < 100 && !scene->roots().empty(); ++round) {
    auto roots = scene->GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  }
  scene->isLoaded = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
  if (it != scenes_.end()) {
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    if (activeScene == scene) activeScene = scenes_.empty() ? nullptr : scenes_.front().get();
  }
}

void Engine::SendApplicationPause(bool paused) {
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = active_[i]) b->OnApplicationPause(paused);
}
void Engine::SendApplicationFocus(bool focused) {
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = active_[i]) b->OnApplicationFocus(focused);
}
void Engine::SendApplicationQuit() {
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = active_[i]) b->OnApplicationQuit();
}

void Engine::Step(float dt) {
  if (dt < 0) dt = 0;
  Time::frameCount += 1;
  RoutineScheduler::BeginFrame();
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  // The running sum is kept as a double because a float gets too coarse: at 262,144 seconds
  // neighbouring floats are 0.03125 apart, so adding 0.01 would change nothing.
  Time::timeAsDouble += static_cast<double>(Time::deltaTime);
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::timeSinceLevelLoad += Time::deltaTime;

  // 1. platform events
  RunHooks(FrameStage::Input);
  MainThread::Drain();

  // 2. fixed steps
  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    // Fifty steps may run in a frame. When a 51st is due, it is not run and the remaining time is
    // dropped.
    if (++steps > 50) {  // a long stall: drop the backlog rather than spiral
      fixedAccumulator_ = 0;
      break;
    }
    ++fixedCount_;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    iterating_ = true;
    CallEach<&Behaviour::FixedUpdate>(fixed_);
    iterating_ = false;
    routines_->RunFixedPass();
    MainThread::Drain();
    Time::inFixedTimeStep = false;
  }

  // 3. starts, updates, routines, tweens, late updates
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b) continue;
    // Cleared even if the behaviour was disabled while waiting, so that Register can queue it
    // again when it is next enabled.
    b->pendingStart_ = false;
    if (b->activeIndex_ >= 0 && !b->started_) {
      b->started_ = true;
      NoteCallable(b);
      b->Start();
    }
  }
  pendingStart_.clear();
  iterating_ = true;
  CallEach<&Behaviour::Update>(update_);
  iterating_ = false;
  routines_->RunUpdatePass();
  RunHooks(FrameStage::Tweens);
  iterating_ = true;
  CallEach<&Behaviour::LateUpdate>(late_);
  iterating_ = false;

  // 4. layout and rendering
  RunHooks(FrameStage::Layout);
  RunHooks(FrameStage::Render);

  // 5. end of frame
  routines_->RunEndOfFramePass();
  RunHooks(FrameStage::EndOfFrame);
  // The first Flush frees what this frame gave up before scenes change, the second what the scene
  // work asked to destroy. Compact comes last because both can leave holes in the lists.
  Flush();
  ProcessSceneLoads();
  Flush();
  Compact();
}

}  // namespace engine
