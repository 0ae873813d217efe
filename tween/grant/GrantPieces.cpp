/*
 * Assembles coins, power-up icons and text pops from UI kit parts, tweens and a component. Each
 * builder makes the object and its children, adds the tweens to the piece's root, then adds the
 * component and fills in its references. Coins and power-ups also get a path container under a
 * separate parent, which their flight tween is given as its targets. The order of the Add calls
 * matters, because the animation code finds tweens of one kind by their order.
 */
#include "tween/grant/GrantPieces.h"

#include <vector>

#include "app/economy/Items.h"
#include "app/ui/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/settings/TweenRecipes.h"

namespace game {

namespace {

using engine::Vector2;
using R = TweenRecipes;

// The path's points, from the start: two bends, then the two landing points.
engine::GameObject* Path(const std::string& name, engine::GameObject* paths, Vector2 centre,
                         const std::vector<Vector2>& bends) {
  // Every point is placed from the same centre as the piece, so the path starts exactly on it.
  // With two bends the container has five children in flight order: Start, Bend1, Bend2, Landing
  // and LandingEnd. Both landing points begin at the same spot.
  engine::GameObject* container = UiKit::Rect(name + "FlyTargets", paths, centre, {10, 10});
  UiKit::Rect("Start", container, centre, {10, 10});
  for (std::size_t i = 0; i < bends.size(); ++i)
    UiKit::Rect("Bend" + std::to_string(i + 1), container, centre + bends[i], {10, 10});
  UiKit::Rect("Landing", container, centre + Vector2{0, 800}, {10, 10});
  UiKit::Rect("LandingEnd", container, centre + Vector2{0, 800}, {10, 10});
  return container;
}

// Adds the group that fades a piece and makes it ignore input, so a piece flying over a button
// does not take its touches. Returns the same object so that calls can be nested.
engine::GameObject* Group(engine::GameObject* object, float alpha) {
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  group->interactable = false;
  group->blocksRaycasts = false;
  return object;
}

}  // namespace

// An entry that matches but has no image name is passed over and the search goes on; the fallback
// is used only when the whole list gives nothing.
std::string GrantPieces::ItemIcon(ItemIDs item) {
  for (const ItemInfo& info : Items::AllItems)
    if (info.ID == item && !info.ImageName.empty()) return info.ImageName;
  return "coins";
}

AnimatedCoinComponent* GrantPieces::Coin(const std::string& name, engine::GameObject* coins,
                                         engine::GameObject* paths, Vector2 centre) {
  // The coin is hidden twice, by alpha 0 and by scale 0, so both the fade-in and the scale-up must
  // play before it shows.
  engine::GameObject* coin = Group(UiKit::Rect(name, coins, centre, {kCoinSize, kCoinSize}), 0);
  coin->transform().SetLocalScale({0, 0, 0});
  engine::GameObject* picture =
      UiKit::Picture("CoinImage", coin, centre, {kCoinSize, kCoinSize}, "coin")->gameObject();
  engine::ParticleSystem* burst = UiKit::Burst("Burst", coin, centre, UiKit::BurstKind::Sparkle);
  // The tween sits on the coin but turns only the picture, so the coin's own rotation and its
  // burst are left alone. ResetRotation straightens that same picture.
  R::AddRotate(coin, picture, R::RotateBy(360, 0.6f, easeOutQuad), "Spin");
  R::AddScale(coin, coin, R::ScaleTo(1, 0.3f, easeOutBack), "ScaleUp");
  auto* flight = R::AddPath(coin, coin, R::WorldPath(kCoinFlightSeconds, easeInQuad), "Flight");
  // Fade-in must be added before fade-out: both are fades, and only their order tells them apart
  // by kind.
  R::AddFade(coin, coin, R::FadeTo(1, 0.2f), "FadeIn");
  R::AddFade(coin, coin, R::FadeTo(0, 0.15f), "FadeOut");
  auto* component = coin->AddComponent<AnimatedCoinComponent>();
  component->coinImageGO = picture;
  component->burstParticles = burst;
  // The bends swing 90 units left and then 60 right of the centre on the way up, which gives the
  // coin a curved flight.
  component->flyTargetsContainer = Path(name, paths, centre, {{-90, 150}, {60, 420}});
  flight->SetSplineTargets(component->flyTargetsContainer.get());
  return component;
}

AnimatedPowerupComponent* GrantPieces::Powerup(const std::string& name, engine::GameObject* powerups,
                                               engine::GameObject* paths, Vector2 centre, ItemIDs item) {
  // The alpha is already 1 and only the zero scale hides the icon, which is why it has a fade-out
  // but no fade-in.
  engine::GameObject* icon = Group(UiKit::Rect(name, powerups, centre, {kPowerupSize, kPowerupSize}), 1);
  icon->transform().SetLocalScale({0, 0, 0});
  engine::Image* picture =
      UiKit::Picture("ItemImage", icon, centre, {kPowerupSize, kPowerupSize}, ItemIcon(item));
  // The label sits 85 units below the centre: half of the 150-unit icon plus a gap of 10. It
  // starts empty and is filled through SetAmountText.
  engine::Text* amount = UiKit::Label("Amount", icon, centre + Vector2{0, -kPowerupSize / 2 - 10},
                                      kPowerupSize * 1.4f, UiStyle::Role::Number, "", UiStyle::kOnDark);
  engine::ParticleSystem* burst = UiKit::Burst("Burst", icon, centre, UiKit::BurstKind::Sparkle);
  R::AddScale(icon, icon, R::ScaleTo(1, 0.35f, easeOutBack), "ScaleUp");
  auto* flight = R::AddPath(icon, icon, R::WorldPath(kPowerupFlightSeconds, easeInOutQuad), "Flight");
  R::AddFade(icon, icon, R::FadeTo(0, 0.2f), "FadeOut");
  auto* component = icon->AddComponent<AnimatedPowerupComponent>();
  component->itemID = item;
  component->itemImage = picture;
  component->amountTMPro = amount;
  component->burstParticles = burst;
  component->flyTargetsContainer = Path(name, paths, centre, {{0, 140}, {0, 400}});
  flight->SetSplineTargets(component->flyTargetsContainer.get());
  return component;
}

// The root starts at alpha 0 while the label and picture start at 1, so the pop stays unseen until
// ToggleShow(true), even if its tweens play.
AnimatedTextPopComponent* GrantPieces::TextPop(const std::string& name, engine::GameObject* parent,
                                               Vector2 centre, const std::string& text,
                                               const std::string& picture) {
  engine::GameObject* pop = Group(UiKit::Rect(name, parent, centre, {700, 220}), 0);
  engine::GameObject* label = Group(
      UiKit::Label("Text", pop, centre, 700, UiStyle::Role::BigNumber, text, UiStyle::kGold)->gameObject(),
      1);
  engine::GameObject* image = Group(
      UiKit::Picture("Image", pop, centre + Vector2{0, 150}, {160, 160}, picture.empty() ? "coin" : picture)
          ->gameObject(),
      1);
  // Without a picture the image is still built, with a stand-by icon, and then switched off. Its
  // tweens are therefore present in both cases and the component finds the same places.
  if (picture.empty()) image->SetActive(false);
  // These six tweens must keep this order: the component takes the scales as text up, text down,
  // image up, and the fades as text, then image.
  R::AddScale(pop, label, R::ScaleTo(1, 0.35f, easeOutBack), "TextScaleUp");
  R::AddRise(pop, label, R::Rise(140, 1.2f, easeOutQuad), "TextRise");
  R::AddScale(pop, label, R::ScaleTo(0, 0.3f, easeInBack, 1.0f), "TextScaleDown");
  R::AddFade(pop, label, R::FadeTo(0, 0.3f), "TextFadeOut");
  R::AddScale(pop, image, R::ScaleTo(1, 0.35f, easeOutBack), "ImageScaleUp");
  R::AddFade(pop, image, R::FadeTo(0, 0.3f, 1.0f), "ImageFadeOut");
  auto* component = pop->AddComponent<AnimatedTextPopComponent>();
  component->textObject = label;
  component->imageGO = image;
  return component;
}

}  // namespace game
