/*
 * Gives each Object a slot in a shared table, with a generation that moves on when the object is
 * invalidated or destroyed, so an id kept from before stops matching it. The constructor takes a
 * slot, Invalidate empties it early, and the destructor frees it for reuse.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is "none"
  std::vector<uint32_t> free;
};
// Never destroyed: the published slots must stay readable through static teardown.
Registry& Reg() {
  static Registry* r = new Registry();
  return *r;
}
}  // namespace

Object::Object() {
  auto& r = Reg();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
    // Growing the vector can move its storage, so the published pointer is refreshed together with
    // the size.
    detail::gObjectSlots = {r.slots.data(), static_cast<uint32_t>(r.slots.size())};
  }
  Slot& s = r.slots[index];
  s.ptr = this;
  s.existing = this;
  // Existing compares against born, not generation: after Invalidate moves the generation from 3
  // to 4, an id holding 3 still finds the object until its destructor runs.
  s.born = s.generation;
  s.used = true;
  id_ = {index, s.generation};
}

Object::~Object() {
  auto& r = Reg();
  Slot& s = r.slots[id_.index];
  if (s.existing == this) s.existing = nullptr;
  if (s.used && (s.ptr == this || s.ptr == nullptr)) {
    if (s.ptr == this) {
      // Skipped after Invalidate, which has already advanced the generation.
      ++s.generation;
      ++detail::gObjectEpoch;
    }
    s.ptr = nullptr;
    s.used = false;
    r.free.push_back(id_.index);
  }
}

void Object::Invalidate() {
  alive_ = false;
  Slot& s = Reg().slots[id_.index];
  if (s.ptr == this) {
    s.ptr = nullptr;
    ++s.generation;
    ++detail::gObjectEpoch;
  }
}

namespace {
const Slot* SlotOf(ObjectId id) {
  auto& r = Reg();
  return id.index == 0 || id.index >= r.slots.size() ? nullptr : &r.slots[id.index];
}
}  // namespace

Object* Object::Existing(ObjectId id) {
  const Slot* s = SlotOf(id);
  return s && s->born == id.generation ? s->existing : nullptr;
}

}  // namespace engine
