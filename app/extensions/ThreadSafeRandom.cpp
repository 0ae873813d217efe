/*
 * Keeps a generator in thread-local storage and makes it when first asked for; the id counter is
 * the one thing threads share, so it is atomic.
 */
#include "app/extensions/ThreadSafeRandom.h"

#include <atomic>
#include <optional>

#include "engine/core/Clock.h"

namespace game {
namespace {

std::atomic<uint32_t> g_nextThreadId{1};

std::optional<engine::RandomStream>& Local() {
  thread_local std::optional<engine::RandomStream> local;
  return local;
}

}  // namespace

uint32_t ThreadSafeRandom::ThisThreadsId() {
  // Relaxed order is enough, as the ids need only differ and the counter guards no other data.
  thread_local const uint32_t id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  return id;
}

engine::RandomStream& ThreadSafeRandom::ThisThreadsRandom() {
  auto& local = Local();
  if (!local) {
    // Unsigned, so the product wraps as the 32-bit rule says instead of overflowing.
    const uint32_t seed = static_cast<uint32_t>(engine::Clock::TickCountMs()) * 31u + ThisThreadsId();
    local.emplace(seed);
  }
  return *local;
}

// Works before the first draw too: the generator then exists, so no clock seed is made.
void ThreadSafeRandom::SeedThisThread(uint32_t seed) { Local().emplace(seed); }

}  // namespace game
