/*
 * Keeps a selected index over a list of options and builds the open list from scratch at each
 * Show. Every value change goes through Set except ClearOptions, and each path ends by refreshing
 * the caption. Show puts a blocker under the root canvas with the options panel as its child, so
 * Hide closes everything by destroying that one object.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
  // Out-of-range input is clamped: with 3 options, 7 becomes 2 and -1 becomes 0. An empty list
  // gives 0, because clamp needs a valid range.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  // The value and caption are already updated when listeners run, and choosing the current option
  // again does not call them.
  if (changed && notify) onValueChanged.Invoke(v);
}
void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }
// Resets the index without calling onValueChanged, even if the value was not 0.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}
// Index 0 with no options is a normal state, so the bounds check shows an empty caption then.
void Dropdown::RefreshShownValue() {
  if (Text* c = captionText.get())
    c->SetText(value_ >= 0 && value_ < static_cast<int>(options.size())
                   ? options[static_cast<size_t>(value_)].text
                   : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  // A second Show would overwrite list_ and lose track of the open blocker.
  if (IsExpanded() || options.empty()) return;
  Canvas* root = gameObject()->GetComponentInParent<Canvas>();
  if (!root) return;
  root = root->rootCanvas();
  // A full-screen blocker closes the list; the options sit under the dropdown.
  GameObject* blocker = CreateObject("Dropdown List", &root->gameObject()->transform());
  blocker->transform().StretchToParent();
  auto* canvas = blocker->AddComponent<Canvas>();
  // The blocker sits under the root canvas, so without this flag its sorting order would not take
  // effect.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 30000;
  auto* shade = blocker->AddComponent<Image>();
  // Fully transparent: the image is there to catch the pointer, not to be seen.
  shade->SetColor({0, 0, 0, 0});
  auto* close = blocker->AddComponent<Button>();
  close->onClick.AddListener([this] { Hide(); });

  Vector3 corners[4];
  transform().GetWorldCorners(corners);
  Rect me = transform().rect();
  GameObject* panel = CreateObject("Options", &blocker->transform());
  panel->AddComponent<Image>()->SetColor({0.95f, 0.95f, 0.95f, 1});
  auto* layout = panel->AddComponent<VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  // With the pivot at the top left, the panel hangs down from the corner it is placed at. Five
  // options on a dropdown 60 high make it 300 high.
  panel->transform().SetPivot({0, 1});
  panel->transform().SetSizeDelta({me.width, me.height * options.size()});
  panel->transform().SetPosition(corners[0]);
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item =
        CreateObject("Item " + std::to_string(i) + ": " + options[i].text, &panel->transform());
    item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? Color{0.8f, 0.85f, 1, 1}
                                                                        : Color{1, 1, 1, 1});
    auto* el = item->AddComponent<LayoutElement>();
    // Gives each row the dropdown's own height, matching the panel height computed above.
    el->preferredHeight = me.height;
    auto* b = item->AddComponent<Button>();
    // Each listener needs its own copy of the index, as i changes with the loop.
    int index = static_cast<int>(i);
    b->onClick.AddListener([this, index] {
      // The list is closed before the value changes, so listeners of onValueChanged see
      // IsExpanded() as false.
      Hide();
      SetValue(index);
    });
    GameObject* label = CreateObject("Item Label", &item->transform());
    label->transform().StretchToParent(12, 0, 12, 0);
    auto* t = label->AddComponent<Text>();
    t->SetText(options[i].text);
    t->alignment = TextAnchor::MiddleLeft;
    t->SetColor({0.1f, 0.1f, 0.1f, 1});
    if (Text* c = captionText.get()) t->SetFontSize(c->fontSize());
  }
  list_ = blocker;
}

// Does nothing when no list is open, so it can be called from any state.
void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Destroy(l);
  list_ = nullptr;
}

}  // namespace engine
