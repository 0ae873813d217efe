#pragma once
// Moved to engine/ui/EventHandlers.h; kept so includes written before the move still build.
#include "engine/ui/EventHandlers.h"
