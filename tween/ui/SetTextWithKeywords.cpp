/*
 * Runs Text through the keyword replacer at every enable and displays the result.
 */
#include "tween/ui/SetTextWithKeywords.h"

#include "tween/flyby/TweenServices.h"

namespace game {

void SetTextWithKeywords::OnEnable() {
  if (TextField) TextField->SetText(TweenServices::TextKeywordReplacer(Text));
}

}  // namespace game
