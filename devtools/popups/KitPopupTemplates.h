#pragma once

namespace game {

// The object templates of the kit's free-floating elements: the modal popup and its
// choices, the picture message, the pointer bubble, the slide show and the item toast.
class KitPopupTemplates {
 public:
  static void Register();
};

}  // namespace game
