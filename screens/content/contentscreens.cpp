#include "screens/content/contentscreens.h"

#include "screens/content/contenttables.h"

namespace {

// The information screens' tables in the order the program lists them.
const auto kInfoGroups = {&inputDeviceScreens, &topicScreens, &outputDeviceScreens,
                          &storageDeviceScreens, &transferDeviceScreens};

toolkit::Screen *createContentScreen(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    for (const CategoryMenuEntry &menu : categoryMenus())
        if (utf8 == menu.name)
            return new CategoryMenu(menu);
    for (const auto group : kInfoGroups)
        for (const InfoScreenEntry &entry : group())
            if (utf8 == entry.layout.window.name)
                return new InfoScreen(entry);
    return nullptr;
}

} // namespace

ScreenArea contentScreens()
{
    ScreenArea area{{}, createContentScreen};
    for (const CategoryMenuEntry &menu : categoryMenus())
        area.names << QString::fromUtf8(menu.name);
    for (const auto group : kInfoGroups)
        for (const InfoScreenEntry &entry : group())
            area.names << QString::fromUtf8(entry.layout.window.name);
    return area;
}

std::vector<Route> contentRoutes()
{
    std::vector<Route> routes;
    for (const CategoryMenuEntry &menu : categoryMenus())
        for (const MenuButton &button : menu.buttons)
            routes.push_back({menu.name, button.name, button.target});
    for (const auto group : kInfoGroups)
        for (const InfoScreenEntry &entry : group())
            routes.push_back({entry.layout.window.name, "command1", entry.returnTo});
    return routes;
}
