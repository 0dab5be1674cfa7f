#pragma once

#include "app/screenregistry.h"

// The registration screen f0 and the main menu f1.
ScreenArea shellScreens();
