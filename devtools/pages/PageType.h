#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace game {

class Page;

// A page class as a value: its name and how to add it to a page object. Only classes
// derived from `Page` can be made into one, so a wrong class never reaches the factory.
struct PageType {
  std::string name;
  std::function<Page*(engine::GameObject*)> add;

  explicit operator bool() const { return static_cast<bool>(add); }

  template <class T>
  static PageType Of(std::string typeName) {
    static_assert(std::is_base_of_v<Page, T>, "a page type derives from Page");
    return {std::move(typeName), [](engine::GameObject* go) -> Page* { return go->AddComponent<T>(); }};
  }

  // Page types by name, for callers that cannot see the page classes (the game scene's
  // header button asks for "PageTestBoard").
  static void Register(const PageType& type);
  // The registered type of that name; an empty type when there is none.
  static PageType Find(const std::string& typeName);
};

}  // namespace game
