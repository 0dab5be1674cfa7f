// Opens every screen through the registry with the navigation step, as a pupil
// does: each screen's first showing (its creation included) and a later
// showing, each until the screen has been drawn, then the resident memory with
// every screen alive. Under callgrind every showing's instructions go to a
// profile of its own, labelled "first NAME" or "later NAME". Screen names given
// as arguments limit it to those screens.

#include "benchsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/pupil.h"
#include "program/startup.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

struct Showing {
    double shown = 0; // navigate() returned
    double drawn = 0; // the screen has painted
};

QWidget *visibleScreen()
{
    for (const QString &name : ScreenRegistry::names())
        if (toolkit::Screen *screen = ScreenRegistry::instance().existing(name))
            if (screen->isVisible())
                return screen;
    return nullptr;
}

Showing showTimed(const QString &name, const QString &label)
{
    QWidget *from = visibleScreen();
    bench::startCounting();
    QElapsedTimer timer;
    timer.start();
    navigate(from, name);
    Showing result;
    result.shown = bench::milliseconds(timer);
    toolkit::Screen *screen = ScreenRegistry::instance().existing(name);
    bench::PaintWatch watch(screen);
    watch.waitForPaint();
    result.drawn = bench::milliseconds(timer);
    bench::countUntilHere(label + QLatin1Char(' ') + name);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    startProgram();
    RegisteredPupil::instance().pupil.name = QStringLiteral("Иванов Иван");
    QCoreApplication::processEvents();

    std::printf("%-10s %12s %12s %12s %12s\n", "screen", "first shown", "first drawn",
                "later shown", "later drawn");
    double worstFirst = 0;
    double worstLater = 0;
    const QStringList chosen = app.arguments().size() > 1 ? QStringList(app.arguments().mid(1)) : ScreenRegistry::names();
    for (const QString &name : chosen) {
        if (!ScreenRegistry::knows(name)) {
            std::fprintf(stderr, "screens: no screen is named %s\n", qPrintable(name));
            return 1;
        }
        const Showing first = showTimed(name, QStringLiteral("first"));
        navigate(ScreenRegistry::instance().existing(name), QStringLiteral("f1"));
        QCoreApplication::processEvents();
        const Showing later = showTimed(name, QStringLiteral("later"));
        navigate(ScreenRegistry::instance().existing(name), QStringLiteral("f1"));
        QCoreApplication::processEvents();
        std::printf("%s %9.3f ms %9.3f ms %9.3f ms %9.3f ms\n", qPrintable(name.leftJustified(10)), first.shown,
                    first.drawn, later.shown, later.drawn);
        worstFirst = std::max(worstFirst, first.drawn);
        worstLater = std::max(worstLater, later.drawn);
    }
    std::printf("screens alive: %d; slowest first showing %.3f ms, slowest later showing %.3f ms\n",
                ScreenRegistry::instance().created(), worstFirst, worstLater);
    bench::printMemory("screens");
    return 0;
}
