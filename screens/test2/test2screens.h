#pragma once

#include "app/screenregistry.h"

// The board of Test 2 and its result screens.
ScreenArea test2Screens();
