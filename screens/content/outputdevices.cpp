#include "screens/content/contenttables.h"
#include "screens/content/infostyle.h"

using namespace infostyle;

const std::vector<InfoScreenEntry> &outputDeviceScreens()
{
    static const std::vector<InfoScreenEntry> screens = {};
    return screens;
}
