#pragma once
#include <string>

#include "app/ads/Ad.h"
#include "app/ads/AdMediation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// The simulated ad of the simulated-ads module: a page over the game that looks like a
// video ad (SimulatedAdLook), with the developer's buttons that pick the outcome. It lives from the show
// until one of its closing buttons; "Click On" may be pressed any number of times.
class PopupEditorAd : public engine::Behaviour {
 public:
  static constexpr const char* kClickOn = "Click On";
  static constexpr const char* kTriggerFailure = "Trigger Failure";
  static constexpr const char* kCloseTooEarly = "Close Too Early";
  static constexpr const char* kCloseSuccess = "Close Success";
  static constexpr const char* kSuccess = "Success";

  // A copy of the popup's template, over everything and kept through scene loads.
  static PopupEditorAd* Instantiate();

  Ad ad = Ad::NotFound();
  AdFormat storedFormat = AdFormat::Error;
  engine::Ref<engine::Text> Tx_Desc;
  engine::Ref<engine::GameObject> ButtonHolder;
  AdMediation::ManagerCallBack callBack;
  AdMediation::ClickCallBack onClickCallBack;

  void Setup(const Ad& ad, const std::string& placement, AdFormat adFormat,
             AdMediation::ManagerCallBack adManagerCallBack, AdMediation::ClickCallBack onAdClickCallBack);
  engine::Button* AddButton(const std::string& text);
  void OnClick_ClickOn();
  void OnClick_TriggerFailure();
  void OnClick_RewardCloseTooEarly();
  void OnClick_CloseSuccess();
  void Close();

 private:
  void Answer(AdResponses status);
  engine::Ref<engine::Text> title_;
  int buttons_ = 0;
};

}  // namespace game
