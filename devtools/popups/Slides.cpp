/*
 * Looks up a slide's text and picture by index. The number of texts sets the length of the show;
 * the list of picture names may be shorter, and then the picture is null.
 */
#include "devtools/popups/Slides.h"

#include "engine/ui/Sprite.h"

namespace game {

std::string Slides::getText(int slide) const {
  return slide >= 0 && slide < count() ? TextDescriptions[static_cast<size_t>(slide)] : std::string();
}

std::shared_ptr<engine::Sprite> Slides::GetImageResource(int slide) const {
  if (slide < 0 || slide >= static_cast<int>(ImageNames.size())) return nullptr;
  return engine::Sprite::Load("slideshow/" + ImageNames[static_cast<size_t>(slide)]);
}

engine::Routine Slides::getImage(engine::Ref<engine::Image> img, int slide) {
  if (slide < 0 || slide >= static_cast<int>(ImageNames.size())) co_return;
  std::shared_ptr<engine::Sprite> sprite =
      engine::Sprite::Load(Path + ImageNames[static_cast<size_t>(slide)]);
  // What is needed from this set is read before the wait; the image may vanish during it, hence
  // the test after.
  co_await engine::NextFrame{};
  if (!img) co_return;
  img->SetColor({1, 1, 1, 1});
  img->SetSprite(std::move(sprite));
}

}  // namespace game
