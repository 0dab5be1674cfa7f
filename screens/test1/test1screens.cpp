#include "screens/test1/test1screens.h"

#include "toolkit/screen.h"

toolkit::Screen *createTest1Screen(const QString &name)
{
    // Not built yet: a bare window of that name.
    const QByteArray utf8 = name.toUtf8();
    static QList<QByteArray> names;
    names.append(utf8);
    return new toolkit::Screen({{.name = names.last().constData(), .caption = names.last().constData(),
                                 .clientWidth = 6000, .clientHeight = 4500}, {}});
}
