#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// Slot index plus generation: stays unique, so a stale id never resolves to a newer object.
struct ObjectId {
  uint32_t index = 0;  // 0 is "none"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object;

namespace detail {
// The registry's slots, published so that resolving an id inlines to a bounds check and a
// generation compare (refs and tweens resolve their targets every frame).
struct ObjectSlot {
  Object* ptr = nullptr;       // while alive
  Object* existing = nullptr;  // until freed, even once destruction was asked for
  uint32_t generation = 1;
  uint32_t born = 0;  // the generation it was made with
  bool used = false;
};
struct ObjectSlots {
  ObjectSlot* data = nullptr;
  uint32_t size = 0;
};
inline ObjectSlots gObjectSlots;
// Moves on whenever an object stops resolving, so a pointer resolved at a given value of it is
// still good while the value holds.
inline uint64_t gObjectEpoch = 0;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  ObjectId id() const { return id_; }
  // The registry slot only: a later object reuses it, so only id() tells objects apart.
  uint32_t SlotIndex() const { return id_.index; }
  // False once destruction has been asked for.
  bool IsAlive() const { return alive_; }

  // Resolves an id to its object while it is alive.
  static Object* Resolve(ObjectId id) {
    const detail::ObjectSlots& t = detail::gObjectSlots;
    if (id.index >= t.size) return nullptr;
    const detail::ObjectSlot& s = t.data[id.index];  // slot 0 ("none") never holds an object
    return s.generation == id.generation ? s.ptr : nullptr;
  }
  // Changes whenever any object stops resolving (see detail::gObjectEpoch).
  static uint64_t Epoch() { return detail::gObjectEpoch; }
  // The same until the object is freed, also once its destruction was asked for.
  static Object* Existing(ObjectId id);

 protected:
  // Makes every Ref to this object read null (destruction was asked for).
  void Invalidate();
  friend class Engine;

 private:
  ObjectId id_;
  bool alive_ = true;
};

// A reference that may outlive the call: reads as null once Destroy has been asked for its target.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                    // NOLINT
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : id_(o.id()) {}  // NOLINT

  T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};

class GameObject;
// Destroy at the end of the frame (refs read null at once).
void Destroy(Object* obj);
// Destroy after a delay of game time.
void Destroy(Object* obj, float seconds);
// Destroy now.
void DestroyImmediate(Object* obj);
// Keep the object (a root) through scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
