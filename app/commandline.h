#pragma once

#include <QString>
#include <QStringList>

#include <limits>

inline constexpr double kZoomFit = std::numeric_limits<double>::infinity();

// What the command line asks of the program. It is read before the window
// system is touched, so --help, --version and a refused option never open a
// window (and work without a display).
struct CommandLine {
    // false: the program prints what `output`/`errors` hold and ends with `exitCode`.
    bool run = true;
    int exitCode = 0;
    QString output; // for standard output
    QString errors; // for standard error

    // Options of the features. Each feature reads its own field.
    QString journal;       // --journal PATH: the teacher's journal of results
    QString reportJournal; // --report JOURNAL OUT.html: write the report and exit
    QString reportOut;
    // --report alone: the report of the journal the settings name, opened in the browser.
    bool reportFromSettings = false;

    // --zoom: the size asked for, 1 for the layouts' own (the default), still
    // reduced where the windows would not fit; kZoomFit for the largest that fits.
    double zoom = 1.0;
};

// Whether messages are in Russian: LC_ALL, LC_MESSAGES or LANG names a Russian locale.
bool russianMessages();

// Parses the program's arguments (arguments[0] is the program). Qt's own
// options (-platform, -style, ...) are accepted and left for QApplication.
CommandLine parseCommandLine(const QStringList &arguments, bool russian);
