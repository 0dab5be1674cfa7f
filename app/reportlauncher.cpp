#include "app/reportlauncher.h"

#include "app/report.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

QString newReportPath(const QString &folder, const QDateTime &now)
{
    const QString stem = QStringLiteral("Отчёт по журналу результатов ")
        + now.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".html"));
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QDir(folder).filePath(stem + QStringLiteral(" (%1).html").arg(copy));
    return path;
}

namespace {

// Writes the page into folder under a new name. The name is taken first (the
// file created empty, failing if another has just appeared) so that two
// reports at the same minute never share one.
bool writePageInto(const QString &folder, const QString &journalPath,
                   const QList<TestFacts> &tests, ReportOutcome &outcome)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString page = newReportPath(folder, QDateTime::currentDateTime());
    QFile reserved(page);
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        outcome.reason = reserved.errorString();
        return false;
    }
    reserved.close();
    const QString error = writeReport(journalPath, page, tests);
    if (!error.isEmpty()) {
        QFile::remove(page);
        outcome.reason = error;
        return false;
    }
    outcome.page = page;
    return true;
}

} // namespace

ReportOutcome openJournalReport(const QString &journalPath, const QList<TestFacts> &tests,
                                bool openInBrowser)
{
    ReportOutcome outcome;
    outcome.journal = journalPath;
    if (journalPath.isEmpty()) {
        outcome.result = ReportOutcome::NoJournal;
        return outcome;
    }
    QFile journal(journalPath);
    if (!QFileInfo::exists(journalPath)) {
        outcome.result = ReportOutcome::JournalMissing;
        return outcome;
    }
    if (!journal.open(QIODevice::ReadOnly)) {
        outcome.result = ReportOutcome::JournalUnreadable;
        outcome.reason = journal.errorString();
        return outcome;
    }
    journal.close();

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!writePageInto(documents, journalPath, tests, outcome)
        && !writePageInto(QDir::tempPath(), journalPath, tests, outcome)) {
        outcome.result = ReportOutcome::NotWritten;
        return outcome;
    }
    outcome.reason.clear();
    outcome.result = openInBrowser && QDesktopServices::openUrl(QUrl::fromLocalFile(outcome.page))
        ? ReportOutcome::Opened
        : ReportOutcome::NotOpened;
    return outcome;
}

QString reportOutcomeText(const ReportOutcome &outcome)
{
    const QString journal = QDir::toNativeSeparators(outcome.journal);
    const QString page = QDir::toNativeSeparators(outcome.page);
    switch (outcome.result) {
    case ReportOutcome::Opened:
        return Report::tr("Report written to %1").arg(page);
    case ReportOutcome::NoJournal:
#ifdef Q_OS_WIN
        return Report::tr("No journal of results is set, so there is nothing to report.\n"
                          "The journal's path is given when the program is installed, on the "
                          "installer's page \"Журнал результатов\".");
#else
        return Report::tr("No journal of results is set, so there is nothing to report.\n"
                          "The journal's path is the key \"journal\" of the settings file "
                          "/etc/xdg/computer-architecture.conf, or the option --journal.");
#endif
    case ReportOutcome::JournalMissing:
        return Report::tr("The journal of results is not there: %1.\n"
                          "Either no result has been recorded yet, or its folder cannot be reached "
                          "now (a shared network folder that is not connected).")
            .arg(journal);
    case ReportOutcome::JournalUnreadable:
        return Report::tr("The journal of results cannot be read: %1 (%2).")
            .arg(journal, outcome.reason);
    case ReportOutcome::NotWritten:
        return Report::tr("The report could not be written to the documents folder or to the "
                          "temporary folder (%1).")
            .arg(outcome.reason);
    case ReportOutcome::NotOpened:
        return Report::tr("The report is written to %1, but no browser could be started to show "
                          "it: open that file in a browser.")
            .arg(page);
    }
    return QString();
}
