/*
 * Maps an ease number to a plain function of the pass fraction t, through a table indexed by that
 * number. The functions share one signature so that they fit the table, though only the three back
 * eases let the overshoot shape their result. EaseValue neither clamps t nor keeps the result
 * within 0..1, and the back and elastic eases do leave that range. Shake and punch evaluate
 * keyframed curves that are built on first use and shared from then on.
 */
#include "engine/tweening/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/tweening/AnimationCurve.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

using EaseFn = float (*)(float t, float overshoot);

float Linear(float t, float) { return t; }
float InQuad(float t, float) { return t * t; }
float OutQuad(float t, float) { return 1 - (1 - t) * (1 - t); }
// The two halves meet at 0.5: just below it 2 * 0.25 comes to 0.5, and from there on 1 - 1 / 2
// gives the same. The higher powers join the same way.
float InOutQuad(float t, float) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }
float InCubic(float t, float) { return t * t * t; }
float OutCubic(float t, float) { return 1 - std::pow(1 - t, 3.f); }
float InOutCubic(float t, float) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }
float InQuart(float t, float) { return t * t * t * t; }
float OutQuart(float t, float) { return 1 - std::pow(1 - t, 4.f); }
float InOutQuart(float t, float) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2; }
float InQuint(float t, float) { return t * t * t * t * t; }
float OutQuint(float t, float) { return 1 - std::pow(1 - t, 5.f); }
float InOutQuint(float t, float) {
  return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
}
float InSine(float t, float) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t, float) { return std::sin(t * kPi / 2); }
float InOutSine(float t, float) { return -(std::cos(kPi * t) - 1) / 2; }
// Without the test the start would be 2^-10, about 0.001, and not exactly 0; OutExpo and InOutExpo
// pin their ends likewise.
float InExpo(float t, float) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float OutExpo(float t, float) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float InOutExpo(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}
// The max keeps rounding, or a t outside 0..1, from handing sqrt a negative number and getting
// NaN.
float InCirc(float t, float) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float OutCirc(float t, float) { return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t, float) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}
// Four parabolas that touch 1 where they join. As n equals d squared, the first reaches 1 at t = 1
// / d; the next, centred on 1.5 / d, dips to 0.75 and is back at 1 at 2 / d.
float OutBounce(float t, float) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t, float o) { return 1 - OutBounce(1 - t, o); }
float InOutBounce(float t, float o) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t, o)) / 2 : (1 + OutBounce(2 * t - 1, o)) / 2;
}
// At overshoot 1 the value dips to about -0.1 near t = 0.42 before it climbs; at overshoot 0 it is
// a plain cubic.
float InBack(float t, float o) {
  float s = kBack * o;
  return (s + 1) * t * t * t - s * t * t;
}
float OutBack(float t, float o) {
  float s = kBack * o;
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float o) {
  // The extra 1.525 makes up for each half being drawn at half height, so the swing stays at about
  // 0.1.
  float s = kBack * o * 1.525f;
  if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
  float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}
float InElastic(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c = 2 * kPi / 4.5f;
  return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}
// A damped sine that settles on the end value.
float Spring(float t, float) {
  // Past 1 the base 1 - t would be negative, and pow with the exponent 2.2 would give NaN.
  t = std::clamp(t, 0.f, 1.f);
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}
float ShakeEase(float t, float) { return ShakeCurve().Evaluate(t); }
float PunchEase(float t, float) { return PunchCurve().Evaluate(t); }

// The index is the ease number, so the order must match Ease exactly; the first Linear fills the
// place of None, and quad alone lists out before in.
constexpr std::array<EaseFn, 35> kTable = {
    Linear,   Linear,     OutQuad,   InQuad,     InOutQuad,    InCubic,  OutCubic,  InOutCubic,  InQuart,
    OutQuart, InOutQuart, InQuint,   OutQuint,   InOutQuint,   InSine,   OutSine,   InOutSine,   InExpo,
    OutExpo,  InOutExpo,  InCirc,    OutCirc,    InOutCirc,    InBounce, OutBounce, InOutBounce, InBack,
    OutBack,  InOutBack,  InElastic, OutElastic, InOutElastic, Spring,   ShakeEase, PunchEase};

}  // namespace

float EaseValue(int32_t ease, float t, float overshoot) {
  // Loop modes 35 to 37 and the curve number 38 also end up as linear.
  if (ease < 0 || ease >= static_cast<int32_t>(kTable.size())) ease = Ease::Linear;
  return kTable[static_cast<size_t>(ease)](t, overshoot);
}

const AnimationCurve& ShakeCurve() {
  static const AnimationCurve curve{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
  return curve;
}

const AnimationCurve& PunchCurve() {
  static const AnimationCurve curve{{0, 0},
                                    {0.112586f, 0.9976035f},
                                    {0.3120486f, -0.1720615f},
                                    {0.4316337f, 0.07030682f},
                                    {0.5524869f, -0.03141804f},
                                    {0.6549395f, 0.003909959f},
                                    {0.770987f, -0.009817753f},
                                    {0.8838775f, 0.001939224f},
                                    {1, 0}};
  return curve;
}

}  // namespace engine
