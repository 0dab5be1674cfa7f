#include "app/commandline.h"
#include "app/journalsession.h"
#include "app/report.h"
#include "program/console.h"
#include "program/reportcommand.h"
#include "program/screencatalogue.h"
#include "program/startup.h"
#include "program/translations.h"
#include "program/utf8locale.h"

#include <QApplication>

#include <optional>

namespace {

// Whether Qt can start its window system: windowsCanOpen(), or the command
// line tells Qt where its windows go, with one of the two options of Qt's that
// do ("-platform offscreen", "-display :1"). Qt takes them, and its other
// options, only as it starts; without them and a display it cannot.
bool windowSystemAvailable(int argc, char *argv[])
{
    if (windowsCanOpen())
        return true;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *option = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (qstrcmp(option, "-platform") == 0 || qstrcmp(option, "-display") == 0)
            return true;
    }
    return false;
}

// Whether the run the command line asks for needs Qt's window system: the
// program's windows, the browser for the report, a message box where nothing
// printed is read (Windows, started from the Start menu), or options the
// program does not know, which may be Qt's own, for Qt to take.
bool needsWindowSystem(const CommandLine &commandLine, bool printed, int argc, char *argv[])
{
    if (!commandLine.unknownOptions.isEmpty())
        return windowSystemAvailable(argc, argv);
    if (commandLine.reportFromSettings)
        return windowsCanOpen();
    const bool ends = !commandLine.run || !commandLine.reportJournal.isEmpty();
    return !ends || !printed;
}

// The end of a run that opens none of the program's windows: its text printed
// where it was started from, or, on Windows without a console to print to (the
// program started from the Start menu or Explorer), shown in a message box.
int finish(bool printed, int exitCode, const QString &output, const QString &errors)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (printed || !app) {
        printOutput(output);
        printError(errors);
        return exitCode;
    }
    prepareApplication(*app);
    showMessage((output + errors).trimmed(), QStringLiteral("Архитектура компьютера"), exitCode != 0);
    return exitCode;
}

// The runs that open none of the program's windows: the command line's
// answers and complaints, and the report written to a file (--report JOURNAL
// OUT.html) or opened from the menu. The exit status, or nothing when the
// program is to start.
std::optional<int> runWithoutWindows(const CommandLine &commandLine, bool printed)
{
    if (!commandLine.run)
        return finish(printed, commandLine.exitCode, commandLine.output, commandLine.errors);
    if (!commandLine.reportJournal.isEmpty()) {
        const QString error =
            writeReport(commandLine.reportJournal, commandLine.reportOut, programTests());
        if (!error.isEmpty())
            return finish(printed, 1, QString(), QStringLiteral("computer-architecture: ") + error + '\n');
        return finish(printed, 0, CommandLine::tr("Report written to %1").arg(commandLine.reportOut) + '\n',
                      QString());
    }
    if (commandLine.reportFromSettings) {
        const QString journal = JournalSession::configuredPath(commandLine.journal);
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app)
            return openReportFromMenu(journal, true, false);
        prepareApplication(*app);
        return openReportFromMenu(journal, hasTerminal(), true);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    useUtf8Locale();
    const bool printed = connectOutput();
    {
        // First Qt's core alone, which needs no display: it is enough for
        // --help, --version, the report and the command line's complaints.
        QCoreApplication core(argc, argv);
        const Translations translations(messagesLocale());
        const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
        if (!needsWindowSystem(commandLine, printed, argc, argv)) {
            if (const std::optional<int> code = runWithoutWindows(commandLine, printed))
                return *code;
        }
    }

    // Qt's window system. Qt takes its own options (-platform, -style, ...) as
    // it starts, and the command line is read again from the words it leaves.
    QApplication app(argc, argv);
    const Translations translations(messagesLocale());
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    if (const std::optional<int> code = runWithoutWindows(commandLine, printed))
        return *code;

    chooseZoom(commandLine.zoom);
    prepareApplication(app);
    startProgram();
    JournalSession &journal = JournalSession::instance();
    journal.setPath(JournalSession::configuredPath(commandLine.journal));
    journal.setKeptPath(JournalSession::defaultKeptPath());
    journal.check();
    const int code = app.exec();
    journal.finish();
    return code;
}
