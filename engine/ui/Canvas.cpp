/*
 * Finds the outermost enabled canvas above an object and scales a root canvas so that its
 * reference resolution fits the window. FitToScreen is meant for root canvases, which OnEnable
 * checks first.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

// A disabled canvas among the parents does not count, so this one can still be the root.
bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  // The walk does not stop at the first match, so the last one found is the outermost. Without
  // any, the canvas is its own root.
  return root;
}

void Canvas::FitToScreen() {
  // A minimised window can report zero; at least 1 keeps the scale factor above zero for the
  // divisions below.
  float w = static_cast<float>(std::max(1, Screen::width));
  float h = static_cast<float>(std::max(1, Screen::height));
  // The smaller ratio keeps the whole reference area visible: a 540x1920 window against 1080x1920
  // gives min(0.5, 1) = 0.5, and the rect becomes 1080x3840 units.
  scaleFactor_ = std::min(w / referenceResolution.x, h / referenceResolution.y);
  Transform& t = transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3::one();
  // Cancels the parent's scale so that one unit covers scaleFactor_ pixels; a zero scale is left
  // alone to avoid dividing by it.
  auto inv = [](float s) { return s != 0 ? 1.f / s : 1.f; };
  t.SetLocalScale({scaleFactor_ * inv(ps.x), scaleFactor_ * inv(ps.y), 1});
  t.SetEulerZ(0);
  t.SetPosition({w / 2, h / 2, 0});
}

void Canvas::OnEnable() {
  if (isRootCanvas()) FitToScreen();
}

void Canvas::ForceUpdateCanvases() {
  if (UISystem* ui = UISystem::Current()) ui->UpdateLayout();
}

}  // namespace engine
