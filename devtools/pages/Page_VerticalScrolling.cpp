/*
 * Styles a scrolling page's background, padding and colour strips, culls its panels and scrolls to
 * a chosen child. Scroll events lead to Cull, which tests each panel with InBand and tells it to
 * show or hide its cullable objects. Both culling and DetermineIfVisisble look up the scroll rect
 * first, since InBand reads the cached scrollRect.
 */
#include "devtools/pages/Page_VerticalScrolling.h"

#include <cmath>
#include <string>

#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Page_VerticalScrolling::Start() {
  if (WidgetManager::i && WidgetManager::i->CurrentTheme)
    SetBackgroundColor(WidgetManager::i->CurrentTheme->Theme_BackgroundDefault);
}

void Page_VerticalScrolling::SetBackgroundColor(engine::Color color) {
  if (Background) Background->SetColor(color);
}

namespace {
// A page template without the part a call needs: the call does nothing and says so.
template <class T>
T* Part(T* part, const char* name, const char* call) {
  if (!part)
    engine::Debug::LogError(std::string("Page_VerticalScrolling - ") + call + ": the page template has no " +
                            name);
  return part;
}
}  // namespace

// Each missing piece logs its own error, and the setters then skip their write.
engine::VerticalLayoutGroup* Page_VerticalScrolling::ContentLayout(const char* call) const {
  engine::GameObject* content = Part(Content.get(), "Content", call);
  return content ? Part(content->GetComponent<engine::VerticalLayoutGroup>(), "Content layout", call)
                 : nullptr;
}

void Page_VerticalScrolling::SetPadding(const engine::RectOffset& leftRightTopBottom) {
  if (auto* layout = ContentLayout("SetPadding")) layout->padding = leftRightTopBottom;
}

void Page_VerticalScrolling::SetPaddingTop(int padding) {
  if (auto* layout = ContentLayout("SetPaddingTop")) layout->padding.top = padding;
}

void Page_VerticalScrolling::SetPaddingBottom(int padding) {
  if (auto* layout = ContentLayout("SetPaddingBottom")) layout->padding.bottom = padding;
}

void Page_VerticalScrolling::SetThreeWayBleed(float bottomHeight, float grandparentHeight) {
  auto element = [](const engine::Ref<engine::Image>& strip, const char* name) -> engine::LayoutElement* {
    engine::Image* image = Part(strip.get(), name, "SetThreeWayBleed");
    return image ? Part(image->GetComponent<engine::LayoutElement>(), name, "SetThreeWayBleed") : nullptr;
  };
  engine::LayoutElement* top = element(ColorBleedTop, "ColorBleedTop");
  engine::LayoutElement* middle = element(ColorBleedMiddle, "ColorBleedMiddle");
  engine::LayoutElement* bottom = element(ColorBleedBottom, "ColorBleedBottom");
  // All three strips are looked up before anything is written, so a missing one leaves the page
  // unchanged, with every gap logged.
  if (!top || !middle || !bottom) return;
  engine::Transform* canvas = transform().parent();
  float H = canvas ? canvas->sizeDelta().y : 0;
  // The top and middle strips share what the bottom leaves: a height of 2000 with a bottom of 400
  // gives 800 each.
  float h = (H - bottomHeight) * 0.5f;
  top->preferredHeight = h;
  // Zero means no minimum was given, so the present one stays.
  if (grandparentHeight != 0) top->minHeight = grandparentHeight;
  ColorBleedMiddle->gameObject()->SetActive(true);
  middle->preferredHeight = h;
  bottom->preferredHeight = bottomHeight;
}

// Climbs two levels, from content to viewport to scroll view, and refreshes the cached scrollRect
// on every call, setting it to null when a level is missing.
engine::ScrollRect* Page_VerticalScrolling::FindScrollRect() {
  engine::Transform* viewport = Content ? Content->transform().parent() : nullptr;
  engine::Transform* view = viewport ? viewport->parent() : nullptr;
  scrollRect = view ? view->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  return scrollRect.get();
}

void Page_VerticalScrolling::EnablePanelCulling() {
  engine::ScrollRect* scroll = FindScrollRect();
  // The flag keeps a second call from adding a second listener. It stays unset when no scroll rect
  // is found, so a later call can try again.
  if (!scroll || culling_) return;
  culling_ = true;
  // The listener holds a Ref, which reads as null once the page is destroyed, so a late scroll
  // event does nothing.
  engine::Ref<Page_VerticalScrolling> self = this;
  scroll->onValueChanged.AddListener([self](engine::Vector2) {
    if (self) self->Cull();
  });
}

// Compares vertical extents in the scroll view's own space, with the view widened by
// DistanceMarginForLoad at both ends. A view from -800 to 800 with a margin of 400 gives a band
// from -1200 to 1200; an element from 1200 to 1400 still counts, as touching the edge is enough.
bool Page_VerticalScrolling::InBand(engine::GameObject* element) {
  engine::ScrollRect* scroll = scrollRect.get();
  if (!scroll || !element) return false;
  engine::Rect view = scroll->transform().rect();
  float viewBottom = view.y - DistanceMarginForLoad;
  float viewTop = view.y + view.height + DistanceMarginForLoad;
  engine::Transform& child = element->transform();
  engine::Transform* parent = child.parent();
  // The local position belongs to the parent's space, so it goes through world space to reach the
  // scroll view's.
  engine::Vector3 world = parent ? parent->TransformPoint(child.localPosition()) : child.localPosition();
  engine::Vector3 q = scroll->transform().InverseTransformPoint(world);
  engine::Rect r = child.rect();
  float childBottom = q.y + r.y;
  float childTop = q.y + r.y + r.height;
  return childBottom <= viewTop && childTop >= viewBottom;
}

void Page_VerticalScrolling::Cull() {
  if (!Content || !FindScrollRect()) return;
  float y = Content->transform().localPosition().y;
  // Starting at infinity, lastPos lets the first pass through. After a pass at 100 with a distance
  // of 300, 350 is skipped and 400 runs.
  if (std::fabs(lastPos - y) < DistanceToRecalcVisibility) return;
  lastPos = y;
  engine::Transform& content = Content->transform();
  for (int n = 0; n < content.childCount(); ++n) {
    engine::GameObject* child = content.GetChild(n)->gameObject();
    auto* panel = child->GetComponent<Widget_Panel>();
    // Children without a panel component are never culled.
    if (!panel) continue;
    if (InBand(child))
      panel->ShowCullableObjects();
    else
      panel->HideCullableObjects();
  }
}

bool Page_VerticalScrolling::DetermineIfVisisble(engine::GameObject* element) {
  if (!Content || !FindScrollRect()) return false;
  float y = Content->transform().localPosition().y;
  // False can also mean that the content has moved too little since the last accepted question,
  // whichever element that was about.
  if (std::fabs(askedLastPos_ - y) < DistanceToRecalcVisibility) return false;
  askedLastPos_ = y;
  return InBand(element);
}

engine::Routine Page_VerticalScrolling::GetSnapToPositionToBringChildIntoView(engine::GameObject* child) {
  // Held as a Ref across the wait, so a child destroyed meanwhile ends the routine.
  engine::Ref<engine::GameObject> target = child;
  co_await engine::WaitForEndOfFrame{};
  engine::ScrollRect* scroll = FindScrollRect();
  if (!scroll || !target || !Content) co_return;
  engine::Transform* viewport = Content->transform().parent();
  engine::Vector3 v = viewport ? viewport->localPosition() : engine::Vector3{};
  engine::Vector3 c = target->transform().localPosition();
  float x = -(v.x + c.x);
  // With a scroll height of 1600, a child height of 200, the viewport at 0 and the child at -1000,
  // y is 800 - 100 + 1000 = 1700.
  float y = scroll->transform().sizeDelta().y / 2 - target->transform().sizeDelta().y / 2 - (v.y + c.y);
  Content->transform().SetLocalPosition({x, y, 0});
}

}  // namespace game
