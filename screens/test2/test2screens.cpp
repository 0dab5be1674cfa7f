#include "screens/test2/test2screens.h"

#include "screens/test2/boardaccessible.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2result.h"

namespace {

toolkit::Screen *createTest2Screen(const QString &name)
{
    if (name == QLatin1String(Test2::kName))
        return new Test2;
    if (Test2Result::names().contains(name))
        return new Test2Result(name);
    return nullptr;
}

} // namespace

ScreenArea test2Screens()
{
    installBoardAccessibility();
    return {QStringList{QString::fromUtf8(Test2::kName)} + Test2Result::names(),
            createTest2Screen};
}
