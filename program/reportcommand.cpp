#include "program/reportcommand.h"

#include "app/reportlauncher.h"
#include "program/console.h"

int openReportFromMenu(const QString &journalPath, bool russian, bool terminal, bool windows)
{
    const ReportOutcome outcome = openJournalReport(journalPath, russian, windows);
    const QString text = reportOutcomeText(outcome, russian);
    if (outcome.result == ReportOutcome::Opened) {
        printOutput(text + QLatin1Char('\n'));
        return 0;
    }
    printError(QStringLiteral("computer-architecture: ") + text + QLatin1Char('\n'));
    if (!terminal && windows)
        showMessage(text,
                    russian ? QStringLiteral("Отчёт по журналу результатов")
                            : QStringLiteral("Report on the journal of results"),
                    true);
    return 1;
}
