/*
 * Decides whether the time-limited starter offer is on, keeps its stored start time, and runs the
 * component that shows its box. The static rules build on one another: ShouldShow checks level,
 * purchase and start, then asks HasTimeLeft, which relies on TimeRemaining. TimeRemaining writes a
 * start when none is stored, so callers that must not begin the offer check for the
 * "StarterPackStarted" key first. Start fills the box, Update refreshes the countdown and closes
 * the box once the offer ends, and closed_ makes either way of closing happen once.
 */
#include "app/store/StarterBundle.h"

#include <cctype>
#include <cstdio>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/startup/AppManager.h"
#include "app/startup/HomeServices.h"
#include "app/store/StoreGui.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// The mark is the sign bit of the stored 64-bit number, so a packed time is written as a negative
// decimal while plain ticks stay positive.
constexpr uint64_t kLocalMark = uint64_t{1} << 63;

// Null while no player manager exists; callers check it before use.
PlayerData* Data() {
  PlayerManager* economy = PlayerManager::instance.get();
  return economy ? &economy->Data() : nullptr;
}

// Ticks of 5, for example, become "-9223372036854775803"; ReadStoredTime masks the mark off again
// and gets 5.
std::string Packed(engine::DateTime utc) {
  return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | kLocalMark));
}

}  // namespace

// Returns a copy, so a caller's settings stay the same even if the remote ones are replaced
// meanwhile.
StarterPackInfo StarterBundle::Info() {
  AppManager* app = AppManager::i.get();
  return app && app->starterPackInfo ? *app->starterPackInfo : StarterPackInfo{};
}

std::optional<engine::DateTime> StarterBundle::ReadStoredTime(const std::string& text) {
  const std::optional<int64_t> value = engine::ParseInteger<int64_t>(text);
  if (!value) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(*value);
  if (bits & kLocalMark) {
    const auto ticks = static_cast<int64_t>(bits & ~kLocalMark);
    // Both branches check the range before building a date-time, so an oversized number reads as
    // no time at all.
    if (ticks > engine::DateTime::MaxTicks) return std::nullopt;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
  }
  if (*value < 0 || *value > engine::DateTime::MaxTicks) return std::nullopt;
  // Plain ticks carry no zone, so they are taken in the device's current one and converted before
  // being compared with UTC times.
  return engine::DateTime(*value, engine::DateTimeKind::Local).ToUniversalTime();
}

engine::TimeSpan StarterBundle::TimeRemaining() {
  PlayerData* data = Data();
  const engine::DateTime now = engine::Clock::UtcNow();
  if (data && data->StarterPackStarted().empty()) data->SetStarterPackStarted(Packed(now));
  // Without player data the start counts as now, which leaves the full duration. With a 3-day
  // offer started a day ago, the result is 2 days.
  const std::optional<engine::DateTime> start =
      ReadStoredTime(data ? data->StarterPackStarted() : Packed(now));
  if (!start) {
    // An unreadable start ends the offer rather than renewing it for ever.
    engine::Debug::LogWarning("StarterBundle - the stored start does not read; the offer is over");
    return engine::TimeSpan(-1);
  }
  return engine::TimeSpan::FromDays(Info().expiresAfterXDays) - (now - *start);
}

bool StarterBundle::HasTimeLeft() { return TimeRemaining().ticks > 0; }

bool StarterBundle::ShouldShow() {
  PlayerData* data = Data();
  // The level must be past the threshold: with showAfterLevel at 10, level 10 still hides the
  // offer and level 11 shows it.
  if (!data || data->CurrentLevel() <= Info().showAfterLevel) return false;
  // The key is tested before HasTimeLeft, because that call would otherwise store a start and
  // begin the offer just by asking.
  if (data->StarterPackPurchased() || !platform::Prefs::HasKey("StarterPackStarted")) return false;
  return HasTimeLeft();
}

engine::TimeSpan StarterBundle::TimeToNextAutoPopup() {
  const engine::DateTime now = engine::Clock::UtcNow();
  // A last popup that does not read counts as long past.
  const std::optional<engine::DateTime> shown =
      ReadStoredTime(platform::Prefs::GetString("starterPackLastShown", ""));
  if (!shown) return engine::TimeSpan(-1);
  // With a 24-hour cooldown and a popup shown 20 hours ago, 4 hours remain.
  return engine::TimeSpan::FromHours(Info().cooldownTimeHours) - (now - *shown);
}

std::string StarterBundle::TimeLeftText(engine::TimeSpan span) {
  if (span.ticks < 0) span = engine::TimeSpan(0);
  char text[64];
  std::snprintf(text, sizeof text, "%dD %02d:%02d:%02d", span.Days(), span.Hours(), span.Minutes(),
                span.Seconds());
  return std::string("<align=\"left\">") + text;
}

// Minutes are cut off, not rounded: 2 days, 23 hours and 59 minutes reads "2d 23h".
std::string StarterBundle::ExpiryText(engine::TimeSpan span) {
  if (span.ticks < 0) span = engine::TimeSpan(0);
  return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "h";
}

std::string StarterBundle::GetStarterText(const std::string& format) {
  // Without a colon, find gives npos and the whole format is kept.
  std::string head = format.substr(0, format.find(':'));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head;
}

// --- the offer's box ----------------------------------------------------------------------

bool StarterBundle::InStarterPopup() const {
  // Walks up from this object to the root; a name that merely begins with the canvas name counts,
  // so a suffix does no harm.
  for (const engine::Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject()->name.rfind(PopupService::kStarterPopupCanvas, 0) == 0) return true;
  return false;
}

void StarterBundle::Start() {
  const StarterPackInfo info = Info();
  PlayerData* data = Data();
  if (!data || data->CurrentLevel() <= info.showAfterLevel) {
    SetEnabled(false);
    CloseAndDestroy();
    return;
  }
  if (!ShouldShow() && !isAttachedPlayLevel) {
    CloseAndDestroy();
    return;
  }
  // Only the play-level copy gets here without a key, since ShouldShow is false without one.
  if (!platform::Prefs::HasKey("StarterPackStarted"))
    data->SetStarterPackStarted(Packed(engine::Clock::UtcNow()));
  ShopBundle bundle;
  bundle.id = "starter";
  bundle.name = info.bundleName;
  bundle.badgeText = info.badgeText;
  bundle.items = info.bundleItems;
  if (ShopBox* box = starterShopBox.get()) {
    // The box's present price text goes into the bundle before setup, as the settings read here
    // supply no price.
    if (box->priceText) bundle.price = box->priceString();
    box->SetupShopBox(bundle);
    if (StoreGui* gui = StoreGui::i.get()) gui->SetStarterShopBox(box);
  }
  if (starterBoxExtraBadgeText) SetExtraBadgeText(GetStarterText(info.timeLeftFormat));
  if (engine::Text* name = starterBoxPackageNameText.get()) name->SetText(info.bundleName);
  engine::Color color;
  // A colour text that does not parse leaves the box's own colour.
  if (ShopBox* box = starterShopBox.get();
      box && engine::Color::TryParseHtml(info.bundleBackColor.c_str(), color))
    box->SetColor(color);
  if (engine::GameObject* back = starterBoxBackBtn.get()) back->SetActive(InStarterPopup());
  SetTimeLeftText(TimeRemaining());
  if (engine::GameObject* box = starterBox.get()) box->SetActive(true);
}

void StarterBundle::Update() {
  engine::Text* timeLeft = starterBoxTimeLeftText.get();
  // The key check also keeps the countdown from starting the offer through TimeRemaining.
  if (closed_ || !timeLeft || !timeLeft->gameObject()->activeInHierarchy() ||
      !platform::Prefs::HasKey("StarterPackStarted"))
    return;
  SetTimeLeftText(TimeRemaining());
  const StoreGui* gui = StoreGui::i.get();
  // While the purchase result is showing the box stays, even if the offer has just been bought; it
  // closes on a later frame.
  if (!ShouldShow() && !(gui && gui->IsPurchaseStatusShowing())) CloseAndDestroy();
}

void StarterBundle::CloseAndDestroy() {
  // Only the popup this box is in is closed, and its count over the home screen is given back;
  // the play-level popup's copy just goes.
  if (InStarterPopup()) {
    ClosePopup();
    return;
  }
  if (closed_) return;
  closed_ = true;
  engine::Destroy(gameObject());
}

void StarterBundle::ClosePopup() {
  if (closed_) return;
  // Set before the popup is killed, so a repeated call cannot lower the home screen's popup count
  // twice.
  closed_ = true;
  PopupService::KillPopup(false);
  ToggleOffPopupOpen();
}

void StarterBundle::ToggleOffPopupOpen() {
  HomeServices::TogglePopupStatusBool(false);
  // A chapter reward that waited for the offer to close comes now (once per home scene).
  HomeServices::CheckAndGrantProgressReward();
}

void StarterBundle::SetExtraBadgeText(const std::string& text) {
  if (engine::Text* badge = starterBoxExtraBadgeText.get()) badge->SetText(text);
}

void StarterBundle::SetTimeLeftText(engine::TimeSpan span) {
  if (engine::Text* text = starterBoxTimeLeftText.get()) text->SetText(TimeLeftText(span));
}

}  // namespace game
