#pragma once
#include <array>
#include <functional>
#include <memory>

namespace engine {

class Engine;

// The engine's subsystems in the order each engine makes them; they are destroyed in reverse.
// Their frame hooks join each stage in this order too, whatever is used first.
enum class SubsystemKind { UI, Input, Tweens, Triggers, kCount };

// What a library above the core runs inside every engine.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
};

// What one engine owns beside its scenes: one instance of every subsystem that is linked in.
class EngineContext {
 public:
  using Factory = std::function<std::unique_ptr<Subsystem>(Engine&)>;
  // A library offers its subsystem once (from a static initialiser of the file that defines it);
  // every engine created after that makes its own instance.
  static bool Offer(SubsystemKind kind, Factory factory);

  // Made in the fixed order (called by the engine's constructor) ...
  void Create(Engine& engine);
  // ... and destroyed in reverse (called by its destructor, after the scenes are gone).
  void Destroy();

  Subsystem* Get(SubsystemKind kind) const { return subsystems_[static_cast<size_t>(kind)].get(); }

 private:
  std::array<std::unique_ptr<Subsystem>, static_cast<size_t>(SubsystemKind::kCount)> subsystems_;
};

}  // namespace engine
