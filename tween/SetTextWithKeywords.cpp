/*
 * Shows Text, with its keywords replaced, in TextField upon enabling, if set.
 */
#include "tween/SetTextWithKeywords.h"

#include "tween/TweenServices.h"

namespace game {

void SetTextWithKeywords::OnEnable() {
  if (TextField) TextField->SetText(TweenServices::TextKeywordReplacer(Text));
}

}  // namespace game
