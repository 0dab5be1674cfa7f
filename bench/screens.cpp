// Opens every screen through the registry with the navigation step, as a pupil
// does: the time of each screen's first showing (its creation included) and of
// a later showing, each until the screen has been drawn, then the peak memory
// with every screen alive. Screen names given as arguments limit it to those
// screens (to profile one: valgrind --tool=callgrind bench-screens test1).

#include "benchsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/sharedstate.h"
#include "app/program/startup.h"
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

Showing showTimed(const QString &name)
{
    QWidget *from = visibleScreen();
    QElapsedTimer timer;
    timer.start();
    navigate(from, name);
    Showing result;
    result.shown = bench::milliseconds(timer);
    toolkit::Screen *screen = ScreenRegistry::instance().existing(name);
    bench::PaintWatch watch(screen);
    watch.waitForPaint();
    result.drawn = bench::milliseconds(timer);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    startProgram();
    shared().PupilName = QStringLiteral("Иванов Иван");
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
        const Showing first = showTimed(name);
        navigate(ScreenRegistry::instance().existing(name), QStringLiteral("f1"));
        QCoreApplication::processEvents();
        const Showing later = showTimed(name);
        navigate(ScreenRegistry::instance().existing(name), QStringLiteral("f1"));
        QCoreApplication::processEvents();
        std::printf("%s %9.3f ms %9.3f ms %9.3f ms %9.3f ms\n", qPrintable(name.leftJustified(10)), first.shown,
                    first.drawn, later.shown, later.drawn);
        worstFirst = std::max(worstFirst, first.drawn);
        worstLater = std::max(worstLater, later.drawn);
    }
    std::printf("screens alive: %d; slowest first showing %.3f ms, slowest later showing "
                "%.3f ms; peak memory %ld KiB\n",
                ScreenRegistry::instance().created(), worstFirst, worstLater, bench::peakMemoryKiB());
    return 0;
}
