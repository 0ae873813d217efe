#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A page header: up to three titles, an image, a back button and a shadow; its root
// image is the header background.
class Widget_Header final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Btn_Back;
  engine::Ref<engine::GameObject> HeaderRect;
  engine::Ref<engine::Text> Tx_Title, Tx_Title2, Tx_Title3;
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::Image> Icon_Full;
  engine::Ref<engine::Image> Img_Shadow;

  void Setup(const std::string& title, std::shared_ptr<engine::Sprite> sprite);
  void Setup(const std::string& title, const std::string& title2, const std::string& tlle3,
             std::shared_ptr<engine::Sprite> sprite, float spritePadding);
  // A title is shown exactly while its text is not empty.
  void SetTitle(const std::string& text);
  void SetTitle2(const std::string& text);
  void SetTitle3(const std::string& text);
  // Appending leaves the title shown or hidden as it was.
  void AppendToTitle(const std::string& text);
  void AppendToTitle2(const std::string& text);
  void AppendToTitle3(const std::string& text);
  void SetImage(std::shared_ptr<engine::Sprite> sprite, float spritePadding);
  void paint();
  void ForceFloatAboveAll();
  void SetAsNewHeader(bool backButtonActive);
  void SetColor(engine::Color col);
  void StretchRectTransform(bool position, bool anchor, bool pivot);
};

}  // namespace game
