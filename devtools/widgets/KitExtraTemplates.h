#pragma once

namespace game {

// The templates of the kit's less used widgets and of the static page.
class KitExtraTemplates {
 public:
  static void Register();
};

}  // namespace game
