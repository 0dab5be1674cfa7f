// The journal shared by the computers of a room: each computer is a process of
// its own (journal_append_helper), appending to the same file at once.

#include "app/journal.h"
#include "support/logicsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <memory>
#include <vector>

class JournalComputersTest : public QObject {
    Q_OBJECT
private slots:
    void thirtyComputersAtOnce();
};

// Thirty computers append two hundred records each to the same file at the
// same time: every record arrives whole, once, and in each computer's order.
void JournalComputersTest::thirtyComputersAtOnce()
{
    constexpr int kComputers = 30;
    constexpr int kRecords = 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.csv"));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int id = 0; id < kComputers; ++id) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(JOURNAL_APPEND_HELPER),
                       {path, QString::number(id), QString::number(kRecords)});
        processes.push_back(std::move(process));
    }
    for (auto &process : processes) {
        QVERIFY(process->waitForFinished(240000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.startsWith(journalHeader()));
    QCOMPARE(data.count("\xEF\xBB\xBF"), 1);
    const JournalContents read = parseJournal(data, journalTests());
    QCOMPARE(read.malformed, 0);
    QCOMPARE(read.records.size(), kComputers * kRecords);
    QVector<int> next(kComputers, 0);
    for (const ResultRecord &r : read.records) {
        const int id = r.computer.mid(2).toInt();
        QVERIFY(id >= 0 && id < kComputers);
        QCOMPARE(r.pupil, QStringLiteral("Ученик \"%1\";\nвторая строка").arg(id));
        QCOMPARE(r.classNumber.toInt(), next[id]);
        ++next[id];
    }
    QCOMPARE(next, QVector<int>(kComputers, kRecords));
}

QTEST_MAIN(JournalComputersTest)
#include "test_journalcomputers.moc"
