#pragma once
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// The layout of a scrolling page: a header area, a scroll view whose content stacks the
// widgets, a footer area, and colour strips behind. Panels far outside the visible part
// can be culled as the content scrolls.
class Page_VerticalScrolling final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Header;
  // The scroll view's content (a child of its viewport); it carries a vertical layout group.
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Footer;
  engine::Ref<engine::Image> ColorBleedTop, ColorBleedMiddle, ColorBleedBottom;
  engine::Ref<engine::Image> Background;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> Pool;
  engine::Ref<engine::ScrollRect> scrollRect;
  float DistanceToRecalcVisibility = 300;
  float DistanceMarginForLoad = 400;
  float DistanceMarginForPreload = 1500;
  float lastPos = std::numeric_limits<float>::infinity();

  void Start() override;
  void SetBackgroundColor(engine::Color color);
  void SetPadding(const engine::RectOffset& leftRightTopBottom);
  void SetPaddingTop(int padding);
  void SetPaddingBottom(int padding);
  void SetThreeWayBleed(float bottomHeight, float grandparentHeight);
  // Shows the panels near the visible part and hides the rest whenever the content has
  // moved far enough since the last time.
  void EnablePanelCulling();
  // The culling test for one element, with a gate of its own so that asking never holds
  // back the next culling pass.
  bool DetermineIfVisisble(engine::GameObject* element);
  // Scrolls the child to the middle of the view, at the end of the frame.
  engine::Routine GetSnapToPositionToBringChildIntoView(engine::GameObject* child);

 private:
  // The content's layout group, or null with an error line naming the call.
  engine::VerticalLayoutGroup* ContentLayout(const char* call) const;
  engine::ScrollRect* FindScrollRect();
  void Cull();
  bool InBand(engine::GameObject* element);
  float askedLastPos_ = std::numeric_limits<float>::infinity();
  bool culling_ = false;
};

}  // namespace game
