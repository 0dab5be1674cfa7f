#include "screens/shell/shellscreens.h"

#include "screens/shell/f0.h"
#include "screens/shell/f1.h"
#include "screens/shell/registrationaccessible.h"

namespace {

toolkit::Screen *createShellScreen(const QString &name)
{
    if (name == QLatin1String(F0::kName))
        return new F0;
    if (name == QLatin1String(F1::kName))
        return new F1;
    return nullptr;
}

} // namespace

ScreenArea shellScreens()
{
    installRegistrationAccessibility();
    return {{QString::fromUtf8(F0::kName),
             QString::fromUtf8(F1::kName)},
            createShellScreen};
}
