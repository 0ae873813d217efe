#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// Object templates (prefabs) are builders registered by name.
class Templates {
 public:
  using Builder = std::function<GameObject*(Transform* parent)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // The builder registered under the name, or an empty one.
  static Builder Find(const std::string& name);
  static void Clear();
};

// Builds the template under the parent; every Awake of it runs before any OnEnable. Null when unknown.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

}  // namespace engine
