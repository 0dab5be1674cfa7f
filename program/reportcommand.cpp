#include "program/reportcommand.h"

#include "app/report.h"
#include "app/reportlauncher.h"
#include "program/console.h"
#include "program/screencatalogue.h"

int openReportFromMenu(const QString &journalPath, bool terminal, bool windows)
{
    const ReportOutcome outcome = openJournalReport(journalPath, programTests(), windows);
    const QString text = reportOutcomeText(outcome);
    if (outcome.result == ReportOutcome::Opened) {
        printOutput(text + QLatin1Char('\n'));
        return 0;
    }
    printError(QStringLiteral("computer-architecture: ") + text + QLatin1Char('\n'));
    if (!terminal && windows)
        showMessage(text, Report::tr("Report on the journal of results"), true);
    return 1;
}
