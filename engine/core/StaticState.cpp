/*
 * Keeps a list of reset functions that owners add to at start-up and runs them in turn on request.
 */
#include "engine/core/StaticState.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Entry {
  const char* owner;
  std::function<void()> reset;
};
// Made on first use: owners register from their files' static initialisers.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool StaticState::Register(const char* owner, std::function<void()> reset) {
  Entries().push_back({owner, std::move(reset)});
  return true;
}

void StaticState::ResetAll() {
  for (const Entry& e : Entries()) {
    // Caught per entry, so a reset that throws a std::exception is logged and the later ones still
    // run.
    try {
      e.reset();
    } catch (const std::exception& ex) {
      Debug::LogException(std::string("Resetting the state of ") + e.owner + " threw: " + ex.what());
    }
  }
}

}  // namespace engine
