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
bool writePageInto(const QString &folder, const QString &journalPath, bool russian,
                   ReportOutcome &outcome)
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
    const QString error = writeReport(journalPath, page, russian);
    if (!error.isEmpty()) {
        QFile::remove(page);
        outcome.reason = error;
        return false;
    }
    outcome.page = page;
    return true;
}

} // namespace

ReportOutcome openJournalReport(const QString &journalPath, bool russian, bool openInBrowser)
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
    if (!writePageInto(documents, journalPath, russian, outcome)
        && !writePageInto(QDir::tempPath(), journalPath, russian, outcome)) {
        outcome.result = ReportOutcome::NotWritten;
        return outcome;
    }
    outcome.reason.clear();
    outcome.result = openInBrowser && QDesktopServices::openUrl(QUrl::fromLocalFile(outcome.page))
        ? ReportOutcome::Opened
        : ReportOutcome::NotOpened;
    return outcome;
}

QString reportOutcomeText(const ReportOutcome &outcome, bool russian)
{
    const auto text = [russian](const char *english, const char *russianText) {
        return QString::fromUtf8(russian ? russianText : english);
    };
    const QString journal = QDir::toNativeSeparators(outcome.journal);
    const QString page = QDir::toNativeSeparators(outcome.page);
    switch (outcome.result) {
    case ReportOutcome::Opened:
        return text("Report written to %1", "Отчёт записан: %1").arg(page);
    case ReportOutcome::NoJournal:
#ifdef Q_OS_WIN
        return text("No journal of results is set, so there is nothing to report.\n"
                    "The journal's path is given when the program is installed, on the "
                    "installer's page \"Журнал результатов\".",
                    "Журнал результатов не задан, поэтому отчёт составлять не по чему.\n"
                    "Путь к\u00A0журналу указывают при установке программы, на странице "
                    "«Журнал результатов».");
#else
        return text("No journal of results is set, so there is nothing to report.\n"
                    "The journal's path is the key \"journal\" of the settings file "
                    "/etc/xdg/computer-architecture.conf, or the option --journal.",
                    "Журнал результатов не задан, поэтому отчёт составлять не по чему.\n"
                    "Путь к\u00A0журналу задаёт ключ \"journal\" файла настроек "
                    "/etc/xdg/computer-architecture.conf или параметр --journal.");
#endif
    case ReportOutcome::JournalMissing:
        return text("The journal of results is not there: %1.\n"
                    "Either no result has been recorded yet, or its folder cannot be reached "
                    "now (a shared network folder that is not connected).",
                    "Журнал результатов не найден: %1.\n"
                    "Либо в\u00A0него ещё не записан ни один результат, либо его папка сейчас "
                    "недоступна (например, не подключена общая сетевая папка).")
            .arg(journal);
    case ReportOutcome::JournalUnreadable:
        return text("The journal of results cannot be read: %1 (%2).",
                    "Журнал результатов не удаётся прочитать: %1 (%2).")
            .arg(journal, outcome.reason);
    case ReportOutcome::NotWritten:
        return text("The report could not be written to the documents folder or to the "
                    "temporary folder (%1).",
                    "Отчёт не удалось записать ни в\u00A0папку документов, ни во временную папку "
                    "(%1).")
            .arg(outcome.reason);
    case ReportOutcome::NotOpened:
        return text("The report is written to %1, but no browser could be started to show "
                    "it: open that file in a browser.",
                    "Отчёт записан в\u00A0файл %1, но открыть его в\u00A0браузере не удалось: "
                    "откройте этот файл в\u00A0браузере сами.")
            .arg(page);
    }
    return QString();
}
