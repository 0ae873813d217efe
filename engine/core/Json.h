#pragma once
// JSON records the way the game stores them: members in declaration order, a missing
// member keeps its default, enums read from a number or a name, optionals.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
    else
      v = j.template get<T>();
  }
};
}  // namespace nlohmann

namespace engine {
using Json = nlohmann::ordered_json;

// Parses text; nullopt (and no exception) when malformed.
inline std::optional<Json> ParseJson(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Reads member `key` into `out` when present and convertible; otherwise keeps `out`.
template <class T>
bool ReadMember(const Json& j, const char* key, T& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end()) return false;
  try {
    out = it->template get<T>();
    return true;
  } catch (const std::exception&) {  // wrong type, or an unknown enum name
    return false;
  }
}
}  // namespace engine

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
      e = static_cast<EnumType>(j.template get<long long>());                        \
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
    it->get_to(t.m);                         \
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
