#include "screens/test2/test2screens.h"

#include "screens/test2/test2.h"
#include "screens/test2/test2result.h"

toolkit::Screen *createTest2Screen(const QString &name)
{
    if (name == QLatin1String("Test2"))
        return new Test2;
    if (Test2Result::isResultScreen(name))
        return new Test2Result(name);
    return nullptr;
}
