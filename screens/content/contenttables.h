#pragma once

#include "screens/content/categorymenu.h"
#include "screens/content/infoscreen.h"

#include <vector>

// The content of the program, one table per group; a screen is a table entry.
const std::vector<CategoryMenuEntry> &categoryMenus();
const std::vector<InfoScreenEntry> &topicScreens();
const std::vector<InfoScreenEntry> &inputDeviceScreens();
const std::vector<InfoScreenEntry> &outputDeviceScreens();
const std::vector<InfoScreenEntry> &storageDeviceScreens();
const std::vector<InfoScreenEntry> &transferDeviceScreens();
