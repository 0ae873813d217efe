/*
 * Builds a small scene for trying the suitcase popup by itself, with one button each for a plain
 * reward, a reward with a video add-on and a monthly gift. The first two go through Open, while
 * the gift sets up its own flight and starts AnimatePart1 directly. The plain reward also opens by
 * itself shortly after the scene is built.
 */
#include "home/suitcase/SuitcaseScene.h"

#include <optional>

#include "app/ads/AdManagerVorna.h"
#include "app/ui/UiKit.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "home/suitcase/SuitcasePopup.h"

namespace game {

namespace {

using Kit = UiKit;

const SuitcaseReward kTravel{"chapterReward",
                             {{ItemIDs::Coins, 150}, {ItemIDs::Undo, 2}, {ItemIDs::Hammer, 1}}};
// With the add-on below, the offer shows 50 COINS as the plain reward and 50 + 100 = 150 COINS as
// the upgraded one.
const SuitcaseReward kCoins{"inChapterReward", {{ItemIDs::Coins, 50}}};
const SuitcaseReward kAddon{"inChapterReward", {{ItemIDs::Coins, 100}}};

// The reward flies out of the button that asked for it.
void Open(const engine::Ref<AnimatedSliderSuitcase>& popup, const engine::Ref<engine::Button>& from,
          const SuitcaseReward& reward, std::optional<SuitcaseReward> addon) {
  AnimatedSliderSuitcase* p = popup.get();
  engine::Button* button = from.get();
  // An active popup means a reward is already running, so a further request is dropped instead of
  // restarting it.
  if (!p || !button || p->gameObject()->activeSelf()) return;
  p->SetOldInventory();
  p->PlayAnimationOnly(reward, std::move(addon), button->transform().position(), true, nullptr);
}

void Build(engine::Scene&) {
  // Comes before the popup, whose extra-coins offer declines at once when there is no ad manager.
  AdManagerVorna::Create();
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Kit::FullScreen("Background", canvas, UiStyle::kNight, "Kyoto");
  Kit::HeaderBar("Header", canvas, {540, 1830}, {1080, 150}, "Suitcase popup");
  engine::Button* travel =
      Kit::MakeButton("Travel", canvas, {540, 520}, {640, 130}, Kit::ButtonKind::Primary, "CHAPTER REWARD");
  engine::Button* video = Kit::MakeButton("Video", canvas, {540, 370}, {640, 130}, Kit::ButtonKind::Secondary,
                                          "WITH VIDEO BONUS");
  engine::Button* gift =
      Kit::MakeButton("Gift", canvas, {540, 220}, {640, 130}, Kit::ButtonKind::Secondary, "MONTHLY GIFT");
  // Built after the buttons so that it covers them when it opens.
  engine::Ref<AnimatedSliderSuitcase> popup(SuitcasePopup::Build(canvas));
  engine::Ref<engine::Button> travelRef(travel), videoRef(video), giftRef(gift);
  travel->onClick.AddPersistentListener(
      [popup, travelRef] { Open(popup, travelRef, kTravel, std::nullopt); });
  video->onClick.AddPersistentListener([popup, videoRef] { Open(popup, videoRef, kCoins, kAddon); });
  // Repeats the guards of Open, because the gift does not pass through it.
  gift->onClick.AddPersistentListener([popup, giftRef] {
    AnimatedSliderSuitcase* p = popup.get();
    if (!p || !giftRef || p->gameObject()->activeSelf()) return;
    const engine::Vector3 from = giftRef->transform().position();
    Gift month;
    month.bundleItems = {{ItemIDs::Coins, 300},
                         {ItemIDs::WildCard, 2},
                         {ItemIDs::Fan, 1},
                         {ItemIDs::Undo, 3},
                         {ItemIDs::ZodezazShield, 1}};
    p->SetOldInventory();
    p->SetGift(month);
    p->SetMaxGiftTranslateOrigin(from);
    // The box lands where the open suitcase stands. Its start and its present position are both
    // the button's place, so it does not jump when the flight begins.
    p->SetMaxGiftTranslateDestination(p->suitcaseOpenGO->transform().position());
    p->SetMaxGiftPosition(from);
    p->AnimatePart1(false, true);
  });
  // If a button was tapped within this half second, the popup is already active and Open ignores
  // the call.
  engine::Tweens::DelayedCall(canvas, 0.5f,
                              [popup, travelRef] { Open(popup, travelRef, kTravel, std::nullopt); });
}

}  // namespace

// Only names the scene and its builder; nothing is created until the scene is loaded.
void SuitcaseScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

}  // namespace game
