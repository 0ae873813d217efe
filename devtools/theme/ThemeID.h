#pragma once

namespace game {

enum class ThemeID { Main = 0, DarkMode = 1 };

}  // namespace game
