#pragma once
#include <cstdint>

namespace game {

// Enumerations shared by the tweens and their settings; the numbers are stored in settings.
struct Tweenums {
  enum TweenType : int32_t {
    Alpha = 0,
    Rotate = 1,
    Scale = 2,
    Translate = 3,
    TranslateTo = 4,
    XYTranslate = 5,
    None = 6
  };
  enum AnimationType : int32_t { To = 0, By = 1 };
  enum XYDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
  enum PositionType : int32_t { Local = 0, World = 1 };
};

// Eases (1 to 34, see engine::Ease) and loop modes (35 once, 36 clamp, 37 ping-pong) in one numbering.
enum TweenEaseType : int32_t {
  notUsed = 0,
  linear = 1,
  easeOutQuad = 2,
  easeInQuad = 3,
  easeInOutQuad = 4,
  easeInCubic = 5,
  easeOutCubic = 6,
  easeInOutCubic = 7,
  easeInQuart = 8,
  easeOutQuart = 9,
  easeInOutQuart = 10,
  easeInQuint = 11,
  easeOutQuint = 12,
  easeInOutQuint = 13,
  easeInSine = 14,
  easeOutSine = 15,
  easeInOutSine = 16,
  easeInExpo = 17,
  easeOutExpo = 18,
  easeInOutExpo = 19,
  easeInCirc = 20,
  easeOutCirc = 21,
  easeInOutCirc = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  easeSpring = 32,
  easeShake = 33,
  punch = 34,
  once = 35,
  clamp = 36,
  pingPong = 37,
  animationCurve = 38,
};

}  // namespace game
