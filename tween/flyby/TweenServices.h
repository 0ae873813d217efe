#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace game {

// A screen whose new-location popup can fade its fact panel in.
class IFactPanelHost {
 public:
  virtual ~IFactPanelHost() = default;
  virtual void FadeInFact() = 0;
};

// The hearts as the counters show them: the economy's when it is set, else the stored values.
class IHeartsSource {
 public:
  virtual ~IHeartsSource() = default;
  virtual int GetHearts() = 0;
  // "FULL" at the cap, else the time to the next heart.
  virtual std::string NextHeartIn() = 0;
  // Called after every change of the hearts; removed by the handle.
  virtual engine::ListenerHandle AddHeartChangeListener(std::function<void()> listener) = 0;
  virtual void RemoveHeartChangeListener(engine::ListenerHandle handle) = 0;
};

// Where the tween components reach the screens above them. Hosts are held by handle, so a
// screen that has gone (a scene unloaded under a surviving overlay) reads as none.
class TweenServices {
 public:
  // The game scene's manager and the home screen; each must also be an IFactPanelHost.
  static IFactPanelHost* GameFacts();
  static void SetGameFacts(engine::Component* host);
  static IFactPanelHost* HomeFacts();
  static void SetHomeFacts(engine::Component* host);
  // The level's keywords filled into a text (AppLocations::TextKeywordReplacer unless a test sets one).
  static std::string TextKeywordReplacer(const std::string& text);
  static void SetTextKeywordReplacer(std::function<std::string(const std::string&)> replacer);
  static IHeartsSource& Hearts();
  // nullptr restores the stored values.
  static void SetHearts(std::shared_ptr<IHeartsSource> hearts);
};

// The hearts read from the stored values, for as long as no economy is set. Whoever writes the
// stored hearts calls Changed().
class StoredHearts final : public IHeartsSource {
 public:
  static constexpr int MaxFreeHearts = 5;
  int GetHearts() override;
  std::string NextHeartIn() override;
  engine::ListenerHandle AddHeartChangeListener(std::function<void()> listener) override;
  void RemoveHeartChangeListener(engine::ListenerHandle handle) override;
  void Changed() { listeners_.Invoke(); }

 private:
  engine::UIEvent<> listeners_;
};

}  // namespace game
