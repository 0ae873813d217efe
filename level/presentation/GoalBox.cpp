/*
 * Runs one goal's box: its picture, its caption and the slider that fills when the count changes.
 * Boxes updated together share GoalBoxOrderHelper and a flag on GoalManager. A delayed update adds
 * its order, waits for the flag, takes its delay and starts a tween; FillEnded then clears the
 * shared state. SetLeftToRightOrder and MarkOnUpdate therefore have to come before the first
 * delayed update.
 */
#include "level/presentation/GoalBox.h"

#include "app/services/AudioManager.h"
#include "app/services/ResourceHelper.h"
#include "board/goals/GoalManager.h"
#include "engine/tweening/Tweens.h"
#include "level/presentation/GoalBoxOrderHelper.h"

namespace game {

namespace {

// The key cannot be formed from the enum's name: ROWWORDS uses STARSGoal and FULL uses VORNAGoal.
// A value outside the list gets plain "Goal".
const char* AddressFor(GoalNames goalName) {
  switch (goalName) {
    case SCORE:
      return "SCOREGoal";
    case WORD3:
      return "3CARDGoal";
    case WORD4:
      return "4CARDGoal";
    case WORD5:
      return "5CARDGoal";
    case WORD6:
      return "6CARDGoal";
    case WORDS:
      return "WORDSGoal";
    case STREAK:
      return "STREAKGoal";
    case ROWWORDS:
      return "STARSGoal";
    case FULL:
      return "VORNAGoal";
  }
  return "Goal";
}

void SetShownIf(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void GoalBox::Awake() {
  goalHelper = gameObject()->GetComponent<GoalHelper>();
  animatedGoalBox = gameObject()->GetComponent<AnimatedGoalBox>();
}

void GoalBox::OnDestroy() {
  // The board went while this box waited or filled: nobody else ends this word's release, so
  // the next board must not inherit its order or its open flag.
  if (!inFill_) return;
  GoalBoxOrderHelper::Reset();
  if (GoalManager* goals = GoalManager::instance.get()) goals->SetIsAllGoalsMarkedForUpdate(false);
}

void GoalBox::SetupGoalGui(const std::string& goalName, int maxAmount) {
  header_ = goalName;
  gameObject()->SetActive(true);
  if (engine::Text* name = caption.get()) {
    // The score box's count says "Goal: 30" itself; the other boxes name what they count.
    std::string shown = goalName == "GOAL:" ? std::string() : goalName;
    while (!shown.empty() && shown.back() == ':') shown.pop_back();
    // Trailing colons are dropped, so "WORDS:" reads "WORDS", while "GOAL:" leaves the caption
    // empty.
    name->SetText(shown);
  }
  if (AnimatedGoalBox* look = animatedGoalBox.get()) look->SetGoalFillColor(goalBgImageColor);
  if (engine::Slider* slider = goalSlider.get()) {
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(maxAmount);
    slider->SetValueWithoutNotify(0);
  }
}

void GoalBox::SetGoalName(GoalNames goalName) {
  if (GoalHelper* helper = goalHelper.get()) helper->SetGoalName(goalName);
  address_ = AddressFor(goalName);
  if (!goalImage && !animatedGoalBox) return;
  // Drawn when the picture arrives, unless the goal was renamed meanwhile.
  engine::Ref<GoalBox> self(this);
  ResourceHelper::LoadSpriteData(address_, [self, goalName](std::shared_ptr<engine::Sprite> sprite) {
    GoalBox* box = self.get();
    // A failed load leaves the current picture in place.
    if (!box || !sprite) return;
    if (const GoalHelper* helper = box->goalHelper.get(); helper && helper->goalName != goalName) return;
    engine::Image* icon = box->goalImage.get();
    // With an AnimatedGoalBox the sprite becomes its fill and the plain icon is switched off;
    // otherwise the icon shows it in untinted white.
    if (AnimatedGoalBox* look = box->animatedGoalBox.get()) {
      look->SetGoalFillSprite(sprite);
      if (icon) icon->SetEnabled(false);
    } else if (icon) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor({1, 1, 1, 1});
      icon->SetEnabled(true);
    }
  });
}

void GoalBox::SetLeftToRightOrder(int order) {
  if (GoalHelper* helper = goalHelper.get()) helper->SetLeftToRightOrder(order);
}

void GoalBox::MarkOnUpdate() {
  // Clearing first leaves a single listener however often this is called.
  OnUpdateGuiEvent.RemoveAllListeners();
  engine::Ref<GoalBox> self(this);
  OnUpdateGuiEvent.AddListener([self] {
    if (GoalBox* box = self.get()) box->isMarkedForDelayedUpdate = true;
  });
}

bool GoalBox::IsShown() const { return gameObject()->activeSelf(); }

void GoalBox::StartUpdate(const std::string& goalText, int currentValue, bool isImmediate) {
  if (!gameObject()->activeInHierarchy()) {
    // A hidden box has no routine to wait in; it draws at once.
    UpdateGoalGui(goalText, currentValue);
    return;
  }
  StartCoroutine(UpdateRoutine(goalText, currentValue, isImmediate));
}

// The text is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
engine::Routine GoalBox::UpdateRoutine(std::string goalText, int currentValue, bool isImmediate) {
  if (!isImmediate) {
    inFill_ = true;
    // The event comes first, so the listener from MarkOnUpdate has set this box's mark by the time
    // the goal manager is called.
    OnUpdateGuiEvent.Invoke();
    if (GoalManager* goals = GoalManager::instance.get()) goals->HandleIsAllGoalsMarkedForUpdate();
    const GoalHelper* helper = goalHelper.get();
    // A goal already done stays out of the order and so takes no place among the delays.
    if (!isGoalPreviouslyDone()) GoalBoxOrderHelper::order.push_back(helper ? helper->leftToRightOrder : 0);
  }
  // The frame's wait lets other boxes started in the same frame add their orders before delays are
  // worked out. Immediate updates wait for it too, but not for the flag.
  co_await engine::NextFrame{};
  co_await engine::WaitUntil{[isImmediate] {
    const GoalManager* goals = GoalManager::instance.get();
    return isImmediate || (goals && goals->GetIsAllGoalsMarkedForUpdate());
  }};
  if (!GoalBoxOrderHelper::order.empty()) {
    GoalBoxOrderHelper::SetDelaysBasedOnOrder(0.3f);
    const GoalHelper* helper = goalHelper.get();
    auto it = GoalBoxOrderHelper::orderAndDelay.find(helper ? helper->leftToRightOrder : 0);
    if (it != GoalBoxOrderHelper::orderAndDelay.end()) animationDelay = it->second;
  }
  UpdateGoalGui(goalText, currentValue);
}

void GoalBox::UpdateGoalGui(const std::string& goalText, int currentValue) {
  engine::Slider* slider = goalSlider.get();
  if (!slider) return;
  // A newer count replaces a running fill. FillEnded is called by hand to close the old one, and
  // it also zeroes the delay, so the new fill starts without one.
  if (engine::Tweens::IsTweening(animationId)) {
    engine::Tweens::Cancel(animationId);
    FillEnded();
  }
  // Set again after FillEnded may have cleared it, so OnDestroy knows a fill is still open.
  inFill_ = true;
  engine::Ref<GoalBox> self(this);
  engine::Ref<engine::Slider> bar(slider);
  const float to = static_cast<float>(currentValue);
  animationId = engine::Tweens::Value(gameObject(), slider->value(), to, 0.2f)
                    .SetDelay(animationDelay)
                    .SetOnStart([self, goalText, currentValue] {
                      if (GoalBox* box = self.get()) box->FillStarted(goalText, currentValue);
                    })
                    .SetOnUpdate([bar](float value) {
                      if (engine::Slider* s = bar.get()) s->SetValueWithoutNotify(value);
                    })
                    .SetOnComplete([self] {
                      if (GoalBox* box = self.get()) box->FillEnded();
                    })
                    .id();
}

// Compares the slider's old value with the new count, so it must run before the fill moves the
// slider. With a maximum of 5, going from 2 to 3 updates the text and plays the plus-one; 4 to 5
// swaps slider and text for the check mark; 3 to 1, as after an undo, changes the text only. An
// equal count other than 0 changes nothing.
void GoalBox::FillStarted(const std::string& goalText, int currentValue) {
  const engine::Slider* slider = goalSlider.get();
  if (!slider) return;
  const float v = slider->value();
  const float current = static_cast<float>(currentValue);
  engine::Text* text = goalTextValue.get();
  if (v < current && current < slider->maxValue) {
    if (text) text->SetText(goalText);
    AnimateGoal(false);
  } else if (v < current) {
    SetShownIf(checkMark.get(), true);
    SetShownIf(slider->gameObject(), false);
    if (text) text->gameObject()->SetActive(false);
    AnimateGoal(true);
  } else if (currentValue == 0 || v > current) {
    if (text) text->SetText(goalText);
  }
}

// Clearing the shared order does not disturb boxes that have already copied their delay into
// animationDelay.
void GoalBox::FillEnded() {
  animationDelay = 0.f;
  isMarkedForDelayedUpdate = false;
  inFill_ = false;
  GoalBoxOrderHelper::Reset();
  if (GoalManager* goals = GoalManager::instance.get()) goals->SetIsAllGoalsMarkedForUpdate(false);
}

void GoalBox::AnimateGoal(bool isDone) {
  if (AnimatedGoalBox* look = animatedGoalBox.get()) {
    if (isDone) {
      look->AnimateGoalDone();
      return;
    }
    const GoalHelper* helper = goalHelper.get();
    // The sound belongs to score steps short of the goal; the completing step returned above.
    if (helper && helper->goalName == SCORE) {
      if (AudioManager* audio = AudioManager::i.get())
        audio->PlayAudio(AudioSettings("wordFormed", 0.5f, 0, false, ""));
    }
    look->AnimateGoalPlusOne();
    return;
  }
  // Without an AnimatedGoalBox only completion is animated: the background takes the goal's colour
  // and the box grows to scaleAmount and back, 0.5 s each way.
  if (!isDone) return;
  if (engine::Image* bg = goalBgImage.get()) bg->SetColor(goalBgImageColor);
  engine::Tweens::Scale(gameObject(), {scaleAmount, scaleAmount, scaleAmount}, 0.5f)
      .SetLoopMode(pingPong)
      .SetRepeatCount(2);
}

// Reverses the finished look. Hiding the check mark also makes isGoalPreviouslyDone false, so the
// box joins the order again. The count itself is not touched here; that takes a separate update.
void GoalBox::ResetColoredBoxWithUndo() {
  if (engine::Image* bg = goalBgImage.get()) bg->SetColor(goalBgEmptyImageColor);
  SetShownIf(checkMark.get(), false);
  if (engine::Slider* slider = goalSlider.get()) slider->gameObject()->SetActive(true);
  if (engine::Text* text = goalTextValue.get()) text->gameObject()->SetActive(true);
  if (AnimatedGoalBox* look = animatedGoalBox.get()) look->Reset(false);
}

std::shared_ptr<engine::Sprite> GoalBox::GetGoalSprite() const {
  const engine::Image* icon = goalImage.get();
  return icon ? icon->sprite() : nullptr;
}

// Gives 0 when there is no slider, so check before dividing by it.
float GoalBox::GetSliderGoalTotal() const {
  const engine::Slider* slider = goalSlider.get();
  return slider ? slider->maxValue : 0.f;
}

// The visible check mark is the only record of completion, so a box without one never counts as
// done.
bool GoalBox::isGoalPreviouslyDone() const {
  const engine::GameObject* check = checkMark.get();
  return check && check->activeSelf();
}

}  // namespace game
