/*
 * Checks that both help flags are recognised and that the usage text lists the options.
 */
#include <gtest/gtest.h>

#include "server/ServerOptions.h"

TEST(ServerHelp, AsksForHelpAndListsEveryOption) {
  EXPECT_TRUE(server::WantsHelp({"--port", "0", "--help"}));
  EXPECT_TRUE(server::WantsHelp({"-h"}));
  EXPECT_FALSE(server::WantsHelp({"--port", "8080"}));
  // The newline and two spaces searched for below tie each option to the start of its own line.
  const std::string usage = server::Usage();
  for (const char* option : {"--config F", "--port N", "--bind ADDR", "--content-dir D", "--data-dir D",
                             "--event-start T", "--help"})
    EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
}
