/*
 * Maps names to page types, so code can ask for a page without seeing its class.
 */
#include "devtools/pages/PageType.h"

#include <map>

#include "engine/core/StaticState.h"

namespace game {

namespace {
std::map<std::string, PageType>& Registry() {
  // Created on first use, so registrations made during static initialisation find it ready
  // whatever the file order.
  static std::map<std::string, PageType> types;
  return types;
}
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("PageType", [] { Registry().clear(); });
}  // namespace

void PageType::Register(const PageType& type) {
  // An empty type is ignored; a repeated name replaces the earlier entry.
  if (type) Registry()[type.name] = type;
}

PageType PageType::Find(const std::string& typeName) {
  auto it = Registry().find(typeName);
  return it == Registry().end() ? PageType{} : it->second;
}

}  // namespace game
