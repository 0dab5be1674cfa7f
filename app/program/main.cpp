#include "app/commandline.h"
#include "app/journalsession.h"
#include "app/program/startup.h"
#include "app/report.h"
#include "toolkit/qtcompat.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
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
            std::fputs(("computer-architecture: " + error + '\n').toLocal8Bit().constData(), stderr);
            return 1;
        }
        const QString done = russian ? QStringLiteral("Отчёт записан: %1\n")
                                     : QStringLiteral("Report written to %1\n");
        std::fputs(done.arg(commandLine.reportOut).toLocal8Bit().constData(), stdout);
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
