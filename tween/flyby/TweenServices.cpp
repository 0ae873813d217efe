/*
 * Holds, in file-level variables, the fact-panel hosts, keyword replacer and hearts source that
 * the tween code shares. Each host is kept as a component reference and cast to its interface on
 * every read. The replacer and the hearts source each have a fallback, so a caller gets an answer
 * when neither was set.
 */
#include "tween/flyby/TweenServices.h"

#include <algorithm>

#include "app/economy/PlayerData.h"
#include "app/economy/TimerRules.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "app/services/AppLocations.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"

namespace game {
namespace {

engine::Ref<engine::Component> g_gameFacts, g_homeFacts;
std::function<std::string(const std::string&)> g_keywords;
std::shared_ptr<IHeartsSource> g_hearts;

// Gives null both for a reference that holds nothing and for a component that does not implement
// the interface, so callers need one check.
IFactPanelHost* AsHost(const engine::Ref<engine::Component>& ref) {
  return dynamic_cast<IFactPanelHost*>(ref.get());
}

}  // namespace

IFactPanelHost* TweenServices::GameFacts() { return AsHost(g_gameFacts); }
void TweenServices::SetGameFacts(engine::Component* host) { g_gameFacts = host; }
IFactPanelHost* TweenServices::HomeFacts() { return AsHost(g_homeFacts); }
void TweenServices::SetHomeFacts(engine::Component* host) { g_homeFacts = host; }

std::string TweenServices::TextKeywordReplacer(const std::string& text) {
  return g_keywords ? g_keywords(text) : AppLocations::TextKeywordReplacer(text);
}
void TweenServices::SetTextKeywordReplacer(std::function<std::string(const std::string&)> replacer) {
  g_keywords = std::move(replacer);
}

// Creates the stored source on first use, and again after SetHearts(nullptr). Listeners belong to
// one source and are not carried to the next. Do not keep the returned reference across a
// SetHearts call, which drops this class's share of the old source.
IHeartsSource& TweenServices::Hearts() {
  if (!g_hearts) g_hearts = std::make_shared<StoredHearts>();
  return *g_hearts;
}
void TweenServices::SetHearts(std::shared_ptr<IHeartsSource> hearts) { g_hearts = std::move(hearts); }

int StoredHearts::GetHearts() {
  // A stored count the game cannot hold reads as the nearest one it can.
  return std::clamp(PlayerData::GetIntByName("NumHearts", MaxFreeHearts), 0, MaxFreeHearts);
}

// The time left is the stored time plus the period, minus now. With 10:00 stored and 1800 seconds,
// 10:10 leaves 20 minutes, while 10:45 gives minus 15 and is raised to zero.
std::string StoredHearts::NextHeartIn() {
  if (GetHearts() >= MaxFreeHearts) return "FULL";
  const engine::DateTime now = engine::Clock::UtcNow();
  const int period = std::max(0, PlayerData::GetIntByName("NextHeartDuration", 1800));
  // Now is also the fallback for the stored time, so both sides of the subtraction use the same
  // instant and a missing time gives one full period.
  const engine::DateTime next = PlayerPrefsExtension::GetDateTime("NextHeartTime", now).AddSeconds(period);
  engine::TimeSpan left = next - now;
  if (left.ticks < 0) left = engine::TimeSpan(0);
  return TimerRules::ClockText(left, false);
}

engine::ListenerHandle StoredHearts::AddHeartChangeListener(std::function<void()> listener) {
  return listeners_.AddListener(std::move(listener));
}
void StoredHearts::RemoveHeartChangeListener(engine::ListenerHandle handle) {
  listeners_.RemoveListener(handle);
}

}  // namespace game
