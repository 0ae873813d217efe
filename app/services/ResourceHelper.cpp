/*
 * Looks up sprites, audio clips and object templates by address and returns each through a
 * callback queued on the main thread. The loading methods pass a finder to Later, which runs it
 * inside the queued task, so neither the lookup nor the callback happens within the caller's own
 * call. Sprites and clips are kept in maps by address, and later requests share the same object.
 * Failures are not stored, so a repeated request tries again.
 */
#include "app/services/ResourceHelper.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Templates.h"
#include "platform/assets/Assets.h"

namespace game {
using engine::Debug;
using platform::AssetKind;
using platform::Assets;

namespace {
// Never released, as the loader keeps what it loaded.
std::map<std::string, std::shared_ptr<engine::Sprite>>& Sprites() {
  // A function-local static is built at first use, so the map is ready even for a call made during
  // static initialisation.
  static std::map<std::string, std::shared_ptr<engine::Sprite>> loaded;
  return loaded;
}
std::map<std::string, std::shared_ptr<engine::AudioClip>>& Clips() {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>> loaded;
  return loaded;
}

// By kind, so the "undo" sound is never read from the "undo" picture.
std::shared_ptr<engine::Sprite> FindSprite(const std::string& address) {
  if (auto it = Sprites().find(address); it != Sprites().end()) return it->second;
  auto path = Assets::PathOf(address, AssetKind::Sprite);
  if (!path) {
    Debug::LogWarning("ResourceHelper - no sprite at address \"" + address + "\"");
    return nullptr;
  }
  auto sprite = engine::Sprite::FromFile(*path);
  // A path was found but no sprite came of it; leaving here keeps a null out of the map.
  if (!sprite) return nullptr;
  sprite->name = address;
  Sprites()[address] = sprite;
  return sprite;
}

std::shared_ptr<engine::AudioClip> FindClip(const std::string& address) {
  if (auto it = Clips().find(address); it != Clips().end()) return it->second;
  auto path = Assets::PathOf(address, AssetKind::Audio);
  if (!path) {
    Debug::LogWarning("ResourceHelper - no audio clip at address \"" + address + "\"");
    return nullptr;
  }
  auto clip = engine::AudioClip::Load(*path);
  if (!clip) return nullptr;
  clip->name = address;
  Clips()[address] = clip;
  return clip;
}

// Only the name is checked and handed on; the object is built later, by Instantiate.
GameObjectTemplate FindTemplate(const std::string& address) {
  if (address.empty() || !engine::Templates::Has(address)) {
    Debug::LogWarning("ResourceHelper - no object template at address \"" + address + "\"");
    return {};
  }
  return {address};
}

// Completes on a later frame, as the asynchronous loader does.
template <class Asset, class Find>
void Later(const std::string& address, std::function<void(Asset)> callback, Find find) {
  // Address and callback are captured by value because the caller's variables may be gone by the
  // time the task runs.
  engine::MainThread::Enqueue([address, callback = std::move(callback), find] {
    // The lookup runs even without a callback, which lets a caller fill the map ahead of use.
    Asset asset = find(address);
    if (callback) callback(std::move(asset));
  });
}
}  // namespace

engine::GameObject* GameObjectTemplate::Instantiate(engine::Transform* parent) const {
  if (name.empty()) return nullptr;
  return engine::Instantiate(name, parent);
}

void ResourceHelper::LoadSpriteData(const std::string& spriteId, SpriteCallback callback) {
  Later<std::shared_ptr<engine::Sprite>>(spriteId, std::move(callback), FindSprite);
}

void ResourceHelper::GetTutorialStage(const std::string& tutorialStage, TemplateCallback callback) {
  Later<GameObjectTemplate>(tutorialStage, std::move(callback), FindTemplate);
}

void ResourceHelper::GetAudioClip(const std::string& clipId, AudioClipCallback callback) {
  Later<std::shared_ptr<engine::AudioClip>>(clipId, std::move(callback), FindClip);
}

void ResourceHelper::GetGameobject(const std::string& objectId, TemplateCallback callback) {
  Later<GameObjectTemplate>(objectId, std::move(callback), FindTemplate);
}

void ResourceHelper::GetLevelCount(std::function<void(int)> callback) {
  engine::MainThread::Enqueue([callback = std::move(callback)] {
    const int count = Assets::CountWithLabel("VornaU");
    if (callback) callback(count);
  });
}

}  // namespace game
