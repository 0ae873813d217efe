/*
 * Common ground of the tween components: it registers one-shot listeners, remembers the target's
 * starting values and writes them back on reset. Captures and setters fill the initial fields and
 * mark most of them in known_, and the resets write only what was marked; alpha uses -1 as its
 * mark instead. The three-argument Play adds listeners and then calls the virtual Play, while
 * SetCallbacks links a tween handle to those same lists.
 */
#include "tween/settings/TweenBase.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

TweenBase::TweenBase() : TweenName("Name Your Tween if You Want") {}

// Replaces whatever go held with the component's own object, so a different target has to be
// assigned after this has run.
void TweenBase::Init() { go = gameObject(); }

// Both listeners are in place before Play() runs, so a tween that starts or ends at once still
// reaches them. A non-null action clears its list first; a null one leaves that list as it was.
void TweenBase::Play(std::function<void()> startAction, std::function<void()> completeAction,
                     bool saveBeforePlay) {
  if (startAction) HandleOnStartEventOnce(std::move(startAction), true);
  if (completeAction) HandleOnCompleteEventOnce(std::move(completeAction), true);
  // Has to come before Play(), or the saved values could already be those of the moving element.
  if (saveBeforePlay) SaveCurrentValues();
  Play();
}

// This base version cancels no running tween; it only restores values, and with reset false it
// does nothing.
void TweenBase::Stop(bool reset) {
  if (reset && go) ResetAll();
}

void TweenBase::HandleOnStartEventOnce(std::function<void()> action, bool removeAllListeners) {
  HandleOnce(onStartEventOnce, std::move(action), removeAllListeners);
}

void TweenBase::HandleOnCompleteEventOnce(std::function<void()> action, bool removeAllListeners) {
  HandleOnce(onCompleteEventOnce, std::move(action), removeAllListeners);
}

// With removeAllListeners the new action replaces the listeners already there, and when it fires
// it empties the list again. Without it, the wrapper takes out only itself. The wrapper keeps a
// raw pointer to the list, so the list must live as long as the listener does.
void TweenBase::HandleOnce(engine::UIEvent<>& list, std::function<void()> action, bool removeAllListeners) {
  if (removeAllListeners) list.RemoveAllListeners();
  // The handle is known only once AddListener returns, yet the lambda needs it. Both share this
  // slot, which starts at 0 and is filled by the assignment below.
  auto self = std::make_shared<engine::ListenerHandle>(0);
  engine::UIEvent<>* l = &list;
  *self = list.AddListener([l, self, action = std::move(action), removeAllListeners]() {
    auto keep = self;  // the wrapper may be removed while it runs
    if (action) action();
    if (removeAllListeners)
      l->RemoveAllListeners();
    else
      l->RemoveListener(*keep);
  });
}

void TweenBase::Raise(engine::UIEvent<>& once, engine::UIEvent<>& editor) {
  once.Invoke();
  editor.Invoke();
}

void TweenBase::ApplyEase(engine::TweenHandle& h, bool useCurve, const engine::AnimationCurve& curve,
                          int32_t ease) {
  if (useCurve)
    h.SetEase(curve);
  else
    h.SetEase(ease);
}

// The two editor lists are held as raw pointers and dereferenced without a null check, but only
// while this component is alive. Pass members of this component, so that they live exactly as
// long.
void TweenBase::SetCallbacks(engine::TweenHandle& h, engine::UIEvent<>* onStart,
                             engine::UIEvent<>* onComplete) {
  engine::Ref<TweenBase> self(this);
  h.SetOnStart([self, onStart] {
    if (auto* s = self.get()) Raise(s->onStartEventOnce, *onStart);
  });
  h.SetOnComplete([self, onComplete] {
    if (auto* s = self.get()) Raise(s->onCompleteEventOnce, *onComplete);
  });
}

// Missing settings are checked first, so a call logs one warning at most, even when the target is
// missing too.
bool TweenBase::CanPlay(const char* kind, bool haveSettings) const {
  if (!haveSettings) {
    engine::Debug::LogWarning(std::string(kind) + " \"" + TweenName + "\": no settings, nothing plays");
    return false;
  }
  if (!go) {
    engine::Debug::LogWarning(std::string(kind) + " \"" + TweenName +
                              "\": no object to tween, nothing plays");
    return false;
  }
  return true;
}

void TweenBase::CaptureInitialScale(bool w) { Capture(kScale, w); }
void TweenBase::CaptureInitialRotation(bool w) { Capture(kRotation, w); }
void TweenBase::CaptureInitialPosition(bool w) { Capture(kPosition, w); }
void TweenBase::CaptureInitialPivot(bool w) { Capture(kPivot, w); }
void TweenBase::CaptureInitialAlpha(bool w) {
  if (gameObject() && gameObject()->GetComponent<engine::CanvasGroup>()) Capture(kAlpha, w);
}

void TweenBase::Capture(int values, bool waitForEndOfFrame) {
  if (!waitForEndOfFrame) {
    CaptureNow(values);
    return;
  }
  // An inactive object starts no routine: nothing is captured or marked, and earlier values stay
  // in force.
  if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(CaptureAfterFrame(values));
}

engine::Routine TweenBase::CaptureAfterFrame(int values) {
  co_await engine::WaitForEndOfFrame{};
  CaptureNow(values);
}

void TweenBase::CaptureNow(int values) {
  // Falls back to the component's own object, so a capture also works before Init has set go.
  engine::GameObject* obj = go ? go.get() : gameObject();
  if (!obj) return;
  engine::Transform& t = obj->transform();
  if (values & kScale) initialScale = {t.localScale().x, t.localScale().y};
  if (values & kRotation) initialRotation = {0, 0, t.localEulerZ()};
  if (values & kPosition) initialPosition = t.anchoredPosition();
  if (values & kPivot) initialPivot = t.pivot();
  if (values & kAlpha) {
    auto* group = obj->GetComponent<engine::CanvasGroup>();
    // Leaving here also skips the marking below for any other bit in values. That costs nothing as
    // long as callers pass a single bit, as the Capture functions above do.
    if (!group) return;
    initialAlpha = group->alpha;
  }
  // Bits add up over calls: scale (1) and then position (4) give 5, and since 5 & 2 is 0,
  // ResetRotation leaves the element alone.
  known_ |= values;
}

void TweenBase::SetInitialScale(engine::Vector3 s) {
  initialScale = {s.x, s.y};
  known_ |= kScale;
}
void TweenBase::SetInitialRotation(engine::Vector3 r) {
  initialRotation = r;
  known_ |= kRotation;
}
void TweenBase::SetInitialPosition(engine::Vector3 p) {
  initialPosition = {p.x, p.y};
  known_ |= kPosition;
}
void TweenBase::SetInitialPivot(engine::Vector2 p) {
  initialPivot = p;
  known_ |= kPivot;
}
void TweenBase::SetInitialAlpha(int alpha) { initialAlpha = static_cast<float>(alpha); }

void TweenBase::ResetAll() {
  ResetScale();
  ResetRotation();
  ResetPosition();
  ResetPivot();
  if (initialAlpha != -1) ResetAlpha();
}

void TweenBase::ResetScale() {
  if (!go || !(known_ & kScale)) return;
  // Only x and y are captured, so the present z scale is read back and kept.
  engine::Transform& t = go->transform();
  t.SetLocalScale({initialScale.x, initialScale.y, t.localScale().z});
}
void TweenBase::ResetRotation() {
  if (!go || !(known_ & kRotation)) return;
  go->transform().SetLocalEulerZ(initialRotation.z);
}
void TweenBase::ResetPosition() {
  if (!go || !(known_ & kPosition)) return;
  go->transform().SetAnchoredPosition(initialPosition);
}
void TweenBase::ResetPivot() {
  if (!go || !(known_ & kPivot)) return;
  go->transform().SetPivot(initialPivot);
}
void TweenBase::ResetAlpha() {
  // -1: nothing was captured; a negative alpha would hide the element.
  if (!go || initialAlpha == -1) return;
  if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->alpha = initialAlpha;
}

void TweenBase::SaveLocalScale() {
  if (go) savedLocalScale = go->transform().localScale();
}

}  // namespace game
