#pragma once
#include <cstdint>

namespace engine {

class AnimationCurve;

// The ease and loop-mode numbering that tween settings store: eases 1 to 34, loop modes 35 to 37,
// 38 for a keyframed curve. Plain integers, so stored numbers convert freely.
struct Ease {
  enum : int32_t {
    None = 0,
    Linear = 1,
    OutQuad = 2,
    InQuad = 3,
    InOutQuad = 4,
    InCubic = 5,
    OutCubic = 6,
    InOutCubic = 7,
    InQuart = 8,
    OutQuart = 9,
    InOutQuart = 10,
    InQuint = 11,
    OutQuint = 12,
    InOutQuint = 13,
    InSine = 14,
    OutSine = 15,
    InOutSine = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    Spring = 32,
    Shake = 33,
    Punch = 34,
    LoopOnce = 35,
    LoopClamp = 36,
    LoopPingPong = 37,
    Curve = 38,
  };
};

// The eased fraction of a pass at t (0..1): 0 is the start value, 1 the end value. Any number
// outside 1 to 34 acts as linear. Overshoot scales how far the back eases swing past their
// ends; 1 is the usual amount.
float EaseValue(int32_t ease, float t, float overshoot = 1.f);

// The two named keyframed eases; both end where they began.
const AnimationCurve& ShakeCurve();
const AnimationCurve& PunchCurve();

}  // namespace engine
