// The least Qt Widgets program: one window with one label, ended as soon as the
// window has been drawn. What the program's own start-up is measured against.

#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    bench::countUntilHere(QStringLiteral("before main"));
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Архитектура компьютера")));
    bench::PaintWatch watch(&window);
    window.show();
    watch.waitForPaint();
    bench::countUntilHere(QStringLiteral("drawn"));
    std::printf("floor: window drawn after %.2f ms\n", bench::milliseconds(timer));
    bench::printMemory("floor");
    return 0;
}
