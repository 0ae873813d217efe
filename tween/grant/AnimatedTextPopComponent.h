#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TweenObject.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

// An amount that pops ("+250"), with an optional picture: the text grows in while it rises,
// then shrinks and fades; the picture grows in and fades. Its tweens are those of its own
// object, found by kind and order: scale tweens 1 and 2 and alpha tween 1 move the text, the
// first x/y move raises it, scale tween 3 and alpha tween 2 move the picture.
class AnimatedTextPopComponent : public TweenObject {
 public:
  engine::Ref<ScaleTweenSO> textScaleUp;
  engine::Ref<XYTranslateTween> textTranslateUp;
  engine::Ref<ScaleTweenSO> textScaleDown;
  engine::Ref<AlphaTween> textFadeOut;
  engine::Ref<ScaleTweenSO> imageScaleUp;
  engine::Ref<AlphaTween> imageFadeOut;
  // Set in the scene; each carries a canvas group.
  engine::Ref<engine::GameObject> textObject;
  engine::Ref<engine::GameObject> imageGO;
  engine::Ref<engine::Text> textComponent;
  engine::Ref<engine::Image> image;
  // What the first frame found, put back by the resets.
  std::string initialString;
  std::shared_ptr<engine::Sprite> initialSprite;

  // Hides both parts, collects the tweens and takes the initial text and sprite.
  void Start() override;

  void AnimateTextPop();
  void AnimateImagePop();
  void AnimateTextAndImagePop();
  // The initial text (when it was not empty), alpha 1, scale 0, at the pop's centre.
  void ResetText();
  // The initial sprite (when there was one), alpha 1, scale 0.
  void ResetImage();
  void Reset();
  void ToggleShow(bool show);
  void ToggleShowText(bool show);
  void ToggleShowImage(bool show);
  // The format is not used.
  void SetText(const std::string& str, const std::string& format = "");
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  // The pop's own canvas draws at that order.
  void SetSortingOrder(int order);

  // Each plays its one tween with the actions, its current values saved first.
  using Action = std::function<void()>;
  void PlayTextScaleUp(Action onStart = {}, Action onComplete = {});
  void PlayTextTranslateUp(Action onStart = {}, Action onComplete = {});
  void PlayTextScaleDown(Action onStart = {}, Action onComplete = {});
  void PlayTextFadeOut(Action onStart = {}, Action onComplete = {});
  void PlayImageScaleUp(Action onStart = {}, Action onComplete = {});
  void PlayImageFadeOut(Action onStart = {}, Action onComplete = {});

 private:
  void Collect();
  bool collected_ = false;
};

}  // namespace game
