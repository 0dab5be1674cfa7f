#pragma once

#include "toolkit/current.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <QList>

namespace toolkit {
class Screen;
}

// Creates the screen of that name, hidden, without running its Form_Load, or
// returns nullptr for a name its area does not own.
using ScreenFactory = toolkit::Screen *(*)(const QString &name);

// A screen area: the names of the screens it owns, read from its own tables,
// and what builds them.
struct ScreenArea {
    QStringList names;
    ScreenFactory create = nullptr;
};

// Reads a screen area from its tables.
using ScreenAreaReader = ScreenArea (*)();

// Holds the single instance of every screen of a run. A screen is created,
// hidden, at its first reference, which runs its Form_Load; its close box
// asks for the exit confirmation. The program's
// registry is made at its first use and its screens live until the process
// ends; a test that plays a run of its own makes a registry for it, which
// deletes that run's screens when it goes (toolkit/current.h).
class ScreenRegistry : public toolkit::Current<ScreenRegistry> {
public:
    ScreenRegistry() = default;
    ~ScreenRegistry();

    // The program's screen areas, set once at start-up before any screen is
    // referenced (the program's entry point knows them all). An area's tables
    // are read when a name is first looked up in it, in the order given: the
    // first screens are built without reading the tables of all the others.
    static void setCatalogue(const QList<ScreenAreaReader> &areas);
    // The names of all the program's screens, area by area.
    static const QStringList &names();
    static bool knows(const QString &name);

    // Looks a screen up, creating it on its first reference.
    toolkit::Screen *screen(const QString &name);
    // The instance if it exists already, without creating it.
    toolkit::Screen *existing(const QString &name) const;
    int created() const { return int(m_screens.size()); }
    // How many times a screen was created: 0 or 1 while the program runs.
    int creations(const QString &name) const { return m_creations.value(name); }

    // Whether the pupil has agreed to end this run. Keys and clicks given
    // before that still reach the screens until the event loop ends; the exit
    // confirmation does not ask again.
    bool ending() const { return m_ending; }
    void setEnding() { m_ending = true; }

private:
    QHash<QString, toolkit::Screen *> m_screens;
    QHash<QString, int> m_creations;
    bool m_ending = false;
};
