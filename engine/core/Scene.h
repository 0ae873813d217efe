#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  explicit Scene(std::string sceneName);
  ~Scene();
  std::string name;
  bool isLoaded = false;
  std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // First object of that name anywhere in the scene (active or not).
  GameObject* Find(const std::string& objectName) const;

 private:
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
