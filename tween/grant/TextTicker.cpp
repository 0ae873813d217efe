/*
 * Animates the number in a text element up to a new value. DoTick takes the start from the text
 * itself and keeps the target in a shared Count; tween updates go through Tick, which thins out
 * the text writes, and completion writes the exact target. running_ holds the latest Count so that
 * a later DoTick can build on it.
 */
#include "tween/grant/TextTicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/extensions/IntExtensions.h"
#include "app/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"

namespace game {

void TextTicker::Setup() { tMProText = gameObject()->GetComponent<engine::Text>(); }

void TextTicker::SetAllSettings(float duration, int chunks, TweenEaseType ease) {
  TotalDuration = duration;
  TickChunks = chunks;
  ValueEase = ease;
}

void TextTicker::SetAllSettings(float duration, int chunks, TweenEaseType ease, const std::string& format) {
  SetAllSettings(duration, chunks, ease);
  StringFormat = format;
}

void TextTicker::SetFormattedText(int intText) {
  if (tMProText) tMProText->SetText(IntExtensions::ConvertToFormattedString(intText, StringFormat));
}

void TextTicker::SetFormattedText(const std::string& stringText) {
  SetFormattedText(StringExtensions::ConvertToInt(stringText));
}

int TextTicker::GetTextAsInt() const { return StringExtensions::ConvertToInt(GetTextAsString()); }

std::string TextTicker::GetTextAsString() const { return tMProText ? tMProText->text() : std::string(); }

void TextTicker::DoTick(int numToAdd, std::function<void()> onTickComplete) {
  const int shown = GetTextAsInt();
  auto count = std::make_shared<Count>();
  int base = shown;
  std::function<void()> earlier;
  // running_ stays set after a count ends, so the tween check tells whether it is still live.
  // Adding 30 while a count from 100 to 150 shows 120 gives a new count from 120 to 180.
  if (running_ && engine::Tweens::IsTweening(valueTweenID)) {
    // Starting from the number shown mid-count would lose what the running count still adds.
    base = running_->finalCount;
    earlier = std::move(running_->onComplete);
    engine::Tweens::Cancel(valueTweenID);
  }
  // Summed in 64 bits, so 2147483647 + 1 clamps to the int maximum instead of overflowing.
  const int64_t target = static_cast<int64_t>(base) + numToAdd;
  count->finalCount = static_cast<int>(
      std::clamp<int64_t>(target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  count->onComplete = [earlier = std::move(earlier), own = std::move(onTickComplete)] {
    if (earlier) earlier();
    if (own) own();
  };
  running_ = count;
  engine::Ref<TextTicker> self(this);
  std::weak_ptr<Count> weak = count;
  valueTweenID = engine::Tweens::Value(gameObject(), static_cast<float>(shown),
                                       static_cast<float>(count->finalCount), TotalDuration)
                     .SetEase(ValueEase)
                     .SetOvershoot(0)
                     .SetOnUpdate([self, weak](float v) {
                       TextTicker* ticker = self.get();
                       auto c = weak.lock();
                       if (ticker && c) ticker->Tick(*c, v);
                     })
                     .SetOnComplete([self, count] {
                       // A float holds every whole number only up to 16777216, so the last text
                       // comes from the int. The completion actions run even if the ticker is
                       // gone.
                       if (TextTicker* ticker = self.get()) ticker->SetFormattedText(count->finalCount);
                       if (count->onComplete) count->onComplete();
                     })
                     .id();
}

void TextTicker::Tick(Count& count, float value) {
  // The int maximum becomes 2147483648 as a float, and casting that to int is undefined without
  // the clamp.
  const double whole =
      std::clamp(std::floor(static_cast<double>(value)), static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  const int w = static_cast<int>(whole);
  // Only a new high counts as a rise; previousCount starts at 0, so zero and negative values are
  // not written here.
  if (w <= count.previousCount) return;
  count.previousCount = w;
  // With TickChunks 3 the fourth rise writes. A jump from 10 to 60 in one update is a single rise.
  if (++count.chunker > TickChunks) {
    if (value <= static_cast<float>(count.finalCount)) SetFormattedText(w);
    count.chunker = 0;
  }
}

}  // namespace game
