/*
 * Builds the key row, fan and backdrop in code, then runs the flight as one coroutine over tweens.
 * Setup places the row and lights the earned keys, and Play starts the flight with the count Setup
 * stored, so Setup comes first. The coroutine's waits are computed from the tween lengths and
 * delays, so the two must change together. DailyManager::keysArriving is shared with the calendar
 * and stays set while keys are on their way.
 */
#include "daily/calendar/KeysSequence.h"

#include <algorithm>
#include <string>

#include "app/services/AudioManager.h"
#include "app/startup/SceneLoader.h"
#include "app/ui/UiKit.h"
#include "daily/calendar/DailyManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "level/game/GameManager.h"

namespace game {

namespace {

// Key row places: x of each key in the row, and the row's centre for each dialog.
constexpr float kKeyX[KeysSequence::kKeys] = {-157.5f, -52.5f, 55.f, 162.5f};
constexpr engine::Vector2 kCollectAllRow{540, 1150};
constexpr engine::Vector2 kOtherRow{540, 760};

void PlaySound(const char* clip) {
  if (AudioManager* audio = AudioManager::i.get()) audio->PlayAudio(AudioSettings(clip, 0.8f, 0, false, ""));
}

void SetAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

// A null parent or a missing child gives null, so calls can be nested, as in Child(Key(k), 0),
// without checks between.
engine::GameObject* Child(engine::GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
  return parent->transform().GetChild(index)->gameObject();
}

}  // namespace

KeysSequence* KeysSequence::Of(const GameManager& game) {
  engine::GameObject* flight = game.animatedKeys.get();
  return flight ? flight->GetComponent<KeysSequence>() : nullptr;
}

// The order of creation matters: keys and slots are later found by child index, and in each key
// child 0 is the outline and child 1 the earned picture.
KeysSequence* KeysSequence::Build() {
  engine::GameObject* root = engine::CreateObject("KeysSequenceCanvas", nullptr);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 50;
  auto* sequence = root->AddComponent<KeysSequence>();
  engine::Image* back = UiKit::FullScreen("Background", root, {0.05f, 0.07f, 0.16f, 0.85f});
  back->raycastTarget = false;
  back->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
  sequence->backgroundGO = back->gameObject();
  // The fan above the middle of the screen.
  engine::GameObject* fan = UiKit::Rect("KeyUpTargets", root, {540, 1250}, {900, 300});
  // The slots form an arch 120 units apart: slot 3 sits at (540, 1310), slot 0 at (180, 1202),
  // since 9 * 12 = 108 is taken off its height.
  for (int s = 0; s < kSlots; ++s) {
    const float x = 540 + static_cast<float>(s - 3) * 120;
    const float y = 1250 + 60 - static_cast<float>((s - 3) * (s - 3)) * 12;
    UiKit::Rect("Slot" + std::to_string(s), fan, {x, y}, {100, 100});
  }
  sequence->keyUpTargetsContainerGO = fan;
  engine::GameObject* row = UiKit::Rect("Keys", root, kOtherRow, {440, 110});
  for (int k = 0; k < kKeys; ++k) {
    const engine::Vector2 at = kOtherRow + engine::Vector2{kKeyX[k], 0};
    engine::GameObject* key = UiKit::Rect("Key" + std::to_string(k), row, at, {100, 100});
    key->AddComponent<engine::CanvasGroup>()->alpha = 0;
    UiKit::Picture("Outline", key, at, {96, 96}, "key_empty")
        ->gameObject()
        ->AddComponent<engine::CanvasGroup>();
    UiKit::Picture("Earned", key, at, {96, 96}, "key")->gameObject()->AddComponent<engine::CanvasGroup>();
  }
  sequence->keysContainerGO = row;
  engine::Image* blocker = UiKit::FullScreen("ClickBlocker", root, UiStyle::kClear);
  blocker->raycastTarget = true;
  blocker->gameObject()->SetActive(false);
  sequence->clickBlockerGO = blocker->gameObject();
  return sequence;
}

// Keys spread evenly around the middle slot 3: two keys take slots 2 and 4, four take 0, 2, 4 and
// 6. An invalid count or key gives -1, which Slot turns into null.
int KeysSequence::SlotFor(int keys, int key) {
  static constexpr int kTable[kKeys][kKeys] = {{3, -1, -1, -1}, {2, 4, -1, -1}, {1, 3, 5, -1}, {0, 2, 4, 6}};
  if (keys < 1 || keys > kKeys || key < 0 || key >= keys) return -1;
  return kTable[keys - 1][key];
}

void KeysSequence::Start() {
  // Setup and Play call this themselves, so a further call must do nothing: a second Reset would
  // hide the keys and move the row back.
  if (started_) return;
  started_ = true;
  // Reset can run before ComponentSetup because it reaches the keys through their container, not
  // through the cached list.
  Reset();
  ComponentSetup();
  TweenSetup();
}

void KeysSequence::ComponentSetup() {
  if (keys.empty())
    for (int k = 0; k < kKeys; ++k)
      if (engine::GameObject* key = Child(keysContainerGO.get(), k)) keys.emplace_back(key);
  if (keyUpTargets.empty())
    for (int s = 0; s < kSlots; ++s)
      if (engine::GameObject* slot = Child(keyUpTargetsContainerGO.get(), s)) keyUpTargets.emplace_back(slot);
}

engine::GameObject* KeysSequence::Key(int key) const {
  return key >= 0 && key < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(key)].get()
                                                         : nullptr;
}

engine::GameObject* KeysSequence::Slot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(keyUpTargets.size())
             ? keyUpTargets[static_cast<std::size_t>(slot)].get()
             : nullptr;
}

void KeysSequence::Reset() {
  if (clickBlockerGO) clickBlockerGO->SetActive(false);
  SetAlpha(backgroundGO.get(), 0);
  for (int k = 0; k < kKeys; ++k) {
    engine::GameObject* key = Child(keysContainerGO.get(), k);
    if (!key) continue;
    key->transform().SetAnchoredPosition({kKeyX[k], 0});
    key->transform().SetLocalScale({1, 1, 1});
    SetAlpha(key, 0);
  }
  PlaceRow(kOtherRow);
}

void KeysSequence::PlaceRow(engine::Vector2 centre) {
  engine::GameObject* row = keysContainerGO.get();
  if (!row) return;
  const engine::GameObject* parent = row->parent();
  row->transform().SetAnchoredPosition(centre - UiKit::CentreOf(parent));
}

void KeysSequence::Setup(int count, bool collectAll) {
  // Start comes first because its Reset would otherwise undo the row's place and the lit keys set
  // below.
  Start();
  numberOfKeys = std::clamp(count, 0, kKeys);
  isCollectAllDialog = collectAll;
  PlaceRow(collectAll ? kCollectAllRow : kOtherRow);
  DisplayKeys(numberOfKeys);
}

void KeysSequence::Setup(int count, engine::Vector2 rowCentre) {
  Start();
  numberOfKeys = std::clamp(count, 0, kKeys);
  isCollectAllDialog = false;
  PlaceRow(rowCentre);
  if (engine::GameObject* row = keysContainerGO.get())
    engine::Tweens::Scale(row, {1.35f, 1.35f, 1}, 0.5f).SetEase(engine::Ease::Punch).SetDelay(0.01f);
  DisplayKeys(numberOfKeys);
}

void KeysSequence::DisplayKeys(int earned) {
  for (int k = 0; k < kKeys; ++k) {
    engine::GameObject* key = Key(k);
    if (!key) continue;
    SetAlpha(key, 1);
    // Each key shows one of its two pictures: with 2 earned, keys 0 and 1 show the earned one,
    // keys 2 and 3 the outline.
    SetAlpha(Child(key, 0), k < earned ? 0.f : 1.f);
    SetAlpha(Child(key, 1), k < earned ? 1.f : 0.f);
  }
}

void KeysSequence::RemoveKeys() {
  for (int k = 0; k < kKeys; ++k) SetAlpha(Key(k), 0);
}

void KeysSequence::RemoveKeyOutlines() {
  // Begins at the first unearned key, as DisplayKeys has already hidden the outlines of the earned
  // ones.
  for (int k = numberOfKeys; k < kKeys; ++k) SetAlpha(Child(Key(k), 0), 0);
}

void KeysSequence::Play() {
  // The flag is never cleared, as the object destroys itself when the flight ends; a repeated call
  // cannot start a second coroutine.
  if (playing_) return;
  playing_ = true;
  Start();
  // Set before the coroutine starts, so the calendar finds it already set when it loads. With no
  // keys it stays false.
  DailyManager::keysArriving = numberOfKeys > 0;
  StartCoroutine(Flight());
}

engine::Routine KeysSequence::Flight() {
  if (clickBlockerGO) clickBlockerGO->SetActive(true);
  const int count = numberOfKeys;
  if (count > 0) {
    PlaySound(sound1);
    // Up into the fan, a little apart, and float there.
    for (int k = 0; k < count; ++k) {
      engine::GameObject* key = Key(k);
      engine::GameObject* slot = Slot(SlotFor(count, k));
      if (!key || !slot) continue;
      const float delay = static_cast<float>(k) * delayBetweenKeyUp;
      engine::Tweens::Move(key, slot->transform().position(), 0.45f)
          .SetEase(engine::Ease::OutBack)
          .SetDelay(delay);
      engine::Tweens::Scale(key, {1.25f, 1.25f, 1}, 0.45f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    }
    // Waits for the last key to reach its slot: with four keys, 0.45 + 3 * 0.05 = 0.6 s.
    co_await engine::WaitForSeconds{0.45f + static_cast<float>(count - 1) * delayBetweenKeyUp};
    for (int k = 0; k < count; ++k)
      if (engine::GameObject* key = Key(k))
        engine::Tweens::MoveLocalY(key, key->transform().localPosition().y + 14, 0.4f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoopMode(37)
            .SetRepeatCount(2);
    // The first 0.8 s covers two floating passes of 0.4 s each.
    co_await engine::WaitForSeconds{0.8f + delayBeforeSceneChange};
  }
  // The screen darkens; the calendar loads under the keys.
  engine::DontDestroyOnLoad(gameObject());
  if (engine::GameObject* back = backgroundGO.get()) engine::Tweens::Alpha(back, 1, 0.35f);
  co_await engine::WaitForSeconds{0.35f};
  RemoveKeyOutlines();
  // This object must already be marked to survive the load, or the scene change would destroy it
  // and end the coroutine here.
  auto load = SceneLoader::LoadScene("Calendar");
  co_await load;
  if (engine::GameObject* back = backgroundGO.get()) engine::Tweens::Alpha(back, 0.5f, 0.3f);
  co_await engine::WaitForSeconds{0.3f + delayBeforeKeyDown};

  // Down onto the calendar's key, one after another; the first landing fills the bar.
  DailyManager* calendar = DailyManager::i.get();
  // Without a calendar or its key the downward flight is skipped, but the waits and the clean-up
  // below still run.
  engine::GameObject* target = calendar ? calendar->smallKey.get() : nullptr;
  constexpr float kFlight = 0.55f;
  for (int k = 0; k < count && target; ++k) {
    engine::GameObject* key = Key(k);
    if (!key) continue;
    const float delay = static_cast<float>(k) * delayBetweenKeyDown;
    const engine::Vector3 from = key->transform().position();
    const engine::Vector3 to = target->transform().position();
    // The path's middle lies 1.5 above its higher end and is shifted sideways by key: -0.9, -0.3,
    // 0.3 and 0.9, so the keys fly on separate arcs.
    const engine::Vector3 mid{(from.x + to.x) / 2 + (k - 1.5f) * 0.6f, std::max(from.y, to.y) + 1.5f, from.z};
    engine::Tweens::MoveSpline(key, {from, mid, to}, kFlight).SetEase(engine::Ease::InQuad).SetDelay(delay);
    engine::Tweens::Scale(key, {0.6f, 0.6f, 1}, kFlight).SetDelay(delay);
    // The callback runs later, so it holds a Ref and checks it instead of keeping a bare this.
    engine::Ref<KeysSequence> self(this);
    const bool first = k == 0;
    // The fade starts 0.1 s before landing and ends 0.05 s after it, when the sound and pulse
    // follow: at 0.6 s for key 0, at 1.2 s for key 3.
    engine::Tweens::Alpha(key, 0, 0.15f).SetDelay(delay + kFlight - 0.1f).SetOnComplete([self, first] {
      KeysSequence* sequence = self.get();
      if (!sequence) return;
      PlaySound(sequence->sound3);
      if (DailyManager* landed = DailyManager::i.get()) landed->PulseKeyImage2(first);
    });
  }
  // Outlasts the last fade: four keys give 0.55 + 3 * 0.2 + 0.1 = 1.25 s against 1.2 s, leaving
  // time for the last pulse before KeysFlyingDone.
  if (count > 0)
    co_await engine::WaitForSeconds{kFlight + static_cast<float>(count - 1) * delayBetweenKeyDown + 0.1f};
  if (engine::GameObject* back = backgroundGO.get()) engine::Tweens::Alpha(back, 0, 0.3f);
  co_await engine::WaitForSeconds{0.3f};
  if (clickBlockerGO) clickBlockerGO->SetActive(false);
  // Fetched again because the calendar may have gone during the waits.
  if (DailyManager* landed = DailyManager::i.get()) {
    if (count > 0) landed->KeysFlyingDone();
  }
  DailyManager::keysArriving = false;
  // Scene changes no longer remove this object, so it has to destroy itself.
  engine::Destroy(gameObject());
}

}  // namespace game
