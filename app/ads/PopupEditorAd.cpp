/*
 * Draws the simulated full-screen ad and turns the developer's button presses into the outcome a
 * network would report. Instantiate builds the empty popup, and Setup must follow to fill in the
 * texts, callbacks and buttons for the ad's format. The buttons that end the ad go through Answer,
 * which closes the popup and calls the manager's callback once; the click button only reports a
 * click and leaves the ad open.
 */
#include "app/ads/PopupEditorAd.h"

#include <utility>

#include "app/ads/SimulatedAdLook.h"
#include "app/ui/UiKit.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

constexpr engine::Vector2 kButtonSize{450, 130};
// Time for the progress bar to fill; nothing happens when it is full.
constexpr float kLookSeconds = 5;

// The caption alone picks the look, so a new caption gets the Secondary style unless it is added
// here.
UiKit::ButtonKind KindOf(const std::string& text) {
  if (text == PopupEditorAd::kCloseSuccess || text == PopupEditorAd::kSuccess)
    return UiKit::ButtonKind::Primary;
  if (text == PopupEditorAd::kTriggerFailure) return UiKit::ButtonKind::Danger;
  return UiKit::ButtonKind::Secondary;
}

}  // namespace

PopupEditorAd* PopupEditorAd::Instantiate() {
  engine::GameObject* root = engine::CreateObject("PopupEditorAd");
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 32000;  // over every popup of the game, as a network's ad is
  SimulatedAdLook::Parts look = SimulatedAdLook::Build(root, "", false);
  auto* popup = root->AddComponent<PopupEditorAd>();
  popup->title_ = look.title;
  // The video plays on, for the look only: the developer's buttons decide how it ends.
  engine::Ref<engine::Image> bar(look.progress);
  engine::Tweens::Value(root, 0, 1, kLookSeconds).SetOnUpdate([bar](float share) {
    if (engine::Image* image = bar.get()) image->SetFillAmount(share);
  });
  popup->Tx_Desc = UiKit::Label("Tx_Desc", root, {540, 600}, 900, UiStyle::Role::Body, "",
                                UiStyle::kOnDarkSoft, engine::TextAnchor::MiddleCenter, 4);
  popup->ButtonHolder = UiKit::Rect("ButtonHolder", root, {540, 300}, {1000, 320});
  return popup;
}

// Call once per popup: AddButton keeps counting, so a second call would place its buttons after
// the first set.
void PopupEditorAd::Setup(const Ad& shownAd, const std::string& placement, AdFormat adFormat,
                          AdMediation::ManagerCallBack adManagerCallBack,
                          AdMediation::ClickCallBack onAdClickCallBack) {
  ad = shownAd;
  storedFormat = adFormat;
  callBack = std::move(adManagerCallBack);
  onClickCallBack = std::move(onAdClickCallBack);
  std::string desc = std::string(ToString(ad.AdID)) + "\n" + placement;
  engine::Ref<PopupEditorAd> self(this);
  // Wraps a member function as a listener that looks the popup up at each press, so a press after
  // it has gone is ignored.
  auto on = [self](void (PopupEditorAd::*press)()) {
    return [self, press] {
      if (PopupEditorAd* popup = self.get()) (popup->*press)();
    };
  };
  if (engine::Text* title = title_.get())
    title->SetText(adFormat == AdFormat::Interstitial ? "Ad" : "Reward Ad");
  if (adFormat == AdFormat::Reward) {
    desc += "\nReward Ad";
    AddButton(kClickOn)->onClick.AddListener(on(&PopupEditorAd::OnClick_ClickOn));
    AddButton(kTriggerFailure)->onClick.AddListener(on(&PopupEditorAd::OnClick_TriggerFailure));
    AddButton(kCloseTooEarly)->onClick.AddListener(on(&PopupEditorAd::OnClick_RewardCloseTooEarly));
    AddButton(kCloseSuccess)->onClick.AddListener(on(&PopupEditorAd::OnClick_CloseSuccess));
  } else if (adFormat == AdFormat::Interstitial) {
    desc += "\nInterstitial Ad";
    AddButton(kClickOn)->onClick.AddListener(on(&PopupEditorAd::OnClick_ClickOn));
    AddButton(kTriggerFailure)->onClick.AddListener(on(&PopupEditorAd::OnClick_TriggerFailure));
    // Shares the handler of the reward format's successful close; only the caption differs.
    AddButton(kSuccess)->onClick.AddListener(on(&PopupEditorAd::OnClick_CloseSuccess));
  }
  desc += "\n" + ad.GetID();
  if (engine::Text* label = Tx_Desc.get()) label->SetText(desc);
}

engine::Button* PopupEditorAd::AddButton(const std::string& text) {
  // Two columns, filled row by row from the top of the holder.
  const int index = buttons_++;
  engine::GameObject* holder = ButtonHolder.get();
  // Integer division gives the row: index 3 lands at x +250 and y 80 - 160 = -80 from the holder's
  // centre. Four buttons fill the 320-high holder, and a fifth would fall below it.
  const engine::Vector2 centre =
      UiKit::CentreOf(holder) + engine::Vector2{index % 2 == 0 ? -250.f : 250.f, 80.f - 160.f * (index / 2)};
  return UiKit::MakeButton(text, holder, centre, kButtonSize, KindOf(text), text);
}

void PopupEditorAd::Answer(AdResponses status) {
  // Taking the callback out first means a second press finds nothing to call.
  AdMediation::ManagerCallBack answer = std::move(callBack);
  callBack = nullptr;
  Close();
  if (answer) answer(AdResponse(status, ad, ""));
}

void PopupEditorAd::OnClick_ClickOn() {
  // The manager's callback is left untouched, so the ad still owes its outcome and can be clicked
  // again.
  if (onClickCallBack) onClickCallBack(0);
}
void PopupEditorAd::OnClick_TriggerFailure() { Answer(AdResponses::Failure); }
void PopupEditorAd::OnClick_RewardCloseTooEarly() { Answer(AdResponses::PlayerStoppedReward); }
void PopupEditorAd::OnClick_CloseSuccess() { Answer(AdResponses::Success); }
// Gives no answer by itself, so anything that ends the ad has to go through Answer.
void PopupEditorAd::Close() { engine::Destroy(gameObject()); }

}  // namespace game
