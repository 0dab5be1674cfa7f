#pragma once

#include "app/navigation.h"
#include "app/screenregistry.h"

#include <vector>

// The category menus and the information screens.
ScreenArea contentScreens();

// Where the buttons of the category menus lead, and the way back from each
// information screen (its command1), from the content's tables.
std::vector<Route> contentRoutes();
