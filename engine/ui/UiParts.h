#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SlotTable.h"

namespace engine {

class GameObject;
class Component;
class Canvas;
class CanvasGroup;
class Graphic;
class Text;
class Image;
class RectMask2D;
class Mask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;

// The UI components of one object, found once and kept until its component list changes:
// the per-frame walks would otherwise search every component list several times.
struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
  RectMask2D* rectMask = nullptr;
  Mask* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  LayoutElement* layoutElement = nullptr;
  ContentSizeFitter* fitter = nullptr;
  bool controller() const;  // an enabled layout group or fitter

  ObjectId owner;
  uint64_t version = 0;  // the owner's components version when these were found
};

// Counts the live components the layout step looks for (canvases, layout controllers, texts):
// while there are none, the step has nothing to walk. A member of each such component.
class LayoutPartCount {
 public:
  LayoutPartCount() { ++live_; }
  LayoutPartCount(const LayoutPartCount&) : LayoutPartCount() {}
  LayoutPartCount& operator=(const LayoutPartCount&) { return *this; }
  ~LayoutPartCount() { --live_; }
  static int live() { return live_; }

 private:
  static inline int live_ = 0;
};

namespace detail {
// By object slot: ids are small reused indices, checked by generation.
extern SlotTable<UiParts> uiParts;
const UiParts& RefindUiParts(GameObject* go, UiParts& p);
}  // namespace detail

// The layout and raycast walks ask this many times per object: the cached case stays inline.
inline const UiParts& UiPartsOf(GameObject* go) {
  UiParts& p = detail::uiParts[go->id().index];
  if (p.owner == go->id() && p.version == go->componentsVersion()) return p;
  return detail::RefindUiParts(go, p);
}
void ForgetUiParts(GameObject* go);

}  // namespace engine
