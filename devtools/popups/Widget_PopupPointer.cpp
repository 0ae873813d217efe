/*
 * Places a bubble at a target's position, keeps it from running off the right of the screen and
 * slides the arrow to the target. Placement happens once, in Setup; Update only watches for the
 * press that may close the bubble.
 */
#include "devtools/popups/Widget_PopupPointer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace game {

Widget_PopupPointer* Widget_PopupPointer::Setup(engine::GameObject* canvas, engine::GameObject* pointAt,
                                                std::shared_ptr<engine::Sprite> icon, const std::string& text,
                                                bool closeOnTouchAnywhere) {
  _pointAt = pointAt;
  touchAnywherClose = closeOnTouchAnywhere;
  Icon->gameObject()->SetActive(icon != nullptr);
  Icon->SetSprite(std::move(icon));
  Tx->SetText(text);
  engine::Transform& bubble = transform();
  // Narrowing comes before the corners are measured, so the overflow below uses the final width.
  if (canvas && canvas->transform().sizeDelta().x < bubble.sizeDelta().x)
    bubble.SetSizeDelta({canvas->transform().sizeDelta().x, bubble.sizeDelta().y});
  // Without a target the bubble stays where its template put it.
  if (pointAt) {
    engine::Vector3 target = pointAt->transform().position();
    engine::Vector3 c[4];
    bubble.GetWorldCorners(c);
    for (int n = 0; n < 4; ++n) corners[static_cast<size_t>(n)] = c[n];
    float width = c[3].x - c[0].x;
    // For a target at x 800, a width of 560 and a screen of 1080, the overflow is 280: the
    // bubble's left edge goes to 520 and its right edge to 1080.
    float overflow = target.x + width - static_cast<float>(engine::Screen::width);
    bubble.SetPosition({overflow > 0 ? target.x - overflow : target.x, target.y, target.z});
    if (Arrow) {
      // Done after the bubble has moved, since the arrow is its child in the template and moves
      // with it. Its y is read at the new place and kept; only x is set, half an arrow's width
      // right of the target.
      engine::Transform& arrow = Arrow->transform();
      engine::Vector3 p = arrow.position();
      arrow.SetPosition({target.x + arrow.sizeDelta().x / 2, p.y, p.z});
    }
  }
  engine::Ref<Widget_PopupPointer> self = this;
  if (Btn_Close)
    Btn_Close->onClick.AddListener([self] {
      if (self) self->OnClick_Close();
    });
  return this;
}

Widget_PopupPointer* Widget_PopupPointer::Setup(engine::GameObject* canvas, engine::GameObject* pointAt,
                                                std::shared_ptr<engine::Sprite> icon, const std::string& text,
                                                bool closeOnTouchAnywhere, int canvasSortOrder) {
  // The canvas is reused if present, and sorting is set before the shared Setup does the rest.
  auto* own = GetComponent<engine::Canvas>();
  if (!own) own = gameObject()->AddComponent<engine::Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = canvasSortOrder;
  return Setup(canvas, pointAt, std::move(icon), text, closeOnTouchAnywhere);
}

void Widget_PopupPointer::Update() {
  if (touchAnywherClose && engine::Input::GetMouseButtonDown(0)) engine::Destroy(gameObject());
}

void Widget_PopupPointer::OnClick_Close() { engine::Destroy(gameObject()); }

}  // namespace game
