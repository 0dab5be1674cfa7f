#pragma once

#include "app/screenregistry.h"

// The category menus and the information screens.
ScreenArea contentScreens();
