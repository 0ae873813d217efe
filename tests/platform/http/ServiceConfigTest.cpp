#include "platform/http/ServiceConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace {

// A --config that is not a small, shallow JSON object is refused with a log line that says
// why, and the shipped configuration stays; none of them may hang or crash the merge.
TEST(ServiceConfigTest, AnOverrideThatIsNotASmallShallowObjectIsRefused) {
  const std::string base = "/tmp/vorna-config-" + std::to_string(::getpid());
  const std::string deep = base + "-deep.json", huge = base + "-huge.json";
  { std::ofstream(deep) << "{\"hosts\":" << std::string(100000, '{') << std::string(100000, '}') << "}"; }
  { std::ofstream(huge) << "{\"pad\":\"" << std::string(2 << 20, 'x') << "\"}"; }
  std::vector<std::string> logs;
  auto listener =
      engine::Debug::AddListener([&](engine::LogType, const std::string& l) { logs.push_back(l); });
  const struct {
    std::string path;
    const char* said;
  } cases[] = {{"/dev/zero", "not a regular file"},
               {deep, "nested deeper than"},
               {huge, "larger than"},
               {base + "-absent.json", "no such file"}};
  for (const auto& c : cases) {
    logs.clear();
    auto start = std::chrono::steady_clock::now();
    platform::ServiceConfig::Load(c.path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
    ASSERT_EQ(logs.size(), 1u) << c.path;
    EXPECT_NE(logs[0].find(c.said), std::string::npos) << logs[0];
    EXPECT_EQ(platform::ServiceConfig::Host("levelServer").rfind("http://127.0.0.1:", 0), 0u) << c.path;
  }
  engine::Debug::RemoveListener(listener);
  std::remove(deep.c_str());
  std::remove(huge.c_str());
  platform::ServiceConfig::Load();
}

}  // namespace
