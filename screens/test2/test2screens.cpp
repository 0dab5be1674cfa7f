#include "screens/test2/test2screens.h"

#include "screens/test2/boardaccessible.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2resultscreen.h"

namespace {

toolkit::Screen *createTest2Screen(const QString &name)
{
    if (name == QLatin1String(Test2::kName))
        return new Test2;
    if (Test2ResultScreen::names().contains(name))
        return new Test2ResultScreen(name);
    return nullptr;
}

} // namespace

ScreenArea test2Screens()
{
    installBoardAccessibility();
    return {QStringList{QString::fromUtf8(Test2::kName)} + Test2ResultScreen::names(),
            createTest2Screen};
}
