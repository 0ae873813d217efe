/*
 * Passes actions from other threads to the main one through a locked queue, which Drain swaps out
 * and runs in order.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex gMutex;
std::deque<std::function<void()>> gQueue;
// Set during static initialisation, so the thread that runs it counts as main until
// SetMainThreadToCurrent is called.
std::thread::id gMainId = std::this_thread::get_id();
// Set while the queue may hold work: an empty drain (most frames) then takes no lock.
std::atomic<bool> gPending{false};
}  // namespace

void MainThread::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(action));
  gPending.store(true, std::memory_order_release);
}

void MainThread::Drain() {
  if (!gPending.load(std::memory_order_acquire)) return;
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    // The batch runs without the lock, so an action can call Enqueue without deadlocking.
    batch.swap(gQueue);
    // Cleared under the lock that Enqueue holds; otherwise an action pushed in between could lose
    // its flag and sit unnoticed.
    gPending.store(false, std::memory_order_relaxed);
  }
  for (auto& a : batch) {
    try {
      a();
    } catch (const std::exception& e) {
      Debug::LogException(std::string("Main-thread action threw: ") + e.what());
    }
  }
}

size_t MainThread::Pending() {
  std::lock_guard lock(gMutex);
  // Actions in a batch that Drain has already taken are not counted.
  return gQueue.size();
}

void MainThread::Clear() {
  std::lock_guard lock(gMutex);
  gQueue.clear();
  gPending.store(false, std::memory_order_relaxed);
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == gMainId; }
void MainThread::SetMainThreadToCurrent() { gMainId = std::this_thread::get_id(); }

}  // namespace engine
