#pragma once
// JSON records the way the game stores them: members in declaration order, a missing
// member keeps its default, enums read from a number or a name, optionals.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Parse.h"

namespace engine {
using Json = nlohmann::ordered_json;

// Bounds for JSON that comes from outside (files, the network, the cloud, stored texts): past
// them the text is refused before it is parsed, so a hostile text can neither exhaust memory
// nor nest deep enough to overflow the stack of whatever walks the result.
struct JsonLimits {
  std::size_t maxBytes = std::size_t{8} << 20;
  int maxDepth = 64;
};

// The nesting depth of arrays and objects in `text` (strings skipped); -1 once it passes `limit`.
int JsonDepth(std::string_view text, int limit);

// Parses outside text within `limits`; nullopt (and no exception) when malformed, too large or
// too deep, with the reason in `why` when given.
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr, JsonLimits limits = {});

// An integer member read without wrapping: a JSON integer, or a whole floating number, inside T's
// range; nullopt for anything else (18446744073709551615 is never -1, 1e10 is never an int).
template <class T, class J>
std::optional<T> JsonInteger(const J& j) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (j.is_number_unsigned()) {
    const auto v = j.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    } else {
      if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return std::nullopt;
    }
    return static_cast<T>(v);
  }
  if (j.is_number_float()) return WholeNumber<T>(j.template get<double>());
  return std::nullopt;
}

// get_to with integers range-checked: throws std::out_of_range for a number T cannot hold.
template <class J, class T>
void GetChecked(const J& j, T& out) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (!j.is_number()) throw std::invalid_argument("not a number");
    auto v = JsonInteger<T>(j);
    if (!v) throw std::out_of_range("a number out of range");
    out = *v;
  } else {
    j.get_to(out);
  }
}

// Reads member `key` into `out` when present and convertible; otherwise keeps `out`.
template <class T>
bool ReadMember(const Json& j, const char* key, T& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end()) return false;
  try {
    T value = out;
    GetChecked(*it, value);
    out = std::move(value);
    return true;
  } catch (const std::exception&) {  // wrong type, or an unknown enum name
    return false;
  }
}
}  // namespace engine

namespace nlohmann {
// An optional reads null or absent as empty, and writes empty as null.
template <class T>
struct adl_serializer<std::optional<T>> {
  template <class J>
  static void to_json(J& j, const std::optional<T>& v) {
    if (v)
      j = *v;
    else
      j = nullptr;
  }
  template <class J>
  static void from_json(const J& j, std::optional<T>& v) {
    if (j.is_null())
      v.reset();
    else {
      T value{};
      engine::GetChecked(j, value);
      v = std::move(value);
    }
  }
};
}  // namespace nlohmann

// Enum conversion: writes the number; reads a number or one of the names.
#define VORNA_JSON_ENUM(EnumType, ...)                                               \
  template <class BasicJsonType>                                                     \
  inline void to_json(BasicJsonType& j, const EnumType& e) {                         \
    j = static_cast<long long>(e);                                                   \
  }                                                                                  \
  template <class BasicJsonType>                                                     \
  inline void from_json(const BasicJsonType& j, EnumType& e) {                       \
    static const std::pair<EnumType, const char*> kNames[] = __VA_ARGS__;            \
    if (j.is_number_integer()) {                                                     \
      auto n = engine::JsonInteger<int>(j);                                          \
      if (!n) throw std::out_of_range("not a value of " #EnumType);                  \
      e = static_cast<EnumType>(*n);                                                 \
      return;                                                                        \
    }                                                                                \
    if (j.is_string()) {                                                             \
      const auto& s = j.template get_ref<const typename BasicJsonType::string_t&>(); \
      for (const auto& [value, name] : kNames)                                       \
        if (s == name) {                                                             \
          e = value;                                                                 \
          return;                                                                    \
        }                                                                            \
    }                                                                                \
    throw std::invalid_argument("not a value of " #EnumType);                        \
  }

// Record conversion, for every JSON flavour: members written in declaration order;
// a missing member keeps the record's own initial value.
#define VORNA_JSON_TO_MEMBER(m) j[#m] = t.m;
#define VORNA_JSON_FROM_MEMBER(m)            \
  if (auto it = j.find(#m); it != j.end()) { \
    engine::GetChecked(*it, t.m);            \
  }
#define VORNA_JSON(Type, ...)                                                                 \
  template <class BasicJsonType,                                                              \
            std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
  inline void to_json(BasicJsonType& j, const Type& t) {                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VORNA_JSON_TO_MEMBER, __VA_ARGS__))              \
  }                                                                                           \
  template <class BasicJsonType,                                                              \
            std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
  inline void from_json(const BasicJsonType& j, Type& t) {                                    \
    if (!j.is_object()) throw std::invalid_argument("not an object: " #Type);                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VORNA_JSON_FROM_MEMBER, __VA_ARGS__))            \
  }
