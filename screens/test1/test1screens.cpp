#include "screens/test1/test1screens.h"

#include "screens/test1/test1.h"
#include "screens/test1/test1resultscreen.h"

toolkit::Screen *createTest1Screen(const QString &name)
{
    if (name == QLatin1String("test1"))
        return new Test1;
    if (Test1ResultScreen::isResultScreen(name))
        return new Test1ResultScreen(name);
    return nullptr;
}
