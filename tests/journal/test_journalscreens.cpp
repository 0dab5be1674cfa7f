// Both tests' "Результат" write the journal for the registered pupil, and a
// busy journal never keeps the pupil waiting nor loses a result.

#include "support/test1key.h"
#include "support/testsupport.h"

#include "app/journal.h"
#include "app/journalsession.h"
#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "screens/test1/test1resultscreen.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2resultscreen.h"
#include "toolkit/screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void registerPupil(ProgramFixture &program, const QString &name)
{
    program.start();
    toolkit::Screen *f0 = program.screen(QStringLiteral("f0"));
    f0->textBox(QStringLiteral("Text1"))->setText(name);
    f0->combo(QStringLiteral("Combo1"))->setEditText(QStringLiteral("12")); // typed, not in the list
    f0->combo(QStringLiteral("Combo2"))->setCurrentIndex(1);                 // "б"
    QVERIFY(clickControl(QStringLiteral("f0"), QStringLiteral("command1")));
}

// Both tests once each: Test 1 with only the first question answered, Test 2
// with the board untouched; back to the main menu in between.
void takeBothTests()
{
    QVERIFY(clickControl(QStringLiteral("f1"), QStringLiteral("Command13")));
    ScreenRegistry::instance().existing(QStringLiteral("test1"))
        ->option(QStringLiteral("Option4"))->setChecked(true);
    QVERIFY(clickControl(QStringLiteral("test1"), QStringLiteral("command1")));
    QCOMPARE(visibleScreens(), QStringList{"two"});
    QVERIFY(clickControl(QStringLiteral("two"), QStringLiteral("command1")));
    QVERIFY(clickControl(QStringLiteral("f1"), QStringLiteral("Command14")));
    QVERIFY(clickControl(QStringLiteral("Test2"), QStringLiteral("Command13")));
    QCOMPARE(visibleScreens(), QStringList{"two2"});
}

// The journal written to a file of a scratch folder for one test, and
// forgotten after it; what a run leaves unwritten is kept in the same folder.
struct JournalInFolder {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    const QString kept = dir.filePath(QStringLiteral("data/unwritten-results.csv"));
    JournalSession session;
    JournalInFolder() { session.setPath(path); session.setKeptPath(kept); }
};

// The records of the journal at path once its session has written them all.
JournalContents writtenRecords(const JournalSession &session, const QString &path)
{
    if (!QTest::qWaitFor([&] { return session.idle(); }, 15000))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseJournal(file.readAll(), programTests());
}

// Another computer of the room holding the journal's lock: a process of its
// own, until release().
class LockHolder {
public:
    explicit LockHolder(const QString &path)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(JOURNAL_APPEND_HELPER), {path, QStringLiteral("hold")});
    }
    ~LockHolder() { release(); }
    // Whether it holds the lock now.
    bool holding()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        return m_process.readLine().trimmed() == "locked"; // "\r\n" on Windows
    }
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

// Registers, opens Test 1 and answers its first question right.
void openTest1(ProgramFixture &program, const QString &pupil)
{
    QVERIFY(program.startRegistered(pupil));
    QVERIFY(clickControl(QStringLiteral("f1"), QStringLiteral("Command13")));
    program.screen(QStringLiteral("test1"))->option(QStringLiteral("Option4"))->setChecked(true);
}

} // namespace

class JournalScreensTest : public QObject {
    Q_OBJECT
private slots:
    void bothTestsRecorded();
    void markAsShown_data();
    void markAsShown();
    void busyJournalKeepsNoPupilWaiting();
    void keptOverTheEnd();
    void offWritesNothing();
};

void JournalScreensTest::bothTestsRecorded()
{
    JournalInFolder journal;
    const QString &path = journal.path;
    ProgramFixture program;
    const QString name = QStringLiteral("=Сидоров; \"Сид\"");
    CHECKED(registerPupil(program, name));
    CHECKED(takeBothTests());

    const JournalContents read = writtenRecords(journal.session, path);
    QCOMPARE(read.malformed, 0);
    QCOMPARE(read.records.size(), 2);
    const ResultRecord &first = read.records.at(0);
    const ResultRecord &second = read.records.at(1);
    for (const ResultRecord &r : read.records) {
        QCOMPARE(r.pupil, name);
        QCOMPARE(r.classNumber, QStringLiteral("12"));
        QCOMPARE(r.classLetter, QStringLiteral("б"));
        QVERIFY(qAbs(r.when.secsTo(QDateTime::currentDateTime())) < 600);
        QVERIFY(!r.computer.isEmpty());
    }
    QCOMPARE(first.test, 1);
    QCOMPARE(first.score, 1);
    QCOMPARE(first.mark, 2);
    QCOMPARE(detailsText(first.details), QStringLiteral("В1=1 В2=0 В3=0 В4=0 В5=0 В6=0 В7=0"));
    QCOMPARE(second.test, 2);
    QCOMPARE(second.score, 2);
    QCOMPARE(second.mark, 2);
    QCOMPARE(second.details.size(), 12);
    // The devices as the board names them to the pupil, not the controls.
    QStringList devices;
    for (const ResultDetail &device : second.details) {
        devices << device.item;
        const bool paletteDevice = device.item == QStringLiteral("Процессор")
            || device.item == QStringLiteral("Оперативная память");
        QVERIFY2(device.right == paletteDevice, qPrintable(device.item));
    }
    for (const char *shown : {"Жёсткий диск", "Сетевая карта", "Blu-ray диск", "Клавиатура"})
        QVERIFY2(devices.contains(QString::fromUtf8(shown)), qPrintable(devices.join(QLatin1Char(','))));
}

void JournalScreensTest::markAsShown_data()
{
    QTest::addColumn<int>("right"); // Test 1's questions answered right, from the first
    for (int right = 0; right <= 7; ++right)
        QTest::newRow(qPrintable(QStringLiteral("%1 right").arg(right))) << right;
}

// "Результат" writes the journal the mark the screen it opens tells the pupil.
void JournalScreensTest::markAsShown()
{
    QFETCH(int, right);
    JournalInFolder journal;
    ProgramFixture program;
    CHECKED(registerPupil(program, QStringLiteral("Петров Пётр")));
    QVERIFY(clickControl(QStringLiteral("f1"), QStringLiteral("Command13")));
    toolkit::Screen *test1 = program.screen(QStringLiteral("test1"));
    for (int question = 1; question <= right; ++question) {
        for (const QString &control : test1KeyControls(question)) {
            auto *answer = qobject_cast<QAbstractButton *>(test1->control(control));
            QVERIFY2(answer, qPrintable(control));
            answer->setChecked(true);
        }
    }
    QVERIFY(clickControl(QStringLiteral("test1"), QStringLiteral("command1")));
    const QStringList shownScreens = visibleScreens();
    QCOMPARE(shownScreens.size(), 1);
    const JournalContents read = writtenRecords(journal.session, journal.path);
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.at(0).score, resultScore(shownScreens.at(0)));
    const QString shown = program.screen(shownScreens.at(0))->label(QStringLiteral("Label1"))->text();
    QVERIFY2(shown.startsWith(QStringLiteral("Ваша отметка\u00a0—\u00a0%1.").arg(read.records.at(0).mark)),
             qPrintable(shown));
}

// Another computer holds the journal as a pupil hands Test 1 in: the result
// screen answers at once, and the record is written once the lock is free.
void JournalScreensTest::busyJournalKeepsNoPupilWaiting()
{
    JournalInFolder journal;
    LockHolder other(journal.path);
    QVERIFY(other.holding());
    ProgramFixture program;
    CHECKED(openTest1(program, QStringLiteral("Петров Пётр")));

    QElapsedTimer answered;
    answered.start();
    QVERIFY(clickControl(QStringLiteral("test1"), QStringLiteral("command1")));
    QCOMPARE(visibleScreens(), QStringList{"two"});
    const qint64 ms = answered.elapsed();
    qInfo("the result screen answered in %lld ms with the journal busy", ms);
    // The lock is waited for up to 10 s; the pupil waits for none of it.
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    QCOMPARE(journal.session.pending(), 1);
    // Back at the menu while the journal is still busy.
    QVERIFY(clickControl(QStringLiteral("two"), QStringLiteral("command1")));
    QCOMPARE(visibleScreens(), QStringList{"f1"});

    other.release();
    const JournalContents read = writtenRecords(journal.session, journal.path);
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.at(0).pupil, QStringLiteral("Петров Пётр"));
    QCOMPARE(read.records.at(0).test, 1);
    QCOMPARE(journal.session.finish(), 0);
    QVERIFY(!QFile::exists(journal.kept));
}

// The program ends while another computer still holds the journal: the end
// does not wait long, the result is kept on this computer, and the next start
// writes it to the journal, once.
void JournalScreensTest::keptOverTheEnd()
{
    JournalInFolder journal;
    {
        LockHolder other(journal.path);
        QVERIFY(other.holding());
        ProgramFixture program;
        CHECKED(openTest1(program, QStringLiteral("Петров Пётр")));
        QVERIFY(clickControl(QStringLiteral("test1"), QStringLiteral("command1")));
        QCOMPARE(visibleScreens(), QStringList{"two"});

        QElapsedTimer ending;
        ending.start();
        QCOMPARE(journal.session.finish(), 1);
        qInfo("the end waited %lld ms for the busy journal", ending.elapsed());
        QVERIFY2(ending.elapsed() < 5000, qPrintable(QString::number(ending.elapsed())));
        QVERIFY(!program.desktop.boxes.isEmpty());
        QVERIFY2(program.desktop.boxes.back().prompt.contains(QStringLiteral("Не записано результатов: 1")),
                 qPrintable(program.desktop.boxes.back().prompt));
        QVERIFY(QFile::exists(journal.kept));
    }
    // The next runs, the lock free.
    for (int run = 0; run < 2; ++run) {
        JournalSession next;
        next.setPath(journal.path);
        next.setKeptPath(journal.kept);
        next.check();
        const JournalContents read = writtenRecords(next, journal.path);
        QCOMPARE(read.malformed, 0);
        QCOMPARE(read.records.size(), 1);
        QCOMPARE(read.records.at(0).pupil, QStringLiteral("Петров Пётр"));
        QCOMPARE(detailsText(read.records.at(0).details), QStringLiteral("В1=1 В2=0 В3=0 В4=0 В5=0 В6=0 В7=0"));
        QCOMPARE(next.finish(), 0);
        QVERIFY(!QFile::exists(journal.kept));
    }
}

void JournalScreensTest::offWritesNothing()
{
    QTemporaryDir dir;
    ProgramFixture program;
    const JournalSession journal; // with no path: off
    QVERIFY(!JournalSession::instance().enabled());
    const QString before = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(dir.path()));
    CHECKED(registerPupil(program, QStringLiteral("Петров Пётр")));
    CHECKED(takeBothTests());
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(program.desktop.boxes.isEmpty());
}

QTEST_MAIN(JournalScreensTest)
#include "test_journalscreens.moc"
