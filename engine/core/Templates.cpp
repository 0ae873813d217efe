/*
 * Maps names to builder functions and builds an object from one on demand. Instantiate looks the
 * name up, then runs a copy of its builder between the Engine's BeginBuild and EndBuild.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Made on first use, so a static initialiser in another file can register a template.
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> r;
  return r;
}
}  // namespace

// Registering a name again replaces its builder.
void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return Registry().count(name) != 0; }
Templates::Builder Templates::Find(const std::string& name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? Builder() : found->second;
}
void Templates::Clear() { Registry().clear(); }

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  auto it = Registry().find(templateName);
  if (it == Registry().end()) {
    Debug::LogError("Template '" + templateName + "' is not registered");
    return nullptr;
  }
  Engine& e = Engine::Get();
  auto builder = it->second;  // the builder may register templates
  e.BeginBuild();
  GameObject* go = builder(parent);
  e.EndBuild();
  return go;
}

}  // namespace engine
