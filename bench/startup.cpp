// The program's own start-up, exactly as main() does it, ended as soon as the
// registration screen has been drawn.

#include "benchsupport.h"

#include "app/screenregistry.h"
#include "app/program/startup.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    const double created = bench::milliseconds(timer);
    prepareApplication(app);
    const double prepared = bench::milliseconds(timer);
    startProgram();
    const double started = bench::milliseconds(timer);
    toolkit::Screen *f0 = ScreenRegistry::instance().existing(QStringLiteral("f0"));
    if (!f0) {
        std::fprintf(stderr, "startup: the registration screen was not created\n");
        return 1;
    }
    bench::PaintWatch watch(f0);
    // f0 may have painted already if start-up ran the event loop; then it has been shown.
    if (!f0->isVisible()) {
        std::fprintf(stderr, "startup: the registration screen is not shown\n");
        return 1;
    }
    watch.waitForPaint();
    const double shown = bench::milliseconds(timer);
    std::printf("startup: registration screen drawn after %.2f ms (QApplication %.2f, "
                "prepareApplication %.2f, startProgram %.2f, first paint %.2f); "
                "peak memory %ld KiB\n",
                shown, created, prepared - created, started - prepared, shown - started,
                bench::peakMemoryKiB());
    return 0;
}
