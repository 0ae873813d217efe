#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// One slide set of a slide show: a text per slide and the name of its picture.
class Slides final : public engine::Behaviour {
 public:
  // Stored as 1 once the set was shown to its end; nothing when empty.
  std::string Seen_PlayerPrefKey;
  std::string Path;
  std::vector<std::string> ImageNames;
  std::vector<std::string> TextDescriptions;

  int count() const { return static_cast<int>(TextDescriptions.size()); }
  // The slide's text; empty past the list.
  std::string getText(int slide) const;
  // The picture of the game's resources at "slideshow/" and the slide's name; none past the list.
  std::shared_ptr<engine::Sprite> GetImageResource(int slide) const;
  // Loads the picture at `Path` and the slide's name into the image.
  engine::Routine getImage(engine::Ref<engine::Image> img, int slide);
};

}  // namespace game
