#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// An object template by name; empty when no template of that name is registered.
struct GameObjectTemplate {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  // Builds the template under the parent; null for an empty template.
  engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
};

// The game's one entry to the asset loader. Each load completes on the main thread on a
// later frame and calls its callback (when given) exactly once; a failed load calls it with
// an empty asset. Loaded sprites and clips stay loaded for the rest of the run.
class ResourceHelper {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using AudioClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
  using TemplateCallback = std::function<void(GameObjectTemplate)>;

  static void LoadSpriteData(const std::string& spriteId, SpriteCallback callback = nullptr);
  static void GetTutorialStage(const std::string& tutorialStage, TemplateCallback callback = nullptr);
  static void GetAudioClip(const std::string& clipId, AudioClipCallback callback = nullptr);
  static void GetGameobject(const std::string& objectId, TemplateCallback callback = nullptr);
  // The number of assets carrying the label "VornaU".
  static void GetLevelCount(std::function<void(int)> callback = nullptr);
};

}  // namespace game
