#include "screens/shell/shellscreens.h"

#include "screens/shell/f0.h"
#include "screens/shell/f1.h"

toolkit::Screen *createShellScreen(const QString &name)
{
    if (name == QLatin1String("f0"))
        return new F0;
    if (name == QLatin1String("f1"))
        return new F1;
    return nullptr;
}
