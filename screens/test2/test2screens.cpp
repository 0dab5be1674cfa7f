#include "screens/test2/test2screens.h"

#include "screens/test2/boardaccessible.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2result.h"

#include <QPointer>

namespace {

// The board this area built; the registry owns it.
QPointer<Test2> theBoard;

// The board is created on its first reference, as every screen is, then reset.
void resetBoard()
{
    ScreenRegistry::instance().screen(QString::fromUtf8(Test2::kName));
    theBoard->reset();
}

QList<PicturePosition> boardPositions()
{
    return theBoard ? theBoard->picturePositions() : QList<PicturePosition>{};
}

toolkit::Screen *createTest2Screen(const QString &name)
{
    if (name == QLatin1String(Test2::kName))
        return theBoard = new Test2;
    if (Test2Result::names().contains(name))
        return new Test2Result(name, {resetBoard, boardPositions});
    return nullptr;
}

} // namespace

ScreenArea test2Screens()
{
    installBoardAccessibility();
    return {QStringList{QString::fromUtf8(Test2::kName)} + Test2Result::names(),
            createTest2Screen};
}
