#include "app/screenregistry.h"

#include "screens/content/contentscreens.h"
#include "screens/shell/shellscreens.h"
#include "screens/test1/test1screens.h"
#include "screens/test2/test2screens.h"

#include <QHash>

namespace {

using Factory = toolkit::Screen *(*)(const QString &);

struct CatalogueEntry {
    const char *name;
    Factory create;
};

// Every screen of the program, with the area that builds it.
const CatalogueEntry kCatalogue[] = {
    {"f0", createShellScreen},         {"f1", createShellScreen},
    {"VVOD", createContentScreen},     {"VUVOD", createContentScreen},
    {"KEEP", createContentScreen},     {"PEREDACHA", createContentScreen},
    {"MOUSE1", createContentScreen},   {"TRAKBOL", createContentScreen},
    {"SENSOR", createContentScreen},   {"KLAVA", createContentScreen},
    {"SKANER", createContentScreen},   {"TOUCHPAD", createContentScreen},
    {"JOYSTICK", createContentScreen}, {"MICRO", createContentScreen},
    {"TVTUNER", createContentScreen},  {"CAMERA", createContentScreen},
    {"CP", createContentScreen},       {"OZU", createContentScreen},
    {"ШИНЫ", createContentScreen},     {"MONITOR", createContentScreen},
    {"PROEKTOR", createContentScreen}, {"KOLONKI", createContentScreen},
    {"PRINTER", createContentScreen},  {"PLOTTER", createContentScreen},
    {"DISKETA", createContentScreen},  {"CD", createContentScreen},
    {"DVD", createContentScreen},      {"BLURAY", createContentScreen},
    {"HDD", createContentScreen},      {"FLASH", createContentScreen},
    {"HDDVD", createContentScreen},    {"MODEM", createContentScreen},
    {"SETEVA", createContentScreen},   {"BLUETOOTH", createContentScreen},
    {"IP", createContentScreen},       {"WI", createContentScreen},
    {"USB", createContentScreen},      {"test1", createTest1Screen},
    {"two", createTest1Screen},        {"Three", createTest1Screen},
    {"Four", createTest1Screen},       {"five", createTest1Screen},
    {"Test2", createTest2Screen},      {"two2", createTest2Screen},
    {"three2", createTest2Screen},     {"four2", createTest2Screen},
    {"five2", createTest2Screen},
};

const QHash<QString, Factory> &factories()
{
    static const QHash<QString, Factory> table = [] {
        QHash<QString, Factory> result;
        for (const CatalogueEntry &entry : kCatalogue)
            result.insert(QString::fromUtf8(entry.name), entry.create);
        return result;
    }();
    return table;
}

} // namespace

const QStringList &ScreenRegistry::names()
{
    static const QStringList list = [] {
        QStringList result;
        for (const CatalogueEntry &entry : kCatalogue)
            result << QString::fromUtf8(entry.name);
        return result;
    }();
    return list;
}

// Read from the layouts once, by a test that builds every screen, rather than
// at start-up, which builds only the first two: test1 is the widest screen and
// f1 the tallest.
QSize ScreenRegistry::largestClientTwips()
{
    return QSize(17430, 12960);
}

toolkit::Screen *createScreen(const QString &name)
{
    const Factory create = factories().value(name);
    return create ? create(name) : nullptr;
}
