#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tweening/AnimationCurve.h"
#include "engine/tweening/CatmullRomSpline.h"
#include "engine/tweening/Ease.h"

namespace engine {

class GameObject;
class Transform;
class IAlphaTarget;
class IColorTarget;

// What a tween writes.
enum class TweenKind : uint8_t {
  Alpha,
  Move,        // position to a point
  MoveToward,  // world position toward a moving transform
  Spline,
  MoveX,
  MoveY,
  RotateBy,  // local z by degrees from the angle at the start
  RotateTo,  // local z to an angle, the shorter way
  Scale,
  Color,
  Value,
  Call,
  Sequence,
};

// The engine's tween container: one per engine, run at the tween stage of every frame.
// Every tween, delayed call and sequence lives in a slot; its id is the slot and the slot's use
// count, so the id of something that has ended never reaches what later takes the slot.
class TweenSystem {
 public:
  // The container of the running engine, made on first use; null (with an error) without one.
  static TweenSystem* Get();
  // The same without making one: null when none runs.
  static TweenSystem* Current();
  ~TweenSystem();

  struct Cold {
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::shared_ptr<const AnimationCurve> curve;
    std::unique_ptr<CatmullRomSpline> spline;
    ObjectId towardId;  // MoveToward's target transform
    Transform* toward = nullptr;
    // Sequences.
    std::vector<int32_t> steps;
    double running = 0;
    float lastStep = -1;  // duration of the tween step before, -1 when there is none
  };

  struct Entry {
    uint16_t uses = 1;  // the slot's use count, part of the id
    uint8_t state = 0;  // State
    TweenKind kind = TweenKind::Value;
    bool world = false;
    bool realTime = false;
    bool reversed = false;
    bool orient = false;
    int32_t ease = Ease::Linear;
    int32_t count = 0;
    int32_t loopMode = Ease::LoopOnce;
    float overshoot = 1;
    float duration = 0;
    float delay = 0;
    double wait = 0;  // time waited for the delay
    double passTime = 0;
    int64_t createdFrame = 0;
    ObjectId targetId;  // the object the tween is bound to
    ObjectId partId;    // the alpha or colour component, when it is one
    Transform* transform = nullptr;
    void* part = nullptr;  // IAlphaTarget* or IColorTarget*
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    std::unique_ptr<Cold> cold;
  };
  enum State : uint8_t { Free, Waiting, Running, Dead };

  // A new entry bound to go (may be null); returns its id, 0 when the container is full.
  int32_t Create(TweenKind kind, GameObject* go, float duration);
  // The live entry of an id, or null.
  Entry* Find(int32_t id);
  Cold& ColdOf(Entry& e);
  // Stops without callbacks; a sequence takes its steps with it.
  void Cancel(int32_t id);
  bool IsLive(int32_t id) { return Find(id) != nullptr; }
  int liveCount() const { return live_; }

  void SetCurve(Entry& e, const AnimationCurve& curve);
  // Sequence building.
  void SequenceAdd(int32_t seqId, int32_t stepId, bool append);
  void SequenceGap(int32_t seqId, float seconds);
  void SequenceCallback(int32_t seqId, std::function<void()> action);

  // One frame's pass.
  void Update();

 private:
  TweenSystem() = default;
  static int32_t IdOf(uint32_t slot, uint16_t uses) {
    return static_cast<int32_t>((static_cast<uint32_t>(uses) << 16) | (slot + 1));
  }
  void Kill(uint32_t slot);
  void Advance(uint32_t slot, float dt);
  void Begin(Entry& e);
  float Apply(Entry& e, double ratio);
  void Complete(uint32_t slot);
  bool TargetGone(const Entry& e) const;
  void Compact();
  void OnObjectDestroyed(GameObject* go);

  std::vector<Entry> slots_;
  std::vector<uint32_t> active_;  // slots in creation order
  std::deque<uint32_t> free_;     // oldest freed first, so a slot's uses spread out
  int live_ = 0;
  int dead_ = 0;
  int depth_ = 0;  // inside the pass
  void* engine_ = nullptr;
};

}  // namespace engine
