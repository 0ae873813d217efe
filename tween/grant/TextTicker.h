#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tween/settings/Tweenums.h"

namespace game {

// Makes a shown number count up to a new value: an eased value tween, the text rewritten on
// every (TickChunks + 1)th rise of the whole value, and the final number written at the end.
class TextTicker : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> tMProText;
  float TotalDuration = 3;
  int TickChunks = 3;
  TweenEaseType ValueEase = easeOutCubic;
  std::string StringFormat = "{0:n0}";
  int32_t valueTweenID = 0;

  void Setup(engine::Text* tmpro) { tMProText = tmpro; }
  // The text element on the ticker's own object.
  void Setup();
  void SetAllSettings(float duration, int chunks, TweenEaseType ease);
  void SetAllSettings(float duration, int chunks, TweenEaseType ease, const std::string& format);
  void SetTickCount(int chunks) { TickChunks = chunks; }
  void SetFormattedText(int intText);
  // The number made of the text's digits, formatted.
  void SetFormattedText(const std::string& stringText);
  // The number made of the digits of the current text (0, with an error log, without a digit).
  int GetTextAsInt() const;
  std::string GetTextAsString() const;
  float GetTotalDuration() const { return TotalDuration; }
  // Counts the shown number up by numToAdd, then runs onTickComplete. A count started while
  // another runs takes over from it: it ends on the earlier target plus numToAdd, and both
  // completion actions run, the earlier first.
  void DoTick(int numToAdd, std::function<void()> onTickComplete);

 private:
  struct Count {
    int finalCount = 0;
    int previousCount = 0;
    int chunker = 0;
    std::function<void()> onComplete;
  };
  void Tick(Count& count, float value);
  std::shared_ptr<Count> running_;
};

}  // namespace game
