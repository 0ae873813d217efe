#pragma once
// Moved to engine/core/Font.h; kept so includes written before the move still build.
#include "engine/core/Font.h"
