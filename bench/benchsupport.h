#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Figures shared by the benchmark programs.
namespace bench {

// Peak resident memory of this process in KiB (VmHWM), or -1 where the system
// does not tell.
long peakMemoryKiB();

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
