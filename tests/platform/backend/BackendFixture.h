#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "platform/backend/BackendApp.h"
#include "tests/support/TestApp.h"

// A fresh data folder and cloud folder per test, and a main-thread pump.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // An engine of its own: its start and end clear every service's state.
    // The stand-in's own threads and file watching are what these tests are about.
    vtest::TestAppOptions options;
    options.cloudOnMainThread = false;
    app_ = std::make_unique<vtest::TestApp>(options);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() / ("vorna-backend-" + std::to_string(::getpid()) + "-" +
                                                      info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(root_);
    dataDir_ = (root_ / "vorna").string();
    cloudDir_ = (root_ / "vorna-cloud").string();
    std::filesystem::create_directories(dataDir_);
    platform::BackendApp::SetDataDirectory(dataDir_);
    platform::BackendApp::SetCloudDirectory(cloudDir_);
    logListener_ = engine::Debug::AddListener(
        [this](engine::LogType, const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    engine::Debug::RemoveListener(logListener_);
    app_.reset();
    std::filesystem::remove_all(root_);
  }

  // Pumps the main thread until pred holds or the limit passes.
  static bool PumpUntil(const std::function<bool()>& pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      engine::MainThread::Drain();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine::MainThread::Drain();
    return pred();
  }
  template <class T>
  static engine::Task<T> Await(engine::Task<T> task, double seconds = 10) {
    bool done = false;
    task.ContinueWithOnMainThread([&](const engine::Task<T>&) { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done; }, seconds)) << "task did not end";
    return task;
  }

  bool LogsContain(const std::string& part) const {
    for (const auto& l : logs_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<vtest::TestApp> app_;
  std::filesystem::path root_;
  std::string dataDir_;
  std::string cloudDir_;
  std::vector<std::string> logs_;
  uint64_t logListener_ = 0;
};
