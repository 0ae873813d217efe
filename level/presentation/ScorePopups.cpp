/*
 * Shows a scored word's effects: points popups, stars flying to the score, and the timed
 * celebration of a high-score word. Popups come from a fixed pool, and busy_ lists those in use,
 * oldest first; a popup leaves the list through its onHandBack, or when a newer word takes it
 * over. The popups of one word share a single end callback that runs at most once. The celebration
 * is a set of overlapping tweens whose ids are kept in celebration_, so that the next one can
 * cancel them before it reuses the same objects.
 */
#include "level/presentation/ScorePopups.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/extensions/ThreadSafeRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

// The celebration is timed in frames of 1/30 s, so 24 * kFrame is 0.8 s whatever the real frame
// rate.
constexpr float kFrame = 1.f / 30.f;

}  // namespace

// Drops destroyed popups from busy_, then returns the first live one in the pool that is not
// listed there, or null. It does not mark its result as busy; the caller does that, which is why a
// popup already chosen but not yet listed has to be passed as besides.
Popup* ScorePopups::TakeFree(const Popup* besides) {
  busy_.erase(std::remove_if(busy_.begin(), busy_.end(), [](const engine::Ref<Popup>& p) { return !p; }),
              busy_.end());
  for (const engine::Ref<Popup>& entry : popupBox) {
    Popup* popup = entry.get();
    if (!popup || popup == besides) continue;
    if (std::find(busy_.begin(), busy_.end(), entry) == busy_.end()) return popup;
  }
  return nullptr;
}

void ScorePopups::ShowPopup(int score, engine::Vector3 position, int baseScore, int bonusScore,
                            engine::Color color, std::function<void()> done) {
  // One end per word, whichever popup ends it.
  auto end = std::make_shared<std::function<void()>>(std::move(done));
  // The callback is moved out and cleared before it is called, so a later call, or one made from
  // inside the callback, finds nothing to run.
  auto finish = [end] {
    std::function<void()> callback = std::move(*end);
    *end = nullptr;
    if (callback) callback();
  };
  Popup* popup = TakeFree(nullptr);
  if (!popup) {
    // Every popup is still showing an earlier word: the oldest ends that word now and takes this one.
    popup = busy_.empty() ? nullptr : busy_.front().get();
    // A null here means the pool holds no live popup at all, so the word ends at once without
    // being shown.
    if (!popup) {
      finish();
      return;
    }
    busy_.erase(busy_.begin());
    // The earlier word's hand-back is detached before it runs. If that popup was the first of a
    // pair, running it only releases the popup, and the earlier word still ends with its bonus
    // popup.
    std::function<void()> earlier = std::move(popup->onHandBack);
    popup->onHandBack = nullptr;
    if (earlier) earlier();
  }
  // A bonus gets its own popup only if another one is free; it never takes one from an earlier
  // word. With two popups in the pool and one busy, the word has the first popup alone, and
  // endsHere makes that one end the word.
  Popup* bonus = bonusScore > 0 && score > 0 ? TakeFree(popup) : nullptr;
  engine::Ref<ScorePopups> self(this);
  auto release = [self](const engine::Ref<Popup>& which) {
    if (ScorePopups* pool = self.get())
      pool->busy_.erase(std::remove(pool->busy_.begin(), pool->busy_.end(), which), pool->busy_.end());
  };
  engine::Ref<Popup> first(popup), second(bonus);
  busy_.push_back(first);
  // With a bonus popup the first only frees itself, and the word ends when the bonus one is handed
  // back.
  popup->onHandBack = [release, first, finish, endsHere = bonus == nullptr] {
    release(first);
    if (endsHere) finish();
  };
  if (bonus) {
    busy_.push_back(second);
    bonus->onHandBack = [release, second, finish] {
      release(second);
      finish();
    };
    bonus->ChangeTextColor(boostColor && color == *boostColor ? color : plainColor);
  }
  popup->ChangeTextColor(boostColor && color == *boostColor ? color : plainColor);
  const engine::GameObject* target = scoreTarget.get();
  // Without a score object the popup's own position is passed as the score's.
  const engine::Vector3 scorePos = target ? target->transform().position() : position;
  popup->ShowPopup(score, position, scorePos, baseScore, bonusScore, second);
}

void ScorePopups::FlyStar(engine::Vector3 from) {
  if (starParticles.empty()) return;
  // The index is public and the list can change size, so it is brought back into range before use.
  // The empty list has already returned, which keeps the upper bound from falling below 0.
  lastParticle = std::clamp(lastParticle, 0, static_cast<int>(starParticles.size()) - 1);
  ParticleWithTail* star = starParticles[static_cast<std::size_t>(lastParticle)].get();
  // Despite its name, the field holds the star to use next. It moves on before the null check, so
  // a destroyed star costs one flight and does not block the rest: with three stars, index 2 is
  // followed by 0.
  lastParticle = (lastParticle + 1) % static_cast<int>(starParticles.size());
  const engine::GameObject* target = scoreTarget.get();
  if (!star || !target) return;
  star->GenerateCurve(from, target->transform().position());
  star->Play(nullptr);
}

void ScorePopups::ShowHighScoreWord(const WordScoreBucket& bucket, std::function<void()> done) {
  engine::CanvasGroup* panel = hswAnimPanel.get();
  engine::Text* word = wordText.get();
  if (!panel || !word) {
    if (done) done();
    return;
  }
  // Tweens left from the last celebration would go on writing to the same word, panel and stars;
  // its closing callback, for one, would hide the panel just shown.
  for (int32_t id : celebration_) engine::Tweens::Cancel(id);
  celebration_.clear();
  engine::GameObject* root = panel->gameObject();
  root->SetActive(true);
  panel->alpha = 0.6f;
  word->SetText(bucket.word);
  engine::Ref<engine::Text> label(word);
  auto size = [label](float value) {
    // The size is cut down to a whole number, so 80.7 is set as 80.
    if (engine::Text* t = label.get()) t->SetFontSize(static_cast<float>(static_cast<int>(value)));
  };
  engine::Ref<engine::GameObject> panelObject(root);
  // The word shrinks from 600 to 80 in 10 frames, holds for 17 and shrinks to nothing in 5, so the
  // panel is switched off after 32 frames, about 1.07 s.
  engine::TweenSequence grow = engine::Tweens::Sequence(root);
  grow.Append(engine::Tweens::Value(root, 600.f, 80.f, 10 * kFrame)
                  .SetEase(engine::Ease::InOutBack)
                  .SetOnUpdate(size))
      .AppendInterval(17 * kFrame)
      .Append(engine::Tweens::Value(root, 80.f, 0.f, 5 * kFrame).SetOnUpdate(size))
      .AppendCallback([panelObject] {
        if (engine::GameObject* p = panelObject.get()) p->SetActive(false);
      });
  celebration_.push_back(grow.id());
  // The panel's fade runs from frame 24 to frame 30, so done is called 1 s in, two frames before
  // the panel is switched off.
  celebration_.push_back(engine::Tweens::Alpha(panel, 0.f, 6 * kFrame)
                             .SetDelay(24 * kFrame)
                             .SetOnComplete([done = std::move(done)] {
                               if (done) done();
                             })
                             .id());
  // The shine drops in from far too big, turns a quarter and fades.
  if (engine::Image* light = shine.get()) {
    engine::GameObject* object = light->gameObject();
    const engine::Ref<engine::Image> lit(light);
    auto alpha = [lit](float value) {
      if (engine::Image* l = lit.get()) {
        engine::Color c = l->color();
        c.a = value;
        l->SetColor(c);
      }
    };
    alpha(0.5f);
    object->transform().SetLocalEulerZ(0);
    object->transform().SetLocalScale({10, 10, 10});
    engine::TweenSequence land = engine::Tweens::Sequence(object);
    land.Append(engine::Tweens::Scale(object, {1, 1, 1}, 6 * kFrame))
        .Append(engine::Tweens::Value(object, 0.5f, 1.f, 3 * kFrame).SetOnUpdate(alpha));
    celebration_.push_back(land.id());
    celebration_.push_back(engine::Tweens::RotateZTo(object, 90, 15 * kFrame).id());
    engine::TweenSequence fade = engine::Tweens::Sequence(object);
    fade.AppendInterval(3 * kFrame)
        .Append(engine::Tweens::Value(object, 1.f, 0.f, 6 * kFrame).SetOnUpdate(alpha));
    celebration_.push_back(fade.id());
  }
  // All stars are hidden first, since this word may use fewer of them than the last one did.
  for (const engine::Ref<engine::Image>& star : stars) {
    if (star) star->gameObject()->SetActive(false);
  }
  // The stars' spread is in canvas units, the world's are the screen's.
  const engine::Transform* top = &word->transform();
  while (top->parent()) top = top->parent();
  // The root's scale turns canvas units into world units: at a scale of 2 a star lands up to 600
  // to either side of the word and up to 600 above it.
  const float scale = top->lossyScale().x;
  engine::Debug::Log("scaleFactor = " + fmt::format("{}", scale));
  const engine::Vector3 centre = word->transform().position();
  // The smaller of the two counts wins, so a bucket asking for more stars than the list holds uses
  // those there are.
  for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < bucket.numStars; ++i) {
    engine::Image* star = stars[i].get();
    if (!star) continue;
    engine::GameObject* object = star->gameObject();
    object->transform().SetPosition(centre);
    // The last celebration left the star at scale 0 and alpha 0, so both are put back before it
    // flies again.
    object->transform().SetLocalScale({1, 1, 1});
    object->transform().SetLocalEulerZ(0);
    star->SetColor({star->color().r, star->color().g, star->color().b, 1});
    object->SetActive(false);
    const engine::Vector3 to{
        centre.x + ThreadSafeRandom::ThisThreadsRandom().Range(-300.f * scale, 300.f * scale),
        centre.y + ThreadSafeRandom::ThisThreadsRandom().Range(0.f, 300.f * scale), centre.z};
    engine::Ref<engine::GameObject> shown(object);
    // The star stays hidden until its move starts, at frame 7. It flies until frame 27, but has
    // faded and shrunk away by frame 26.
    celebration_.push_back(engine::Tweens::Move(object, to, 20 * kFrame)
                               .SetEase(engine::Ease::OutSine)
                               .SetDelay(7 * kFrame)
                               .SetOnStart([shown] {
                                 if (engine::GameObject* s = shown.get()) s->SetActive(true);
                               })
                               .id());
    celebration_.push_back(
        engine::Tweens::RotateZTo(
            object, static_cast<float>(ThreadSafeRandom::ThisThreadsRandom().Range(270, 360)), 25 * kFrame)
            .SetDelay(7 * kFrame)
            .id());
    const engine::Ref<engine::Image> faded(star);
    celebration_.push_back(engine::Tweens::Value(object, 1.f, 0.f, 6 * kFrame)
                               .SetDelay(20 * kFrame)
                               .SetOnUpdate([faded](float value) {
                                 if (engine::Image* f = faded.get()) {
                                   engine::Color c = f->color();
                                   c.a = value;
                                   f->SetColor(c);
                                 }
                               })
                               .id());
    celebration_.push_back(engine::Tweens::Scale(object, {0, 0, 0}, 6 * kFrame).SetDelay(20 * kFrame).id());
  }
}

}  // namespace game
