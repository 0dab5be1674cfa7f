#include "screens/shell/shellscreens.h"

#include "screens/shell/mainmenu.h"
#include "screens/shell/registrationaccessible.h"
#include "screens/shell/registrationscreen.h"

namespace {

toolkit::Screen *createShellScreen(const QString &name)
{
    if (name == QLatin1String(RegistrationScreen::kName))
        return new RegistrationScreen;
    if (name == QLatin1String(MainMenu::kName))
        return new MainMenu;
    return nullptr;
}

} // namespace

ScreenArea shellScreens()
{
    installRegistrationAccessibility();
    return {{QString::fromUtf8(RegistrationScreen::kName),
             QString::fromUtf8(MainMenu::kName)},
            createShellScreen};
}
