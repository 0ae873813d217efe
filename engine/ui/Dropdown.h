/*
 * Declares a selectable that holds text options, a chosen index and a reference to its open list.
 * Code that edits options directly must call RefreshShownValue itself, as the caption is not
 * watched.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

// A caption and, when clicked, a list of options laid over the screen.
class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    // AddOptions leaves this null; the list built by Show uses the text alone.
    std::shared_ptr<Sprite> image;
  };
  std::vector<OptionData> options;
  Ref<Text> captionText;
  UIEvent<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  // The open list hangs under the root canvas, not under the dropdown, so it would stay on screen
  // if it were not closed here.
  void OnDisable() override { Hide(); }

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  // The full-screen blocker, parent of the options panel. Whether it is set is the only record of
  // being open.
  Ref<GameObject> list_;
};

}  // namespace engine
