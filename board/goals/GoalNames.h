#pragma once

// The goal kinds are shared with the app's missions, so they live with the app.
#include "app/records/GoalNames.h"
