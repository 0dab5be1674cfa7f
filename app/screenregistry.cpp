#include "app/screenregistry.h"

#include "app/navigation.h"
#include "toolkit/screen.h"

namespace {

// The program's screen areas, set at start-up (toolkit/current.h).
struct Catalogue : toolkit::Current<Catalogue> {
    QList<ScreenAreaReader> readers;
    int read = 0; // how many of the readers have been read, in order
    QStringList names;
    QHash<QString, ScreenFactory> factories;

    // Reads the next area's tables; false once every area has been read.
    bool readNext()
    {
        if (read >= readers.size())
            return false;
        const ScreenArea area = readers.at(read++)();
        for (const QString &name : area.names) {
            Q_ASSERT_X(!factories.contains(name), "ScreenRegistry::setCatalogue", qPrintable(name));
            names << name;
            factories.insert(name, area.create);
        }
        return true;
    }

    // The factory of the screen of that name, reading areas until one owns it.
    ScreenFactory factory(const QString &name)
    {
        for (;;) {
            if (const ScreenFactory found = factories.value(name))
                return found;
            if (!readNext())
                return nullptr;
        }
    }
};

Catalogue &catalogue()
{
    return Catalogue::instance();
}

} // namespace

void ScreenRegistry::setCatalogue(const QList<ScreenAreaReader> &areas)
{
    Catalogue &all = catalogue();
    all.readers = areas;
    all.read = 0;
    all.names.clear();
    all.factories.clear();
}

const QStringList &ScreenRegistry::names()
{
    Catalogue &all = catalogue();
    while (all.readNext()) {
    }
    if (all.names.isEmpty())
        qFatal("ScreenRegistry: no screen catalogue was set at start-up");
    return all.names;
}

ScreenRegistry::~ScreenRegistry()
{
    // A screen being deleted may still look its registry up.
    const auto screens = m_screens;
    m_screens.clear();
    qDeleteAll(screens);
}

bool ScreenRegistry::knows(const QString &name)
{
    if (catalogue().readers.isEmpty())
        qFatal("ScreenRegistry: no screen catalogue was set at start-up");
    return catalogue().factory(name) != nullptr;
}

toolkit::Screen *ScreenRegistry::screen(const QString &name)
{
    if (toolkit::Screen *found = m_screens.value(name))
        return found;
    const ScreenFactory create = catalogue().factory(name);
    toolkit::Screen *created = create ? create(name) : nullptr;
    Q_ASSERT_X(created, "ScreenRegistry::screen", qPrintable(name));
    if (!created)
        return nullptr;
    // In the table before Form_Load runs, so that a load handler can refer to
    // its own screen or open others.
    m_screens.insert(name, created);
    ++m_creations[name];
    // Screens are only ever hidden: the close box asks, as "Выход" does,
    // whether to end the program.
    QObject::connect(created, &toolkit::Screen::closeBoxPressed, created, [] { exitConfirmation(); });
    created->formLoad();
    return created;
}

toolkit::Screen *ScreenRegistry::existing(const QString &name) const
{
    return m_screens.value(name);
}
