#pragma once

namespace engine {
class Transform;
class HorizontalOrVerticalLayoutGroup;
}  // namespace engine

namespace game {

// Rectangle and layout helpers the kit's widgets share.
struct KitRect {
  // With position, both offsets become (0, 0); with anchor, the anchors become (0, 0) to
  // (1, 1); with pivot, the pivot becomes the centre.
  static void Stretch(engine::Transform& rect, bool position, bool anchor, bool pivot);
  // The four child flags of a layout group: control width and height, force-expand them.
  static void SetChildFlex(engine::HorizontalOrVerticalLayoutGroup& group, bool controlW, bool controlH,
                           bool expandW, bool expandH);
};

}  // namespace game
