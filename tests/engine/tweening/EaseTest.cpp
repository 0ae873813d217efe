// The ease table against the classic easing equations, written here in their (t, b, c, d) form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/tweening/AnimationCurve.h"
#include "engine/tweening/Ease.h"

namespace {
using engine::Ease;
using engine::EaseValue;
constexpr double kPi = 3.14159265358979323846;
// With these values the four-argument equations reduce to a fraction in and an eased fraction out,
// which is what EaseValue returns.
constexpr double b = 0, c = 1, d = 1;

// Four parabolas joined end to end. Each later branch moves t so that zero falls on the low point
// of its own arc, then lifts the arc by a constant so it touches 1 at both ends. For t = 0.75 the
// third branch applies: t becomes about -0.0682, and the result is 0.0352 + 0.9375 = 0.9727.
double OutBounce(double t) {
  // The division is stored back into t, so the branches below compare and use the scaled time.
  if ((t /= d) < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
// The same curve turned back to front and upside down: InBounce(0.25) is 1 - OutBounce(0.75),
// about 0.0273.
double InBounce(double t) { return c - OutBounce(d - t) + b; }

// Flat tangents make each key interval a smoothstep.
double FlatKeys(const std::vector<std::pair<double, double>>& keys, double t) {
  // Keys must be in rising time order, with the first at or before t. A time that falls exactly on
  // a key ends the interval before it, where s is 1, and so gives that key's value.
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      double s = (t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
      return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * (3 * s * s - 2 * s * s * s);
    }
  // Past the last key the value is held.
  return keys.back().second;
}

struct EaseCase {
  int32_t ease;
  const char* name;
  // A std::function lets the table hold plain functions such as InBounce beside the lambdas.
  std::function<double(double)> f;
};

const std::vector<EaseCase>& Cases() {
  // Built on the first call and then shared, so callers may keep the returned reference.
  static const std::vector<EaseCase> cases = {
      {Ease::Linear, "linear", [](double t) { return c * t / d + b; }},
      {Ease::OutQuad, "outQuad",
       [](double t) {
         t /= d;
         // Rises fast and flattens at the end: t = 0.5 gives 0.5 * 1.5 = 0.75.
         return -c * t * (t - 2) + b;
       }},
      {Ease::InQuad, "inQuad",
       [](double t) {
         t /= d;
         return c * t * t + b;
       }},
      {Ease::InOutQuad, "inOutQuad",
       [](double t) {
         // Dividing by half the duration stretches time to 0 to 2, so below 1 means the first
         // half. The new t carries on into the second half's formula.
         if ((t /= d / 2) < 1) return c / 2 * t * t + b;
         --t;
         // For an input of 0.75, t is 1.5 and then 0.5 here, giving -0.5 * (-0.75 - 1) = 0.875.
         return -c / 2 * (t * (t - 2) - 1) + b;
       }},
      {Ease::InCubic, "inCubic",
       [](double t) {
         t /= d;
         return c * t * t * t + b;
       }},
      {Ease::OutCubic, "outCubic",
       [](double t) {
         // Shifting time to -1 to 0 makes the cube climb from -1 to 0 and flatten on arrival;
         // adding 1 brings it to 0 to 1.
         t = t / d - 1;
         return c * (t * t * t + 1) + b;
       }},
      {Ease::InOutCubic, "inOutCubic",
       [](double t) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
         // The stretched second half, 1 to 2, becomes -1 to 0. An input of 0.75 gives t = -0.5 and
         // 0.5 * (-0.125 + 2) = 0.9375.
         t -= 2;
         return c / 2 * (t * t * t + 2) + b;
       }},
      {Ease::InQuart, "inQuart",
       [](double t) {
         t /= d;
         return c * t * t * t * t + b;
       }},
      {Ease::OutQuart, "outQuart",
       [](double t) {
         t = t / d - 1;
         // An even power loses the sign of t and falls from 1 to 0, so it is negated here, unlike
         // the cubic and quintic forms.
         return -c * (t * t * t * t - 1) + b;
       }},
      {Ease::InOutQuart, "inOutQuart",
       [](double t) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
         t -= 2;
         return -c / 2 * (t * t * t * t - 2) + b;
       }},
      {Ease::InQuint, "inQuint",
       [](double t) {
         t /= d;
         return c * t * t * t * t * t + b;
       }},
      {Ease::OutQuint, "outQuint",
       [](double t) {
         t = t / d - 1;
         return c * (t * t * t * t * t + 1) + b;
       }},
      {Ease::InOutQuint, "inOutQuint",
       [](double t) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
         t -= 2;
         return c / 2 * (t * t * t * t * t + 2) + b;
       }},
      {Ease::InSine, "inSine", [](double t) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }},
      {Ease::OutSine, "outSine", [](double t) { return c * std::sin(t / d * (kPi / 2)) + b; }},
      {Ease::InOutSine, "inOutSine", [](double t) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }},
      {Ease::InExpo, "inExpo", [](double t) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }},
      {Ease::OutExpo, "outExpo",
       [](double t) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }},
      {Ease::InOutExpo, "inOutExpo",
       [](double t) {
         // The power never reaches zero: at t = 0 the formula would give about 0.0005, far beyond
         // the 2e-6 tolerance. The end at t = d needs the same exact answer.
         if (t == 0) return b;
         if (t == d) return b + c;
         if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
         --t;
         return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
       }},
      {Ease::InCirc, "inCirc",
       [](double t) {
         t /= d;
         // Follows a quarter circle, so t must not exceed 1 or the square root has no real value.
         return -c * (std::sqrt(1 - t * t) - 1) + b;
       }},
      {Ease::OutCirc, "outCirc",
       [](double t) {
         t = t / d - 1;
         return c * std::sqrt(1 - t * t) + b;
       }},
      {Ease::InOutCirc, "inOutCirc",
       [](double t) {
         if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
         t -= 2;
         return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
       }},
      {Ease::InBounce, "inBounce", InBounce},
      {Ease::OutBounce, "outBounce", OutBounce},
      {Ease::InOutBounce, "inOutBounce",
       [](double t) {
         // Each half plays a full bounce at double speed and half height. For t = 0.25 this is
         // InBounce(0.5) * 0.5 = 0.1172.
         return t < d / 2 ? InBounce(t * 2) * .5 + b : OutBounce(t * 2 - d) * .5 + c * .5 + b;
       }},
      {Ease::InBack, "inBack",
       [](double t) {
         double s = 1.70158;
         t /= d;
         // The - s term pulls the value below zero before it rises: t = 0.5 gives 0.25 * (1.35079
         // - 1.70158), about -0.0877.
         return c * t * t * ((s + 1) * t - s) + b;
       }},
      {Ease::OutBack, "outBack",
       [](double t) {
         double s = 1.70158;
         t = t / d - 1;
         return c * (t * t * ((s + 1) * t + s) + 1) + b;
       }},
      {Ease::InOutBack, "inOutBack",
       [](double t) {
         // Each half is drawn at half height, so the larger factor is needed to keep the dip at
         // about 0.1, as in the one-sided form.
         double s = 1.70158 * 1.525;
         if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
         t -= 2;
         return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
       }},
      {Ease::InElastic, "inElastic",
       [](double t) {
         // Without this exit the decayed wave would still leave about -0.0005 at the start.
         if (t == 0) return b;
         if ((t /= d) == 1) return b + c;
         // The quarter-period shift s puts the sine at -1 when the shifted t is 0, so the wave
         // lands on the full value.
         double p = d * .3, a = c, s = p / 4;
         t -= 1;
         return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
       }},
      {Ease::OutElastic, "outElastic",
       [](double t) {
         if (t == 0) return b;
         // At the end the wave is still about 0.0005 off, so the exact value is returned.
         if ((t /= d) == 1) return b + c;
         double p = d * .3, a = c, s = p / 4;
         return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
       }},
      {Ease::InOutElastic, "inOutElastic",
       [](double t) {
         if (t == 0) return b;
         // Time now runs from 0 to 2, so the finish is 2, not 1.
         if ((t /= d / 2) == 2) return b + c;
         double p = d * (.3 * 1.5), a = c, s = p / 4;
         if (t < 1) {
           t -= 1;
           return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
         }
         // The same shift as in the first half, but here the power shrinks as t grows. At the
         // midpoint the sine is -1, giving 1 - 0.5 = 0.5, where the first half left off.
         t -= 1;
         return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
       }},
      {Ease::Spring, "spring",
       [](double t) {
         // The wave is multiplied by a power of 1 - t, which is zero at t = 1, as is the extra
         // gain, so the spring settles on exactly 1.
         double v =
             (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
         return b + c * v;
       }},
      {Ease::Shake, "shake",
       [](double t) {
         // Swings to 1, through 0 at the midpoint, to -1 and back, so the end value equals the
         // start.
         return FlatKeys({{0, 0}, {0.25, 1}, {0.75, -1}, {1, 0}}, t);
       }},
      {Ease::Punch, "punch",
       [](double t) {
         return FlatKeys({{0, 0},
                          {0.112586, 0.9976035},
                          {0.3120486, -0.1720615},
                          {0.4316337, 0.07030682},
                          {0.5524869, -0.03141804},
                          {0.6549395, 0.003909959},
                          {0.770987, -0.009817753},
                          {0.8838775, 0.001939224},
                          {1, 0}},
                         t);
       }},
  };
  return cases;
}

TEST(EaseTest, EveryEaseMatchesItsEquationAtFivePoints) {
  // The loop below visits only the rows that exist, so a missing ease would pass unnoticed without
  // this count.
  ASSERT_EQ(Cases().size(), 34u);  // 1 to 34
  for (const auto& ec : Cases())
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      EXPECT_NEAR(EaseValue(ec.ease, static_cast<float>(t)), ec.f(t), 2e-6) << ec.name << " at t=" << t;
}

TEST(EaseTest, NumbersOutsideTheEaseRangeActAsLinear) {
  // Covers zero, the first numbers past 34, and negatives down to the smallest integer, which
  // would be a bad table index.
  for (int32_t n : {0, 35, 36, 37, 38, 39, 1000, -1, std::numeric_limits<int32_t>::min()})
    for (float t : {0.f, 0.3f, 0.8f, 1.f}) EXPECT_FLOAT_EQ(EaseValue(n, t), t) << "ease " << n;
}

TEST(EaseTest, OvershootScalesTheBackSwing) {
  // No overshoot leaves the cubic under the back ease; a double one swings further.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 1 - std::pow(0.5, 3), 1e-6);
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0), 0.125, 1e-6);
  float peak1 = 0, peak2 = 0;
  for (int i = 0; i <= 100; ++i) {
    peak1 = std::max(peak1, EaseValue(Ease::OutBack, i / 100.f, 1));
    peak2 = std::max(peak2, EaseValue(Ease::OutBack, i / 100.f, 2));
  }
  // The peak is taken from hundredth steps and may fall between two samples, hence the loose
  // tolerance.
  EXPECT_NEAR(peak1, 1.1, 0.01);  // the familiar 10 % overshoot
  EXPECT_GT(peak2, peak1 + 0.05f);
  // Eases without an overshoot ignore it.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f, 3), 0.75f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
  using engine::AnimationCurve;
  using engine::Keyframe;
  // An empty curve evaluates to 0, and a single key gives its value at any time, since neither has
  // an interval to interpolate.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{0.3f, 7}}).Evaluate(0.9f), 7);

  // Slopes that match the chord reproduce a straight line.
  AnimationCurve line{{0, 0, 2, 2}, {1, 2, 2, 2}};
  EXPECT_NEAR(line.Evaluate(0.3f), 0.6f, 1e-6);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 2);

  // Keys out of order are sorted; a general Hermite value.
  AnimationCurve curve{{1, 1, 0, 0}, {0, 0, 0, 3}};
  float s = 0.5f;
  // The first term is the left key's outgoing slope of 3, the second the right key's value of 1:
  // 0.125 * 3 + 0.5 = 0.875. The other two Hermite terms vanish because their value and slope are
  // 0.
  double expected = (s * s * s - 2 * s * s + s) * 1 * 3 + (-2 * s * s * s + 3 * s * s) * 1;
  EXPECT_NEAR(curve.Evaluate(0.5f), expected, 1e-6);

  // An infinite tangent holds the value until the next key.
  AnimationCurve step{{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}};
  // An infinite slope put through the Hermite sum would not yield a finite value, so this interval
  // has to be handled as a step.
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);
}

}  // namespace
