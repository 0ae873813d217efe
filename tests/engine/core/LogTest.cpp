/*
 * Checks that log entries reach main-thread listeners on that thread, whichever thread wrote them.
 * Entries written on the main thread arrive at once, while those from a worker wait in a queue
 * until the app's next step delivers them.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

struct Seen {
  std::vector<LogEntry> entries;
  std::vector<bool> onMain;
};

TEST(LogNotification, EveryKindReachesTheMainThreadListenerWithItsTrace) {
  vtest::TestApp app;
  Seen seen;
  uint64_t handle = Debug::AddMainThreadListener([&](const LogEntry& e) {
    // Copies the entry, so it can be examined after the callback has returned.
    seen.entries.push_back(e);
    seen.onMain.push_back(MainThread::IsMainThread());
  });
  Debug::Log("plain");
  Debug::LogWarning("careful");
  Debug::Write(LogType::Error, "broken", "at Frame()");
  ASSERT_EQ(seen.entries.size(), 3u);
  EXPECT_EQ(seen.entries[0].type, LogType::Log);
  EXPECT_EQ(seen.entries[1].type, LogType::Warning);
  EXPECT_EQ(seen.entries[2].type, LogType::Error);
  EXPECT_EQ(seen.entries[2].message, "broken");
  EXPECT_EQ(seen.entries[2].stackTrace, "at Frame()");

  // From a worker, the entry waits for the main thread's next drain.
  std::thread worker([] { Debug::LogError("from a worker"); });
  // Joining first makes sure the entry has been written, so the unchanged count proves it is
  // waiting and not merely late.
  worker.join();
  ASSERT_EQ(seen.entries.size(), 3u);
  app.Step();
  ASSERT_EQ(seen.entries.size(), 4u);
  EXPECT_EQ(seen.entries[3].message, "from a worker");
  for (bool main : seen.onMain) EXPECT_TRUE(main);

  Debug::RemoveMainThreadListener(handle);
  Debug::LogError("after");
  EXPECT_EQ(seen.entries.size(), 4u);
}

TEST(LogNotification, AListenerRemovedBeforeAQueuedEntryArrivesNeverGetsIt) {
  vtest::TestApp app;
  int calls = 0;
  uint64_t handle = Debug::AddMainThreadListener([&](const LogEntry&) { ++calls; });
  std::thread worker([] { Debug::LogError("late"); });
  worker.join();
  // The entry was queued while the listener was still registered, so whether it may be called has
  // to be settled at delivery.
  Debug::RemoveMainThreadListener(handle);
  app.Step();
  EXPECT_EQ(calls, 0);
}

}  // namespace
