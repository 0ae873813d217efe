/*
 * Picks a random generator by calling thread, so that no two threads are given the same one.
 */
#include "app/ThreadSafeRandom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"

namespace game {

engine::RandomStream& ThreadSafeRandom::ThisThreadsRandom() {
  if (engine::MainThread::IsMainThread()) return engine::Random::Rules();
  // Destroyed when its thread ends, so the returned reference must not be kept beyond that or
  // handed to another thread.
  thread_local std::unique_ptr<engine::RandomStream> local;
  if (!local) {
    auto threadId = static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    uint32_t seed = static_cast<uint32_t>(engine::Clock::TickCountMs()) * 31u + threadId;
    local = std::make_unique<engine::RandomStream>(seed);
  }
  return *local;
}

}  // namespace game
