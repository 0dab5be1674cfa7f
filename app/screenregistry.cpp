#include "app/screenregistry.h"

#include "toolkit/screen.h"

ScreenRegistry &ScreenRegistry::instance()
{
    // Never destroyed: the screens live until the process ends.
    static ScreenRegistry *registry = new ScreenRegistry;
    return *registry;
}

bool ScreenRegistry::knows(const QString &name)
{
    return names().contains(name);
}

toolkit::Screen *ScreenRegistry::screen(const QString &name)
{
    if (toolkit::Screen *found = m_screens.value(name))
        return found;
    toolkit::Screen *created = createScreen(name);
    Q_ASSERT_X(created, "ScreenRegistry::screen", qPrintable(name));
    if (!created)
        return nullptr;
    // In the table before Form_Load runs, so that a load handler can refer to
    // its own screen or open others.
    m_screens.insert(name, created);
    ++m_creations[name];
    created->formLoad();
    return created;
}

toolkit::Screen *ScreenRegistry::existing(const QString &name) const
{
    return m_screens.value(name);
}

void ScreenRegistry::resetForTests()
{
    const auto screens = m_screens;
    m_screens.clear();
    m_creations.clear();
    qDeleteAll(screens);
}
