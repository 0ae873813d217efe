#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class Slides;

// A slide show: a picture and a text per slide, with Back and Next; Next on the last
// slide reads "Close" and closes it.
class Popup_SlideShow final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::Button> btnBack, btnNext;
  engine::Ref<engine::Text> textDescription;
  std::vector<engine::Ref<game::Slides>> Slides;
  engine::Ref<engine::GameObject> ButtonHolder;
  engine::Ref<game::Slides> loadedSlides;
  int currentSlide = -1;
  std::function<void(const std::string&)> OnClose;

  void Awake() override;
  void Setup(int slideShow);
  void Setup(int slideShow, int canvasSortOrder);
  void NextSlide();
  // On the first slide there is nothing to go back to.
  void PrevSlide();
  void close();

 private:
  void modSlide(int dir);
};

}  // namespace game
