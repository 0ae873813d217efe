#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AlphaTween;

// The words popup after a won level: how many words the level added to the live event and how
// many are still missing. Its button fades it out and calls back; the progress animation that
// follows destroys it.
class WordCollectionPopup : public engine::Behaviour {
 public:
  // What the popup says for `made` words of the level with `missing` words still to go.
  struct Texts {
    std::string badge;    // "+ 12"
    std::string message;  // "You made 12 words\nthis level, 30 words to go."
    bool close = false;   // 1 to 50 words to go: the heading is "Getting close!"
  };
  static Texts TextsFor(int made, int missing);
  static constexpr const char* kCloseHeading = "Getting close!";
  static constexpr const char* kHeading = "GREAT JOB!";

  // The popup's template: a root object of the active scene with a canvas of its own, hidden.
  static WordCollectionPopup* Create();

  // Its first child the grey background, its second the body, each with an alpha tween.
  engine::Ref<engine::GameObject> greatEventPopup;
  engine::Ref<engine::Text> iconWordsMadeText, wordsMadeText, greatHeaderText;
  engine::Ref<engine::Image> greatHeaderImage;
  engine::Ref<AlphaTween> greybackFadeOut, greatPopupFadeOut;
  std::function<void()> onCollectClicked;

  void DisplayGreatPopup(std::function<void()> callback);
  // The popup's button: fades out, then calls back (once).
  void GreatPopupTransition();
  void PlayGreatPopupFadeOut(std::function<void()> startAction, std::function<void()> completeAction);
  void DestroyThis();

 private:
  bool leaving_ = false;
};

}  // namespace game
