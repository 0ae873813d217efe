#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class Widget_TextBlock;

// The value-watch window over every scene: printed rows of fixed text, and tracked rows,
// one per title, refreshed every second of game time from a getter. Rows never take taps,
// so the game underneath stays playable. Once made it lives for the rest of the run.
class DebugWindow final : public engine::Behaviour {
 public:
  template <class T>
  using MyLambdaDelegate = std::function<T()>;
  static constexpr const char* kTemplate = "DebugWindow";

  static engine::Ref<DebugWindow> i;

  // Its horizontal layout's child alignment places the list.
  engine::Ref<engine::GameObject> ContentContainer;
  // The list of rows (a vertical layout).
  engine::Ref<engine::GameObject> Content;
  std::map<int, engine::Ref<Widget_TextBlock>> issues;
  std::map<std::string, std::pair<engine::Ref<Widget_TextBlock>, engine::RoutineHandle>> trackedReturns;
  std::vector<engine::Ref<Widget_TextBlock>> printBlocks;
  bool debugThis = true;

  void Awake() override;
  void OnDestroy() override;

  // Adds a row with the text; returns the number of issues (counted before the row).
  int PrintToWindow(const std::string& text);
  // Starts the row of that title, or restarts it with the new getter: "title: value".
  template <class T>
  void TrackMethodReturn(const std::string& title, MyLambdaDelegate<T> method, bool showWaitingAnim);
  void ClearAllTrackedReturns();
  void BtnClear();
  void SetAlignment(engine::TextAnchor alignment);
  void UpdateIssue(int id, const std::string& text);
  bool testBoolReturn() { return true; }
  void debugPrint(const std::string& text);

  // The window template: a canvas of its own over the pages and scenes.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

 private:
  Widget_TextBlock* createTextBlock(const std::string& defaultText);
  static void Append(std::string& out, int value) { out += std::to_string(value); }
  static void Append(std::string& out, const std::string& value) { out += value; }
  static void Append(std::string& out, const std::optional<std::string>& value) {
    if (value) out += *value;
  }
  template <class T>
  static void Append(std::string& out, const T& value) {
    if constexpr (std::is_arithmetic_v<T>)
      out += std::to_string(value);
    else
      out += std::string(value);
  }
  static void SetRowText(const engine::Ref<Widget_TextBlock>& block, const std::string& text);
  template <class T>
  engine::Routine watchRetun(std::string title, MyLambdaDelegate<T> method,
                             engine::Ref<Widget_TextBlock> block, bool showWaiting);
  bool isCopy_ = false;
};

template <class T>
void DebugWindow::TrackMethodReturn(const std::string& title, MyLambdaDelegate<T> method,
                                    bool showWaitingAnim) {
  auto it = trackedReturns.find(title);
  if (it != trackedReturns.end()) {
    StopCoroutine(it->second.second);
    it->second.second =
        StartCoroutine(watchRetun<T>(title, std::move(method), it->second.first, showWaitingAnim));
    return;
  }
  engine::Ref<Widget_TextBlock> block = createTextBlock("");
  engine::RoutineHandle handle =
      StartCoroutine(watchRetun<T>(title, std::move(method), block, showWaitingAnim));
  trackedReturns[title] = {block, handle};
}

template <class T>
engine::Routine DebugWindow::watchRetun(std::string title, MyLambdaDelegate<T> method,
                                        engine::Ref<Widget_TextBlock> block, bool showWaiting) {
  int dots = 0;
  // One builder for the routine's life, cleared on every tick.
  std::string text;
  for (;;) {
    text.clear();
    text += title;
    text += ": ";
    if (method) Append(text, method());
    if (showWaiting) {
      dots = dots + 1 >= 4 ? 0 : dots + 1;
      text.append(static_cast<size_t>(dots), '.');
    }
    SetRowText(block, text);
    co_await engine::WaitForSeconds{1};
  }
}

}  // namespace game
