#include "screens/test1/test1screens.h"

#include "screens/test1/test1.h"
#include "screens/test1/test1resultscreen.h"

namespace {

toolkit::Screen *createTest1Screen(const QString &name)
{
    if (name == QLatin1String(Test1::kName))
        return new Test1;
    if (Test1ResultScreen::names().contains(name))
        return new Test1ResultScreen(name);
    return nullptr;
}

} // namespace

ScreenArea test1Screens()
{
    return {QStringList{QString::fromUtf8(Test1::kName)}
                + Test1ResultScreen::names(),
            createTest1Screen};
}
