#include "benchsupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

namespace bench {

Memory residentMemory()
{
    Memory memory;
    // Files under /proc report no size, so read to the end rather than by lines.
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    long resident = -1;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "Rss:")
            resident = fields[1].toLong();
        else if (fields[0] == "Anonymous:")
            memory.anonymousKiB = fields[1].toLong();
    }
    if (resident >= 0 && memory.anonymousKiB >= 0)
        memory.fileKiB = resident - memory.anonymousKiB;
    return memory;
}

void printMemory(const char *program)
{
    const Memory memory = residentMemory();
    std::printf("%s: resident memory: anonymous %ld KiB, file-backed %ld KiB\n", program,
                memory.anonymousKiB, memory.fileKiB);
}

void startCounting()
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

void countUntilHere(const QString &label)
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(label.toUtf8().constData());
#else
    Q_UNUSED(label);
#endif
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
