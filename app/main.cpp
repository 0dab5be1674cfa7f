#include "app/commandline.h"
#include "app/startup.h"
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

    QApplication app(argc, argv);
    prepareApplication(app);
    startProgram();
    return app.exec();
}
