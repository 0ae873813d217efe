#pragma once

namespace vorna {

// Shown until the game's boot scene exists: images, texts, a button, a layout and a mask.
// Registered as "Demo".
void RegisterDemoScene();

}  // namespace vorna
