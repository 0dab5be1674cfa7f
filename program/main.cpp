#include "app/commandline.h"
#include "app/journalsession.h"
#include "app/report.h"
#include "program/console.h"
#include "program/reportcommand.h"
#include "program/startup.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The command line's words. On Windows argv holds them in the ANSI code page,
// which loses every letter it lacks (a Russian file name on an English
// Windows), so they are read as Windows wrote them, in UTF-16.
QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; words && i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
#else
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

// The end of a run that opens none of the program's windows: its text printed
// where it was started from, or, on Windows without a console to print to (the
// program started from the Start menu or Explorer), shown in a message box.
int finishWithoutWindows(int argc, char *argv[], bool printed, int exitCode, const QString &output,
                         const QString &errors)
{
    if (printed) {
        printOutput(output);
        printError(errors);
        return exitCode;
    }
    QApplication app(argc, argv);
    prepareApplication(app);
    showMessage((output + errors).trimmed(), QStringLiteral("Архитектура компьютера"), exitCode != 0);
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandLineArguments(argc, argv);
    const CommandLine commandLine = parseCommandLine(arguments, russianMessages());
    const bool printed = connectOutput();
    if (!commandLine.run)
        return finishWithoutWindows(argc, argv, printed, commandLine.exitCode, commandLine.output,
                                    commandLine.errors);

    if (!commandLine.reportJournal.isEmpty()) {
        const bool russian = russianMessages();
        const QString error =
            writeReport(commandLine.reportJournal, commandLine.reportOut, russian);
        if (!error.isEmpty())
            return finishWithoutWindows(argc, argv, printed, 1, QString(),
                                        "computer-architecture: " + error + '\n');
        const QString done = russian ? QStringLiteral("Отчёт записан: %1\n")
                                     : QStringLiteral("Report written to %1\n");
        return finishWithoutWindows(argc, argv, printed, 0, done.arg(commandLine.reportOut),
                                    QString());
    }

    if (commandLine.reportFromSettings) {
        const QString journal = JournalSession::configuredPath(commandLine.journal);
        if (!windowsCanOpen())
            return openReportFromMenu(journal, russianMessages(), true, false);
        QApplication app(argc, argv);
        prepareApplication(app);
        return openReportFromMenu(journal, russianMessages(), hasTerminal(), true);
    }

    QApplication app(argc, argv);
    chooseZoom(commandLine.zoom);
    prepareApplication(app);
    startProgram();
    JournalSession &journal = JournalSession::instance();
    journal.setPath(JournalSession::configuredPath(commandLine.journal));
    journal.check();
    const int code = app.exec();
    journal.finish();
    return code;
}
