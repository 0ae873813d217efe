/*
 * Declares the pointer bubble, whose references the template fills before Setup is called; Setup
 * returns the bubble itself so that calls can be chained.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A bubble that points at a scene object, with an icon, a text and a close button.
class Widget_PopupPointer final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Arrow;
  // Setup uses Icon and Tx untested, so both must be set; Arrow and Btn_Close may be empty.
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Tx;
  engine::Ref<engine::Button> Btn_Close;
  bool touchAnywherClose = false;
  // World corners as measured before Setup moves the bubble; they stay zero without a target.
  std::array<engine::Vector3, 4> corners{};
  engine::Ref<engine::GameObject> _pointAt;

  Widget_PopupPointer* Setup(engine::GameObject* canvas, engine::GameObject* pointAt,
                             std::shared_ptr<engine::Sprite> icon, const std::string& text,
                             bool closeOnTouchAnywhere);
  Widget_PopupPointer* Setup(engine::GameObject* canvas, engine::GameObject* pointAt,
                             std::shared_ptr<engine::Sprite> icon, const std::string& text,
                             bool closeOnTouchAnywhere, int canvasSortOrder);
  void Update() override;
  void OnClick_Close();
};

}  // namespace game
