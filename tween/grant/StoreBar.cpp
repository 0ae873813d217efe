/*
 * Shows the coin count and animates it with a ticker, two pulses and a burst. Build creates a
 * complete bar, while Attach adds the same behaviour to a counter that already exists. SetUp finds
 * the sibling components once and is called by the ticker, pulse and order-changing methods
 * themselves, so these can be used before Start. The sorting order found at that moment is what
 * RevertStortingOrder later restores.
 */
#include "tween/grant/StoreBar.h"

#include <vector>

#include "app/economy/PlayerManager.h"
#include "app/extensions/IntExtensions.h"
#include "app/ui/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/settings/TweenRecipes.h"

namespace game {

namespace {

std::shared_ptr<ScaleTweenSettings> Pulse(float scale, float seconds) {
  auto s = TweenRecipes::ScaleTo(scale, seconds, easeOutQuad);
  s->ScaleLoopCount = 2;  // out and back
  s->LoopType = pingPong;
  return s;
}

}  // namespace

StoreBar* StoreBar::Build(engine::GameObject* parent, engine::Vector2 centre, bool withPlus) {
  const engine::Vector2 size{360, 110};
  // The bar's own canvas lies on an empty rect: a nested canvas draws its children, not itself.
  engine::GameObject* bar = UiKit::Rect("CoinBar", parent, centre, size);
  UiKit::CounterParts parts = UiKit::Counter("Pill", bar, centre, size, "coin", "0");
  bar->AddComponent<engine::Canvas>();
  bar->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  engine::GameObject* icon = parts.icon->gameObject();
  bar->AddComponent<TextTicker>();
  // The icon pulse must be added before the bar pulse, because SetUp tells the two scale tweens
  // apart by their order on the object. Attach follows the same order.
  TweenRecipes::AddScale(bar, icon, Pulse(1.25f, 0.12f), "IconPulse");
  TweenRecipes::AddScale(bar, bar, Pulse(1.08f, 0.1f), "BarPulse");
  auto* store = bar->AddComponent<StoreBar>();
  store->coinText = parts.value;
  store->backgroundGO = bar;
  store->iconGO = icon;
  store->iconParticles = UiKit::Burst("IconParticles", bar, UiKit::CentreOf(icon), UiKit::BurstKind::Sparkle);
  // Centres the plus in a square as tall as the bar at its right end: 360 / 2 - 110 / 2 puts it
  // 125 units right of the centre. Its side is 90, which leaves 10 units to the edge.
  const engine::Vector2 plusAt{centre.x + size.x / 2 - size.y / 2, centre.y};
  store->plusGO = UiKit::Picture("Plus", bar, plusAt, {size.y - 20, size.y - 20}, "plus")->gameObject();
  store->showPlusOnStart = withPlus;
  return store;
}

// The value's parent becomes the bar. Returns null when there is no value or it has no parent;
// without an icon, the parent itself takes the icon's pulse and burst.
StoreBar* StoreBar::Attach(engine::Text* value, engine::GameObject* icon) {
  engine::Transform* parent = value ? value->transform().parent() : nullptr;
  if (!parent) return nullptr;
  engine::GameObject* pill = parent->gameObject();
  pill->AddComponent<TextTicker>();
  TweenRecipes::AddScale(pill, icon ? icon : pill, Pulse(1.25f, 0.12f), "IconPulse");
  TweenRecipes::AddScale(pill, pill, Pulse(1.08f, 0.1f), "BarPulse");
  auto* store = pill->AddComponent<StoreBar>();
  store->coinText = value;
  store->backgroundGO = pill;
  store->iconGO = icon ? icon : pill;
  store->iconParticles =
      UiKit::Burst("IconParticles", pill, UiKit::CentreOf(icon ? icon : pill), UiKit::BurstKind::Sparkle);
  // Keeps the text the counter already shows, instead of replacing it with the player's coins in
  // Start.
  store->setPlayerCoinCountOnStart = false;
  return store;
}

void StoreBar::Start() {
  // The count is written before SetUp hands the text to the ticker, unless an earlier call has
  // already run SetUp.
  if (setPlayerCoinCountOnStart) DisplayPlayerCoinCount();
  TogglePlus(showPlusOnStart);
  SetUp();
}

// Runs once only. A second pass after ChangeStortingOrder would record the changed order as the
// initial one.
void StoreBar::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  if (setupValuesInCode) {
    textTicker = gameObject()->GetComponent<TextTicker>();
    std::vector<ScaleTweenSO*> pulses = gameObject()->GetComponents<ScaleTweenSO>();
    // Index 0 is the icon's pulse and index 1 the bar's. With fewer tweens the missing reference
    // is not set here, and its play method does nothing if it is empty.
    if (!pulses.empty()) iconPulse = pulses[0];
    if (pulses.size() > 1) barPulse = pulses[1];
    canvas = gameObject()->GetComponent<engine::Canvas>();
  }
  if (TextTicker* ticker = textTicker.get()) ticker->Setup(coinText.get());
  // Attach adds no canvas, so a pill may have none. Then no initial order is recorded and the
  // order methods leave everything as it is.
  if (engine::Canvas* c = canvas.get()) {
    initialSortingOrder = c->sortingOrder;
    initialOverride_ = c->overrideSorting;
  }
}

// Shows 0 when no player manager exists.
void StoreBar::DisplayPlayerCoinCount() {
  PlayerManager* economy = PlayerManager::instance.get();
  DisplayCustomCoinCount(economy ? economy->GetCoins() : 0);
}

void StoreBar::DisplayCustomCoinCount(int coins) {
  if (engine::Text* text = coinText.get())
    text->SetText(IntExtensions::ConvertToFormattedString(coins, "{0:n0}"));
}

void StoreBar::TickCurrentNumber(int amountToAdd) {
  SetUp();
  if (TextTicker* ticker = textTicker.get()) ticker->DoTick(amountToAdd, nullptr);
}

// The new number is written first, so the ticker starts with that text in place.
void StoreBar::TickNewNumber(int newNumber, int amountToAdd) {
  DisplayCustomCoinCount(newNumber);
  TickCurrentNumber(amountToAdd);
}

void StoreBar::SetTickerDuration(float seconds) {
  SetUp();
  if (TextTicker* ticker = textTicker.get()) ticker->TotalDuration = seconds;
}

void StoreBar::PlayIconPulse() {
  SetUp();
  if (ScaleTweenSO* pulse = iconPulse.get()) pulse->Play();
}

void StoreBar::PlayBarPulse() {
  SetUp();
  if (ScaleTweenSO* pulse = barPulse.get()) pulse->Play();
}

void StoreBar::PlayIconParticles() {
  if (engine::ParticleSystem* particles = iconParticles.get()) particles->Play();
}

void StoreBar::TogglePlus(bool show) {
  if (engine::GameObject* plus = plusGO.get()) plus->SetActive(show);
}

// Changes only the alpha, so the bar stays active while hidden and its components remain in place.
void StoreBar::ToggleShowCV(bool show) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = show ? 1.f : 0.f;
}

// Does not run SetUp, so it reads 0 until the canvas reference has been filled.
int StoreBar::GetSortingOrder() const {
  const engine::Canvas* c = canvas.get();
  return c ? c->sortingOrder : 0;
}

void StoreBar::ChangeStortingOrder(int order) {
  // Must come before the writes below, so that the original order and override flag are recorded
  // while they are still untouched.
  SetUp();
  if (engine::Canvas* c = canvas.get()) {
    c->overrideSorting = true;
    c->sortingOrder = order;
  }
}

// Restores both the order and the override flag. Without a recorded order it does nothing, and it
// can be called repeatedly because the record is kept.
void StoreBar::RevertStortingOrder() {
  if (engine::Canvas* c = canvas.get(); c && initialSortingOrder) {
    c->sortingOrder = *initialSortingOrder;
    c->overrideSorting = initialOverride_;
  }
}

engine::Transform* StoreBar::GetBackgroundTransform() const {
  engine::GameObject* background = backgroundGO.get();
  return background ? &background->transform() : nullptr;
}

engine::Transform* StoreBar::GetIconRectTransform() const {
  engine::GameObject* icon = iconGO.get();
  return icon ? &icon->transform() : nullptr;
}

}  // namespace game
