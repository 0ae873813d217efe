#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

// The postcard that announces a new location: its picture, name and subtitle, and a fact panel
// that fades in once the airplane has arrived. A postcard-only location shows the card alone and
// closes by itself.
class NewLocationPopup : public engine::Behaviour {
 public:
  static constexpr float TIMEOUT_MAXWAIT = 2.0f;

  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _subTitle;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::CanvasGroup> factGroup;
  engine::Ref<engine::GameObject> postCard;
  std::vector<engine::Ref<engine::GameObject>> HideWhenPostOnly;
  std::function<void()> _onTimeOut;

  void UpdateText(const std::string& title, const std::string& subTitle, const std::string& description,
                  bool postCardOnly, std::function<void()> onTimeOut);
  void SetAsPostCardOnly(bool postCardOnly);
  // Fades the fact panel in; a postcard-only popup then closes TIMEOUT_MAXWAIT seconds later.
  void FadeInFact();
  void runTimeout();
  // Counts the home's popup closed and removes the popup at once.
  void RemoveIfWaiting();
  engine::CanvasGroup* GetFactCanvasGroup() const { return factGroup.get(); }
  // The close control.
  void CloseNewLocationPopup();
};

}  // namespace game
