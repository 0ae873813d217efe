#pragma once

namespace game {

// The store screen, scene "Store", opened over the home, calendar or game scene through the
// store relay. Until its boxes come it says so; its back button closes it: the visit is sent,
// then the scene under it gets the closing event once. Alone (opened directly) it goes home.
class StoreScene {
 public:
  static constexpr const char* kName = "Store";
  // Registers "Store" unless a store scene is registered already.
  static void Register();
  // The back button: sends the visit and hands the player back.
  static void Close();
};

}  // namespace game
