// The result screens of both tests write the journal for the registered pupil.

#include "support/testsupport.h"

#include "app/journal.h"
#include "app/journalsession.h"
#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "screens/test1/test1resultscreen.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2resultscreen.h"
#include "toolkit/screen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
// forgotten after it.
struct JournalInFolder {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    JournalSession session;
    JournalInFolder() { session.setPath(path); }
};

} // namespace

class JournalScreensTest : public QObject {
    Q_OBJECT
private slots:
    void bothTestsRecorded();
    void markAsShown_data();
    void markAsShown();
    void offWritesNothing();
};

void JournalScreensTest::bothTestsRecorded()
{
    const JournalInFolder journal;
    const QString &path = journal.path;
    ProgramFixture program;
    const QString name = QStringLiteral("=Сидоров; \"Сид\"");
    CHECKED(registerPupil(program, name));
    CHECKED(takeBothTests());
    if (QTest::currentTestFailed())
        return;

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const JournalContents read = parseJournal(file.readAll(), programTests());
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
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("testButton"); // on the main menu
    for (const QString &name : Test1ResultScreen::names())
        QTest::newRow(qPrintable(name)) << name << "Command13";
    for (const QString &name : Test2ResultScreen::names())
        QTest::newRow(qPrintable(name)) << name << "Command14";
}

// Each result screen writes the journal the mark it tells the pupil.
void JournalScreensTest::markAsShown()
{
    QFETCH(QString, screen);
    QFETCH(QString, testButton);
    const JournalInFolder journal;
    const QString &path = journal.path;
    ProgramFixture program;
    CHECKED(registerPupil(program, QStringLiteral("Петров Пётр")));
    QVERIFY(clickControl(QStringLiteral("f1"), testButton));

    // The outcome its test hands the screen: every question or device wrong.
    TestOutcome outcome;
    if (testButton == QLatin1String("Command13")) {
        for (int question = 1; question <= 7; ++question)
            outcome.details.append({QStringLiteral("В%1").arg(question), false});
    } else {
        for (const BoardDevice &device : boardDevices())
            outcome.details.append({deviceShownName(QString::fromUtf8(device.name)), false});
    }
    auto *result = qobject_cast<ResultScreen *>(ScreenRegistry::instance().screen(screen));
    QVERIFY(result);
    result->setOutcome(outcome);
    result->show();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const JournalContents read = parseJournal(file.readAll(), programTests());
    QCOMPARE(read.records.size(), 1);
    const QString shown = result->label(QStringLiteral("Label1"))->text();
    QVERIFY2(shown.startsWith(QStringLiteral("Ваша отметка\u00a0—\u00a0%1.").arg(read.records.at(0).mark)),
             qPrintable(shown));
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
