#include "screens/content/contentscreens.h"

#include "screens/content/contenttables.h"

toolkit::Screen *createContentScreen(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    for (const CategoryMenuEntry &menu : categoryMenus())
        if (utf8 == menu.name)
            return new CategoryMenu(menu);
    for (const auto *group : {&topicScreens(), &inputDeviceScreens(), &outputDeviceScreens(),
                              &storageDeviceScreens(), &transferDeviceScreens()})
        for (const InfoScreenEntry &entry : *group)
            if (utf8 == entry.layout.window.name)
                return new InfoScreen(entry);
    return nullptr;
}
