#pragma once
#include <string>

#include "engine/core/Font.h"

struct _TTF_Font;

namespace engine {

// The SDL2_ttf font of a pixel size and weight, opened on demand and kept; used by the
// backends to draw glyphs with the same metrics the layout used.
_TTF_Font* TtfFontAt(int size, bool bold, bool italic, FontFace face = FontFace::Body);

}  // namespace engine
