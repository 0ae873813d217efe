#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tweening/AnimationCurve.h"
#include "engine/tweening/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "tween/settings/Tweenums.h"

namespace game {

// Declares nothing; kept as the type of the never-used settings slot.
class ITweenSettings {
 public:
  virtual ~ITweenSettings() = default;
};

// The abstract base of the tween components: the element to tween, one-shot listeners, the
// captured initial values and their restores.
class TweenBase : public engine::Behaviour {
 public:
  struct TweenSettingsOverrides {
    float oDelay = 0;
    float oDuration = 0;
    int32_t oLoopCount = 0;
    float oStartValue = 0;
    float oEndValue = 0;
    float oOvershoot = 0;
    std::optional<TweenEaseType> oEaseType;
    std::optional<TweenEaseType> oLoopType;
  };

  TweenBase();

  std::string TweenName;
  engine::Ref<engine::GameObject> go;
  virtual Tweenums::TweenType TweenType() const { return Tweenums::None; }
  bool applyOverrides = false;
  TweenSettingsOverrides tweenSettingsOverrides;
  engine::Vector3 initialRotation{};
  engine::Vector2 initialScale{};
  engine::Vector2 initialPosition{};
  engine::Vector2 initialPivot{};
  engine::Vector3 savedRotation{}, savedLocalRotation{}, savedScale{}, savedLocalScale{}, savedPosition{},
      savedLocalPosition{};
  engine::Vector2 savedPivot{};
  float savedAlpha = 0;
  float initialAlpha = -1;
  engine::UIEvent<> onStartEventOnce;
  engine::UIEvent<> onCompleteEventOnce;
  // Never set (nothing reads it); kept for the settings slot's type, so it cannot dangle.
  ITweenSettings* iTweenSettings = nullptr;

  virtual void Play() {}
  void Play(std::function<void()> startAction, std::function<void()> completeAction, bool saveBeforePlay);
  virtual void Stop(bool reset);
  virtual void SaveCurrentValues() {}
  virtual void RevertToSavedValues() {}
  virtual void ForceOverwriteSavedValues(engine::Vector3 /*values*/) {}
  virtual void ForceOverwriteSavedValues(engine::Vector2 /*values*/) {}
  virtual void ForceOverwriteSavedValues(float /*value*/) {}

  void HandleOnStartEventOnce(std::function<void()> action, bool removeAllListeners);
  void HandleOnCompleteEventOnce(std::function<void()> action, bool removeAllListeners);

  void UpdateInitialScale(bool waitForEndOfFrame) { CaptureInitialScale(waitForEndOfFrame); }
  void UpdateInitialRotation(bool waitForEndOfFrame) { CaptureInitialRotation(waitForEndOfFrame); }
  void UpdateInitialPosition(bool waitForEndOfFrame) { CaptureInitialPosition(waitForEndOfFrame); }
  void UpdateInitialPivot(bool waitForEndOfFrame) { CaptureInitialPivot(waitForEndOfFrame); }
  void UpdateInitialAlpha(bool waitForEndOfFrame) { CaptureInitialAlpha(waitForEndOfFrame); }

  void SetInitialScale(engine::Vector3 scale);
  void SetInitialRotation(engine::Vector3 rotation);
  void SetInitialPosition(engine::Vector3 position);
  void SetInitialPivot(engine::Vector2 pivot);
  void SetInitialAlpha(int alpha);

  std::string GetTweenName() const { return TweenName; }

  void Awake() override { Init(); }
  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }

 protected:
  virtual void Init();
  virtual void Enable() {}
  virtual void Disable() {}
  virtual void ResetAll();

  void CaptureInitialScale(bool waitForEndOfFrame);
  void CaptureInitialRotation(bool waitForEndOfFrame);
  void CaptureInitialPosition(bool waitForEndOfFrame);
  void CaptureInitialPivot(bool waitForEndOfFrame);
  void CaptureInitialAlpha(bool waitForEndOfFrame);

  // Each restore writes only a value that was captured or set, so an element never collapses
  // to a zero scale or pivot it never had.
  void ResetScale();
  void ResetRotation();
  void ResetPosition();
  void ResetPivot();
  void ResetAlpha();
  void SaveLocalScale();

  // go when it is alive, else nothing.
  engine::GameObject* Target() const { return go.get(); }
  // Raise the one-shot list, then the editor list.
  static void Raise(engine::UIEvent<>& once, engine::UIEvent<>& editor);
  static void ApplyEase(engine::TweenHandle& h, bool useCurve, const engine::AnimationCurve& curve,
                        int32_t ease);
  // Start and complete callbacks that raise the one-shot lists, then the given editor lists; they
  // do nothing once this component is gone.
  void SetCallbacks(engine::TweenHandle& h, engine::UIEvent<>* onStart, engine::UIEvent<>* onComplete);
  // go is alive; otherwise logs what could not be played.
  bool CanPlay(const char* kind, bool haveSettings) const;

 private:
  enum Value { kScale = 1, kRotation = 2, kPosition = 4, kPivot = 8, kAlpha = 16 };
  void Capture(int values, bool waitForEndOfFrame);
  engine::Routine CaptureAfterFrame(int values);
  void CaptureNow(int values);
  void HandleOnce(engine::UIEvent<>& list, std::function<void()> action, bool removeAllListeners);
  int known_ = 0;  // values captured or set
};

}  // namespace game
