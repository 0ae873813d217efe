/*
 * Picks a location's wording for use inside a sentence and tests its layout name.
 */
#include "app/records/BackgroundImageData.h"

namespace game {

std::string BackgroundImageData::GetLocationInSentence() const {
  return InSentence.empty() ? LocationName : InSentence;
}

bool BackgroundImageData::IsPostCardOnlyLayout() const { return Layout == "postCardOnly"; }

}  // namespace game
