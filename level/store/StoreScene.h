#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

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
  // A row that a screen above the store adds to the store (the daily suitcase): built under the
  // store's canvas after the store's own pieces, once per store screen. A second builder of
  // the same name replaces the first.
  using RowBuilder = std::function<void(engine::GameObject* canvas)>;
  static void AddRow(const std::string& name, RowBuilder builder);
};

}  // namespace game
