#pragma once

#include "app/screenregistry.h"

// The questionnaire of Test 1 and its result screens.
ScreenArea test1Screens();
