#pragma once
// Moved to engine/core/AssetLocator.h; kept so includes written before the move still build.
#include "engine/core/AssetLocator.h"
