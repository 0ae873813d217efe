/*
 * Keeps the process-wide table of subsystem factories and fills or empties each engine's slots
 * from it.
 */
#include "engine/core/EngineContext.h"

namespace engine {
namespace {
constexpr size_t kKinds = static_cast<size_t>(SubsystemKind::kCount);
// A function-local static, so the table exists by the time a static initialiser in another source
// file calls Offer.
std::array<EngineContext::Factory, kKinds>& Factories() {
  static std::array<EngineContext::Factory, kKinds> factories;
  return factories;
}
}  // namespace

bool EngineContext::Offer(SubsystemKind kind, Factory factory) {
  Factories()[static_cast<size_t>(kind)] = std::move(factory);
  return true;
}

void EngineContext::Create(Engine& engine) {
  for (size_t i = 0; i < kKinds; ++i)
    if (Factories()[i] && !subsystems_[i]) subsystems_[i] = Factories()[i](engine);
}

void EngineContext::Destroy() {
  for (size_t i = kKinds; i-- > 0;) subsystems_[i].reset();
}

}  // namespace engine
