#pragma once

#include "app/testfacts.h"

#include <QDateTime>
#include <QString>

// The report a teacher asks for from the menu ("Отчёт по журналу результатов",
// computer-architecture --report with no paths): of the journal the settings
// name, written as a new page into the documents folder and opened in the
// default browser.

// Where a new page goes in folder, made at the moment now:
// "Отчёт по журналу результатов 2026-12-14 09.15.html", with " (2)", " (3)"...
// before ".html" while a file of that name is there. An earlier report, or any
// other file, is never written over.
QString newReportPath(const QString &folder, const QDateTime &now);

// How the report from the menu went.
struct ReportOutcome {
    enum Result {
        Opened,            // written to `page` and opened in the browser
        NoJournal,         // neither --journal nor the settings name a journal
        JournalMissing,    // no file at `journal`
        JournalUnreadable, // the file is there but cannot be read: `reason`
        NotWritten,        // no folder took the page: `reason`
        NotOpened,         // written to `page`, but no browser opened it
    };
    Result result = NoJournal;
    QString journal;
    QString page;
    QString reason;
};

// Reads the journal at journalPath (empty: none is set) with the tests' facts
// and writes its report into the user's documents folder, or the temporary
// folder when that one is missing or cannot be written; then, when
// openInBrowser, opens the page with the desktop's default browser. A reason
// is in the language of the program's messages.
ReportOutcome openJournalReport(const QString &journalPath, const QList<TestFacts> &tests,
                                bool openInBrowser = true);

// What the teacher is told, in the language of the program's messages (their
// translation, like every message of the command line).
QString reportOutcomeText(const ReportOutcome &outcome);
