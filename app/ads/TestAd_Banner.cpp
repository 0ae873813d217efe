/*
 * Sets the banner's anchored y to minus 0.925 of its topmost ancestor's height, so a root 1920
 * high gives -1776.
 */
#include "app/ads/TestAd_Banner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void TestAd_Banner::Start() {
  engine::Transform* banner = BannerImage.get();
  if (!banner) return;
  engine::GameObject* root = banner->gameObject();
  while (root->parent()) root = root->parent();
  const float h = root->transform().sizeDelta().y;
  engine::Debug::Log("Height: " + std::to_string(h));
  banner->SetAnchoredPosition({0, -0.925f * h});
}

}  // namespace game
