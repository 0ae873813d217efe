#pragma once

namespace engine {
class Transform;
}

namespace game {

// Rectangle helpers the kit's widgets share.
struct KitRect {
  // With position, both offsets become (0, 0); with anchor, the anchors become (0, 0) to
  // (1, 1); with pivot, the pivot becomes the centre.
  static void Stretch(engine::Transform& rect, bool position, bool anchor, bool pivot);
};

}  // namespace game
