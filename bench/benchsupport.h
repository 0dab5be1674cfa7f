#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Figures shared by the benchmark programs.
namespace bench {

// Resident memory of this process in KiB, anonymous (heap, stacks, window
// images) and file-backed (code and data of the program and its libraries)
// apart, from /proc/self/smaps_rollup; -1 where the system does not tell.
struct Memory {
    long anonymousKiB = -1;
    long fileKiB = -1;
};
Memory residentMemory();

// Prints the memory figures on one line in the form run-benchmarks.sh reads.
void printMemory(const char *program);

// Instruction counting under callgrind (valgrind --tool=callgrind); outside
// valgrind both do nothing. startCounting() sets the count to zero;
// countUntilHere() writes the instructions since then to a profile named by
// label, and counts on from zero.
void startCounting();
void countUntilHere(const QString &label);

// Milliseconds with a fraction.
inline double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Notes the first time a widget paints after arm(): a window counts as shown
// once its contents have been drawn, not when show() returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget);
    void arm() { m_painted = false; }
    bool painted() const { return m_painted; }
    // Runs the event loop until the widget has painted.
    void waitForPaint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    bool m_painted = false;
};

} // namespace bench
