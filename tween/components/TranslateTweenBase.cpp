/*
 * Moves one object straight to moveToPos, or along a spline through the children of a container.
 * Init captures the position, InitBody turns settings and children into cached points, and Play
 * picks a route by localMove and moveUsingSpline. The routes end in Finish, which sets up the new
 * tween and stores the handle and id that StopTranslate needs. Because the points are cached,
 * changed settings or moved children take effect only after InitBody has run again.
 */
#include "tween/components/TranslateTweenBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void TranslateTweenBase::Init() {
  CaptureInitialPosition(true);
  InitBody();
  // Comes last, because Play uses the end points that InitBody has just filled in.
  if (Settings() && Settings()->playOnAwake) Play();
}

void TranslateTweenBase::Play() {
  const TranslateSettings* s = Settings();
  if (!CanPlay(KindName(), s != nullptr)) return;
  if (s->localMove)
    s->moveUsingSpline ? TranslateLocalSpline() : TranslateLocal();
  else
    s->moveUsingSpline ? TranslateWorldSpline() : TranslateWorld();
}

void TranslateTweenBase::Stop(bool reset) {
  StopTranslate(reset);
  TweenBase::Stop(reset);
}

// The argument is ignored: this only cancels. Putting the object back is left to TweenBase::Stop
// or ResetObjectPosition.
void TranslateTweenBase::StopTranslate(bool /*reset*/) {
  if (translateTween) engine::Tweens::Cancel(translateTweenId);
}

void TranslateTweenBase::ResetObjectPosition() {
  // Cancels first, so a running tween cannot move the object away from the restored position.
  StopTranslate(false);
  if (!go || !Settings()) return;
  if (Settings()->localMove)
    go->transform().SetLocalPosition(moveFromPos);
  else
    go->transform().SetPosition(moveFromPos);
}

void TranslateTweenBase::InitBody() {
  const TranslateSettings* s = Settings();
  if (!s || !go) return;
  const engine::Transform& t = go->transform();
  const engine::Vector3 p = s->localMove ? t.localPosition() : t.position();
  // An axis that is switched off keeps its present coordinate. With moveX on, xEndPos 300, moveY
  // off and the object at (10, 50), the end is (300, 50, 0). Both points carry z 0, whatever the
  // object's depth.
  moveToPos = {s->moveX ? s->xEndPos : p.x, s->moveY ? s->yEndPos : p.y, 0};
  moveFromPos = {s->startX ? s->xStartPos : p.x, s->startY ? s->yStartPos : p.y, 0};
  if (!splineTargets || !s->moveUsingSpline) return;
  const engine::Transform& container = splineTargets->transform();
  const int n = container.childCount();
  // Emptied before the child count is tested, so an empty container leaves no old points behind
  // and Spline refuses to start.
  targets.clear();
  if (n == 0) return;
  auto at = [&](int i) {
    const engine::Transform* c = container.GetChild(i);
    // Points are read in the space the move will run in, local or world.
    return s->localMove ? c->localPosition() : c->position();
  };
  // The first child twice: the leading control point and the start of the path.
  targets.push_back(at(0));
  // Children A, B, C give A, A, B, C, the four entries Spline needs at least. The last child is
  // the trailing control point, so the path itself runs from A to B.
  for (int i = 0; i < n; ++i) targets.push_back(at(i));
}

void TranslateTweenBase::SetSplineTargets(engine::GameObject* container) {
  splineTargets = container;
  InitBody();
}

void TranslateTweenBase::SetNewSplineTarget(engine::GameObject* container) { SetSplineTargets(container); }

engine::TweenHandle TranslateTweenBase::TranslateLocal() { return Straight(true); }
engine::TweenHandle TranslateTweenBase::TranslateWorld() { return Straight(false); }
engine::TweenHandle TranslateTweenBase::TranslateLocalSpline() { return Spline(true); }
engine::TweenHandle TranslateTweenBase::TranslateWorldSpline() { return Spline(false); }

engine::TweenHandle TranslateTweenBase::Straight(bool local) {
  const TranslateSettings* s = Settings();
  // Checked here as well as in Play, because the four Translate methods are public and can be
  // called directly.
  if (!CanPlay(KindName(), s != nullptr)) return {};
  engine::TweenHandle h = local ? engine::Tweens::MoveLocal(go.get(), moveToPos, s->translateDuration)
                                : engine::Tweens::Move(go.get(), moveToPos, s->translateDuration);
  Finish(h, *s);
  return h;
}

engine::TweenHandle TranslateTweenBase::Spline(bool local) {
  const TranslateSettings* s = Settings();
  if (!CanPlay(KindName(), s != nullptr)) return {};
  if (targets.size() < 4) {
    // A path needs two control points around at least two points of its own.
    engine::Debug::LogWarning(std::string(KindName()) + " \"" + TweenName +
                              "\": a spline needs 4 points, has " + std::to_string(targets.size()) +
                              "; nothing moves");
    return {};
  }
  engine::TweenHandle h = local ? engine::Tweens::MoveSplineLocal(go.get(), targets, s->translateDuration)
                                : engine::Tweens::MoveSpline(go.get(), targets, s->translateDuration);
  Finish(h, *s);
  return h;
}

void TranslateTweenBase::Finish(engine::TweenHandle& h, const TranslateSettings& s) {
  ApplyEase(h, s.useTranslateAnimationCurve, s.translateCurve, s.leanTweenEase);
  // Mode, then loop count: the count turns every mode into clamp.
  h.SetLoopMode(s.leanTweenLoop);
  h.SetLoopCount(s.translateLoopCount);
  h.SetDelay(s.translateDelay);
  // Orientation applies to a path only; a straight move leaves the object's rotation setting
  // alone.
  if (s.moveUsingSpline) h.SetOrientToPath2d(s.orientToPath2d, s.orientAxis);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  // Both are kept: StopTranslate tests the handle, then cancels by id.
  translateTween = h;
  translateTweenId = h.id();
}

std::vector<engine::Transform*> TranslateTweenBase::TransformList() const {
  std::vector<engine::Transform*> out;
  if (!splineTargets) return out;
  // The container comes first, so its first active child has index 1. InitBody reads the
  // container's direct children instead, so the two orders need not match when some are inactive
  // or nested.
  for (engine::GameObject* g : splineTargets->Descendants(false)) out.push_back(&g->transform());
  return out;
}

engine::Transform* TranslateTweenBase::AtIndex(int index) {
  auto list = TransformList();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Debug::LogWarning(std::string(KindName()) + " \"" + TweenName + "\": no spline point " +
                              std::to_string(index) + " (" + std::to_string(list.size()) + " in the list)");
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

engine::Routine TranslateTweenBase::SetFirstSplineTargetPosition(engine::Vector3 position) {
  // The caller runs this on another component, so this tween may be destroyed during the wait. The
  // ref is tested after it, before any member is touched.
  engine::Ref<TranslateTweenBase> self(this);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  if (engine::Transform* t = self->AtIndex(1)) t->SetPosition(position);
  self->InitBody();
}

engine::Routine TranslateTweenBase::SetLastTwoSplineTargetPositions(engine::Vector3 position) {
  engine::Ref<TranslateTweenBase> self(this);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  auto list = self->TransformList();
  if (list.size() < 2) {
    engine::Debug::LogWarning(std::string(self->KindName()) + " \"" + self->TweenName +
                              "\": fewer than two spline points to place");
  } else {
    // Both go to the same spot because the last child only steers the curve and the one before it
    // ends the path. With the container and A, B, C in the list, these are C and B.
    list[list.size() - 1]->SetPosition(position);
    list[list.size() - 2]->SetPosition(position);
  }
  self->InitBody();
}

engine::Routine TranslateTweenBase::SetSplineTargetPositionAtIndex(engine::Vector3 position, int index) {
  engine::Ref<TranslateTweenBase> self(this);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  if (engine::Transform* t = self->AtIndex(index)) t->SetPosition(position);
  self->InitBody();
}

engine::Routine TranslateTweenBase::SetSplineTargetLocalPositionAtIndex(engine::Vector3 offset, int index) {
  engine::Ref<TranslateTweenBase> self(this);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  // Adds to the present local position instead of replacing it: a point at x 10 with an offset of
  // 5 ends at 15.
  if (engine::Transform* t = self->AtIndex(index)) t->SetLocalPosition(t->localPosition() + offset);
  self->InitBody();
}

// Counts direct children from 0, unlike AtIndex, where 0 is the container. An index out of range
// gives nullptr without a warning.
engine::GameObject* TranslateTweenBase::GetTranslateTargetGOByIndex(int index) const {
  if (!splineTargets || index < 0 || index >= splineTargets->transform().childCount()) return nullptr;
  return splineTargets->transform().GetChild(index)->gameObject();
}

engine::Vector3 TranslateTweenBase::GetTranslateTargetPositionByIndex(int index) const {
  engine::GameObject* g = GetTranslateTargetGOByIndex(index);
  // A bad index gives the zero vector, which looks the same as a point at the origin.
  return g ? g->transform().position() : engine::Vector3{};
}

// The configured duration alone, without delay or loops; 0 when there are no settings.
float TranslateTweenBase::GetDuration() const { return Settings() ? Settings()->translateDuration : 0.f; }

}  // namespace game
