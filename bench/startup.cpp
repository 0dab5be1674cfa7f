// The program's own start-up, exactly as main() does it, ended as soon as the
// registration screen has been drawn.

#include "benchsupport.h"

#include "app/commandline.h"
#include "app/screenregistry.h"
#include "program/startup.h"
#include "program/translations.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    bench::countUntilHere(QStringLiteral("before main"));
    QElapsedTimer timer;
    timer.start();
    {
        // The command line's first reading, with Qt's core alone.
        QCoreApplication core(argc, argv);
        const Translations translations(messagesLocale());
        parseCommandLine(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    const Translations translations(messagesLocale());
    parseCommandLine(QCoreApplication::arguments());
    prepareApplication(app);
    startProgram();
    toolkit::Screen *f0 = ScreenRegistry::instance().existing(QStringLiteral("f0"));
    if (!f0) {
        std::fprintf(stderr, "startup: the registration screen was not created\n");
        return 1;
    }
    bench::PaintWatch watch(f0);
    if (!f0->isVisible()) {
        std::fprintf(stderr, "startup: the registration screen is not shown\n");
        return 1;
    }
    watch.waitForPaint();
    bench::countUntilHere(QStringLiteral("drawn"));
    std::printf("startup: registration screen drawn after %.2f ms\n", bench::milliseconds(timer));
    bench::printMemory("startup");
    return 0;
}
