#include "app/commandline.h"
#include "app/journalsession.h"
#include "program/startup.h"
#include "app/report.h"
#include "toolkit/qtcompat.h"

#include <QApplication>

#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandLineArguments(argc, argv);
    const CommandLine commandLine = parseCommandLine(arguments, russianMessages());
    if (!commandLine.run) {
        std::fputs(toolkit::consoleText(commandLine.output).constData(), stdout);
        std::fputs(toolkit::consoleText(commandLine.errors).constData(), stderr);
        return commandLine.exitCode;
    }

    if (!commandLine.reportJournal.isEmpty()) {
        const bool russian = russianMessages();
        const QString error =
            writeReport(commandLine.reportJournal, commandLine.reportOut, russian);
        if (!error.isEmpty()) {
            std::fputs(toolkit::consoleText("computer-architecture: " + error + '\n').constData(), stderr);
            return 1;
        }
        const QString done = russian ? QStringLiteral("Отчёт записан: %1\n")
                                     : QStringLiteral("Report written to %1\n");
        std::fputs(toolkit::consoleText(done.arg(commandLine.reportOut)).constData(), stdout);
        return 0;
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
