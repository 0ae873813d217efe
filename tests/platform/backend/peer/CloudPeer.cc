// A second copy of the game's backend client, run by the database tests as a child process.
//   cloud_peer echo   <data dir> <cloud dir> <email> <seconds>
//     signs in, writes {"ready":true}, then answers every {"ping":n} with {"ping":n,"pong":n}
//   cloud_peer hammer <data dir> <cloud dir> <email> <count>
//     signs in, prints "ready", then writes numbered values one after another
//   cloud_peer fill   <data dir> <cloud dir> <email> <count>
//     signs in, then writes peer/1 .. peer/count of its node, one key each
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/Database.h"

namespace {
using Clock = std::chrono::steady_clock;

template <class T>
bool Wait(engine::Task<T> task, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!task.IsCompleted() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  engine::MainThread::Drain();
  return task.IsCompletedSuccessfully();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  std::string mode = argv[1];
  engine::MainThread::SetMainThreadToCurrent();
  platform::BackendApp::SetDataDirectory(argv[2]);
  platform::BackendApp::SetCloudDirectory(argv[3]);
  auto& auth = platform::Auth::DefaultInstance();
  auto signIn = auth.SignInWithEmailAndPasswordAsync(argv[4], "peer-password");
  if (!Wait(signIn, 20)) return 3;
  auto node = platform::Database::DefaultInstance().RootReference().Child("users").Child(signIn.Result().UserId);

  if (mode == "hammer") {
    std::printf("ready\n");
    std::fflush(stdout);
    long count = std::atol(argv[5]);
    for (long i = 1; i <= count; ++i) {
      std::string pad(20000 + static_cast<size_t>(i % 7) * 1000, static_cast<char>('a' + i % 26));
      std::string value = "{\"seq\":" + std::to_string(i) + ",\"pad\":\"" + pad + "\"}";
      if (!Wait(node.SetRawJsonValueAsync(value), 10)) return 4;
    }
    return 0;
  }

  if (mode == "fill") {
    long count = std::atol(argv[5]);
    for (long i = 1; i <= count; ++i) {
      if (!Wait(node.Child("peer/" + std::to_string(i)).SetRawJsonValueAsync(std::to_string(i)), 10)) return 4;
    }
    return 0;
  }

  if (mode == "echo") {
    double seconds = std::atof(argv[5]);
    long lastPing = 0;
    node.AddValueChangedListener([&](const platform::ValueChangedEventArgs& e) {
      if (e.DatabaseError || !e.Snapshot.Exists()) return;
      const auto& v = e.Snapshot.Value();
      if (v.contains("ping") && !v.contains("pong") && v["ping"].is_number_integer()) {
        lastPing = v["ping"].get<long>();
        node.SetRawJsonValueAsync("{\"ping\":" + std::to_string(lastPing) + ",\"pong\":" + std::to_string(lastPing) + "}");
      }
    });
    if (!Wait(node.SetRawJsonValueAsync(R"({"ready":true})"), 10)) return 4;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && lastPing >= 0) {
      engine::MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  }
  return 2;
}
