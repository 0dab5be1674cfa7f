#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

namespace toolkit {
class Screen;
}

// Holds the single instance of every screen. A screen is created, hidden, at
// its first reference, which runs its Form_Load; it is never destroyed.
class ScreenRegistry {
public:
    static ScreenRegistry &instance();

    // The names of all the program's screens.
    static const QStringList &names();
    static bool knows(const QString &name);
    // The width of the widest and the height of the tallest client area of
    // all the screens, in twips: what must fit on the screen at start-up.
    static QSize largestClientTwips();

    // Looks a screen up, creating it on its first reference.
    toolkit::Screen *screen(const QString &name);
    // The instance if it exists already, without creating it.
    toolkit::Screen *existing(const QString &name) const;
    int created() const { return int(m_screens.size()); }
    // How many times a screen was created: 0 or 1 while the program runs.
    int creations(const QString &name) const { return m_creations.value(name); }

    // Tests only: deletes every screen so the next test starts from a fresh run.
    void resetForTests();

private:
    ScreenRegistry() = default;
    QHash<QString, toolkit::Screen *> m_screens;
    QHash<QString, int> m_creations;
};

// Creates the screen of that name, hidden, without running its Form_Load.
// Each screen area provides the screens it owns.
toolkit::Screen *createScreen(const QString &name);
