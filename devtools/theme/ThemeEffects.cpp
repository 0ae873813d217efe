/*
 * Puts a particle effect into a page header and tints it with the theme's colours. AddHeaderEffect
 * picks a template and a texture, instantiates the template under the header and keeps the copy in
 * _headerParticleEffect. SetParticleTexture then orders, colours and sizes that stored copy, with
 * setColors filling its colour gradient. BuildTemplate makes a template object such copies can be
 * taken from.
 */
#include "devtools/theme/ThemeEffects.h"

#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"

namespace game {

engine::GameObject* ThemeEffects::AddHeaderEffect(engine::GameObject* content) {
  return AddHeaderEffect(content, engine::Random::Presentation());
}

// The picks are written back to the fields, so they stay in force when a later call finds its
// candidate list empty. Template is drawn before texture, and an empty list takes no draw from the
// stream.
engine::GameObject* ThemeEffects::AddHeaderEffect(engine::GameObject* content, engine::RandomStream& random) {
  if (!content) return nullptr;
  if (!PossibleParticles.empty())
    Header_ParticleGenerator =
        PossibleParticles[static_cast<size_t>(random.Range(0, static_cast<int>(PossibleParticles.size())))];
  if (!PossibleTextures.empty())
    ImageParticle =
        PossibleTextures[static_cast<size_t>(random.Range(0, static_cast<int>(PossibleTextures.size())))];
  engine::GameObject* copy = engine::Instantiate(Header_ParticleGenerator, &content->transform());
  if (!copy) {
    engine::Debug::LogError("ThemeEffects - the effect template " + Header_ParticleGenerator + " is not set");
    return nullptr;
  }
  // Must be stored before SetParticleTexture runs, since that method and setColors work on this
  // reference and not on an argument.
  _headerParticleEffect = copy;
  // The copy's own look takes the texture; the template stays as it is.
  if (ImageParticle)
    if (auto* look = copy->GetComponent<engine::ParticleImage>()) look->texture = ImageParticle;
  SetParticleTexture(content);
  return copy;
}

// Assigns no texture: it moves the effect behind its siblings, recolours it and fits its emitter
// to the header.
void ThemeEffects::SetParticleTexture(engine::GameObject* content) {
  engine::GameObject* effect = _headerParticleEffect.get();
  if (!effect || !content) return;
  effect->transform().SetAsFirstSibling();
  // The current theme's colours win over this object's own, which serve when there is no manager,
  // theme or theme effect.
  ThemeEffects* current = this;
  if (WidgetManager::i && WidgetManager::i->CurrentTheme && WidgetManager::i->CurrentTheme->ThemeEffects)
    current = WidgetManager::i->CurrentTheme->ThemeEffects.get();
  setColors(current->StartColor1, current->StartColor2);
  if (auto* system = effect->GetComponent<engine::ParticleSystem>()) {
    engine::Rect r = content->transform().rect();
    // The emitting box is 30 units wider than the header: 600 by 120 gives 630 by 120.
    system->shape.box = {r.width + 30, r.height};
  }
}

void ThemeEffects::setColors(engine::Color c1, engine::Color c2) {
  auto* system =
      _headerParticleEffect ? _headerParticleEffect->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!system) return;
  // Start colours across the gradient from c1 to c2, fully opaque.
  system->main.startColors.clear();
  // Five stops at t = 0, 0.25, 0.5, 0.75 and 1; a red running from 0.2 to 1 gives 0.2, 0.4, 0.6,
  // 0.8 and 1.
  for (int n = 0; n <= 4; ++n) {
    float t = static_cast<float>(n) / 4.f;
    system->main.startColors.push_back(
        {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, 1});
  }
}

engine::GameObject* ThemeEffects::BuildTemplate(engine::Transform* parent) {
  engine::GameObject* go = engine::CreateObject("HeaderSparkles", parent);
  go->transform().SetSizeDelta({10, 10});
  auto* system = go->AddComponent<engine::ParticleSystem>();
  system->main.loop = true;
  system->main.maxParticles = 60;
  system->main.startLifetime = {1.5f, 2.5f};
  system->main.startSpeed = {20, 60};
  system->main.startSize = {10, 22};
  system->rateOverTime = 12;
  system->shape = {{600, 120}, 90, 40};
  system->lifetime = {0.5f, {1, 1, 1, 0}, 0.5f, {-90, 90}};
  auto* look = go->AddComponent<engine::ParticleImage>();
  look->raycastTarget = false;
  look->texture = engine::Sprite::Load("sparkle");
  return go;
}

}  // namespace game
