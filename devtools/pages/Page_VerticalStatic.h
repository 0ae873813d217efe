#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// The layout of a static page: fixed header, content and footer areas over a background
// of two halves.
class Page_VerticalStatic final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Header, Content, Footer, Foreground, Background;
  engine::Ref<engine::Image> TopHalfBG, BottomHalfBG;

  void SetTopHalfBGColor(engine::Color color);
  void SetBottomHalfBGColor(engine::Color color);
  void SetContentChildFlex(bool controlW, bool controlH, bool expandW, bool expandH);
  void StretchForegroundRectTransform(bool position, bool anchor, bool pivot);
};

}  // namespace game
