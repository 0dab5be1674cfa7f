#include "benchsupport.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(Q_OS_LINUX)
#include <QFile>
#endif

namespace bench {

long peakMemoryKiB()
{
#if defined(Q_OS_LINUX)
    // Files under /proc report no size, so read to the end rather than by lines.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
#endif
    return -1;
}

PaintWatch::PaintWatch(QWidget *widget)
    : m_widget(widget)
{
    widget->installEventFilter(this);
}

void PaintWatch::waitForPaint()
{
    while (!m_painted && m_widget)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        m_painted = true;
    return QObject::eventFilter(watched, event);
}

} // namespace bench
