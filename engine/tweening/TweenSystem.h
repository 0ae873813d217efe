#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TargetHandle.h"
#include "engine/tweening/AnimationCurve.h"
#include "engine/tweening/CatmullRomSpline.h"
#include "engine/tweening/Ease.h"

namespace engine {

class GameObject;
class Transform;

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
class TweenSystem final : public Subsystem {
 public:
  explicit TweenSystem(Engine& engine);
  // The container of the running engine; null (with an error) without one.
  static TweenSystem* Get();
  // The same, quietly: null when no engine runs.
  static TweenSystem* Current();

  struct Cold {
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::shared_ptr<const AnimationCurve> curve;
    std::unique_ptr<CatmullRomSpline> spline;
    ObjectId towardId;  // MoveToward's target transform
    // Alpha and colour tweens: the target, through a handle that reads null once it has gone.
    TargetHandle<IAlphaTarget> alpha;
    TargetHandle<IColorTarget> color;
    float fromA = 0, toA = 0;  // a colour's alpha
    // Sequences.
    std::vector<int32_t> steps;
    double running = 0;
    float lastStep = -1;  // duration of the tween step before, -1 when there is none
  };

  // What a running move reads every frame fits the first 64 bytes.
  struct Entry {
    uint16_t uses = 1;  // the slot's use count, part of the id
    uint8_t state = 0;  // State
    TweenKind kind = TweenKind::Value;
    bool world = false;
    bool realTime = false;
    bool reversed = false;
    bool orient = false;
    uint8_t ease = Ease::Linear;  // 1 to 34, or Curve; other numbers are stored as linear
    uint8_t mode = kOnce;         // Mode
    bool hasUpdate = false;
    uint8_t spare = 0;
    float duration = 0;
    float time = 0;  // first the time waited for the delay, then the time into the pass
    float overshoot = 1;
    std::unique_ptr<Cold> cold;
    // The bound transform as last resolved, good while the object epoch is still targetEpoch.
    Transform* target = nullptr;
    float from[3] = {0, 0, 0};
    float to[3] = {0, 0, 0};
    uint64_t targetEpoch = UINT64_MAX;
    // The bound object's transform: a transform dies with its object, so the id resolves
    // straight to it while the object lives, and to null on every path that ends it.
    ObjectId targetId;
    int32_t count = 0;
    int32_t createdFrame = 0;
    float delay = 0;
  };
  // Only these loop modes differ: every other stored number restarts each pass.
  enum Mode : uint8_t { kOnce, kPingPong, kRestart };
  static Mode ModeOf(int32_t loopMode) {
    return loopMode == Ease::LoopOnce ? kOnce : loopMode == Ease::LoopPingPong ? kPingPong : kRestart;
  }
  static uint8_t EaseOf(int32_t ease) {
    return static_cast<uint8_t>((ease >= 1 && ease <= Ease::Punch) || ease == Ease::Curve ? ease
                                                                                          : Ease::Linear);
  }
  enum State : uint8_t { Free, Waiting, Running, Dead };

  // A new entry bound to go (may be null); returns its id, 0 when the container is full.
  int32_t Create(TweenKind kind, GameObject* go, float duration);
  // The live entry of an id, or null.
  Entry* Find(int32_t id);
  Cold& ColdOf(Entry& e);
  // Stops without callbacks; a sequence takes its steps with it.
  void Cancel(int32_t id);
  // Cancels everything bound to the object.
  void CancelBoundTo(GameObject* go);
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
  static int32_t IdOf(uint32_t slot, uint16_t uses) {
    return static_cast<int32_t>((static_cast<uint32_t>(uses) << 16) | (slot + 1));
  }
  void Kill(uint32_t slot);
  void Advance(uint32_t slot, float dt);
  void Begin(Entry& e, Transform* tf);
  float Apply(Entry& e, Transform* tf, float ratio);
  // The same for a ratio already within 0 to 1.
  float ApplyInPass(Entry& e, Transform* tf, float ratio);
  void Complete(uint32_t slot);
  // Ends the passes the entry's time has run past; true when the tween is over.
  static bool EndPasses(Entry& e);
  // The bound transform, or null when the object (or its alpha or colour part) has gone.
  Transform* Target(const Entry& e, bool& gone) const;
  void Compact();
  void OnObjectDestroyed(GameObject* go);

  std::vector<Entry> slots_;
  std::vector<uint32_t> active_;  // slots in creation order
  std::deque<uint32_t> free_;     // oldest freed first, so a slot's uses spread out
  int live_ = 0;
  int dead_ = 0;
  int depth_ = 0;  // inside the pass
};

}  // namespace engine
