#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <limits>

inline constexpr double kZoomFit = std::numeric_limits<double>::infinity();

// What the command line asks of the program. Qt's own options (-platform,
// -style, ...) are taken by Qt as its application object for windows is made;
// the program reads the words Qt leaves.
struct CommandLine {
    // The texts of the command line (help, errors) are translated in this
    // context; their translations are in assets/translations.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // false: the program prints what `output`/`errors` hold and ends with `exitCode`.
    bool run = true;
    int exitCode = 0;
    QString output; // for standard output
    QString errors; // for standard error
    // The options this reading did not know: Qt's own, if Qt's application
    // for windows has not taken them yet, or mistakes.
    QStringList unknownOptions;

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

// The language of the program's messages on the command line: the locale
// LC_ALL, LC_MESSAGES or LANG names (the first set), Windows' own language
// there; the C locale when none is set. Read when first asked for.
QLocale messagesLocale();

// Parses the words of the command line (arguments[0] is the program): an
// option unknown here is refused. The texts are in the language of the
// translators installed; Qt's application object must exist.
CommandLine parseCommandLine(const QStringList &arguments);
