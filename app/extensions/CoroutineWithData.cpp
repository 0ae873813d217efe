#include "app/extensions/CoroutineWithData.h"

#include <utility>

namespace game {

CoroutineWithData::CoroutineWithData(engine::Behaviour* owner, engine::Routine target) {
  // The engine keeps each value a routine produces, and honours every wait it asks for.
  if (owner) coroutine_ = owner->StartCoroutine(std::move(target));
}

}  // namespace game
