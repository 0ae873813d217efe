#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class RandomStream;
}

namespace game {

// The particle effect a theme puts behind page headers.
class ThemeEffects final : public engine::Behaviour {
 public:
  // The effect's template (an object with a particle system and its image).
  std::string Header_ParticleGenerator = "HeaderSparkles";
  std::vector<std::string> PossibleParticles;
  std::shared_ptr<engine::Sprite> ImageParticle;
  std::vector<std::shared_ptr<engine::Sprite>> PossibleTextures;
  engine::Color StartColor1{1, 1, 1, 1};
  engine::Color StartColor2{1, 1, 1, 1};
  engine::Ref<engine::GameObject> _headerParticleEffect;

  // A copy of the effect behind the header; every candidate can be drawn.
  engine::GameObject* AddHeaderEffect(engine::GameObject* content, engine::RandomStream& random);
  engine::GameObject* AddHeaderEffect(engine::GameObject* content);
  void SetParticleTexture(engine::GameObject* content);
  void setColors(engine::Color c1, engine::Color c2);

  // The template "HeaderSparkles": slow sparkles drifting up.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
};

}  // namespace game
