// The main menu, the screen registry, the navigation step and the exit confirmation.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/sharedstate.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QTest>

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void registryKnowsEveryScreen();
    void mainMenuButtonsOpenTheirScreens_data();
    void mainMenuButtonsOpenTheirScreens();
    void firstReferenceCreatesOnceAndLoadsOnce();
    void exitButtonConfirms_data();
    void exitButtonConfirms();
    void closeBoxConfirms_data();
    void closeBoxConfirms();
    void mainMenuFirstFocus();
};

void NavigationTest::registryKnowsEveryScreen()
{
    ProgramFixture program;
    const QStringList names = allScreenNames();
    QCOMPARE(names.size(), 47);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 47);
    // Every name builds a screen of that name, and only once.
    for (const QString &name : names) {
        toolkit::Screen *screen = program.screen(name);
        QVERIFY2(screen, qPrintable(name));
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(program.screen(name), screen);
    }
    QCOMPARE(ScreenRegistry::instance().created(), 47);
    QVERIFY(!ScreenRegistry::knows("F0"));
}

void NavigationTest::mainMenuButtonsOpenTheirScreens_data()
{
    addMainMenuRows();
}

void NavigationTest::mainMenuButtonsOpenTheirScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, target);

    ProgramFixture program;
    program.startRegistered();
    QVERIFY(!ScreenRegistry::instance().existing(target));
    clickControl("f1", button);
    QCOMPARE(visibleScreens(), QStringList{target});
    toolkit::Screen *first = ScreenRegistry::instance().existing(target);
    QVERIFY(first);

    // Back to the menu and the same button again: the same instance.
    navigate(first, "f1");
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    clickControl("f1", button);
    QCOMPARE(visibleScreens(), QStringList{target});
    QCOMPARE(ScreenRegistry::instance().existing(target), first);
    QCOMPARE(ScreenRegistry::instance().creations(target), 1);
    QVERIFY(program.desktop.boxes.isEmpty());
}

void NavigationTest::firstReferenceCreatesOnceAndLoadsOnce()
{
    ProgramFixture program;
    program.startRegistered();
    // f1's Form_Load shows registration; had it run again, f0 would be back.
    for (int i = 0; i < 3; ++i) {
        clickControl("f1", "Command4");
        navigate(program.screen("VVOD"), "f1");
    }
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(ScreenRegistry::instance().creations("f1"), 1);
    QCOMPARE(ScreenRegistry::instance().creations("f0"), 1);
    QCOMPARE(ScreenRegistry::instance().creations("VVOD"), 1);
}

void NavigationTest::exitButtonConfirms_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ends");
    QTest::newRow("OK ends the program") << int(toolkit::IdOk) << 1;
    QTest::newRow("Cancel leaves everything") << int(toolkit::IdCancel) << 0;
}

void NavigationTest::exitButtonConfirms()
{
    QFETCH(int, answer);
    QFETCH(int, ends);

    ProgramFixture program;
    program.startRegistered("Орлова Мария");
    shared().Test1Score = 5;
    program.desktop.answers = {answer};
    clickControl("f1", "C1");

    QCOMPARE(program.desktop.boxes.size(), 1);
    QCOMPARE(program.desktop.boxes[0].prompt, QString("Вы уверены?"));
    QCOMPARE(program.desktop.boxes[0].title, QString("Выход из программы"));
    QCOMPARE(program.desktop.boxes[0].flags, 17);
    QCOMPARE(program.desktop.endCalls, ends);
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(shared().PupilName, QString("Орлова Мария"));
    QCOMPARE(shared().Test1Score, qint16(5));
}

void NavigationTest::closeBoxConfirms_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("answer");
    QTest::newRow("registration, cancel") << "f0" << int(toolkit::IdCancel);
    QTest::newRow("registration, OK") << "f0" << int(toolkit::IdOk);
    QTest::newRow("main menu, cancel") << "f1" << int(toolkit::IdCancel);
    QTest::newRow("main menu, OK") << "f1" << int(toolkit::IdOk);
}

void NavigationTest::closeBoxConfirms()
{
    QFETCH(QString, screen);
    QFETCH(int, answer);

    ProgramFixture program;
    if (screen == "f0")
        program.start();
    else
        program.startRegistered();
    program.desktop.answers = {answer};
    QVERIFY(!program.screen(screen)->close());

    QCOMPARE(program.desktop.boxes.size(), 1);
    QCOMPARE(program.desktop.boxes[0].flags, 17);
    QCOMPARE(program.desktop.endCalls, answer == toolkit::IdOk ? 1 : 0);
    // The window is never closed by it: the program never runs with every screen hidden.
    QCOMPARE(visibleScreens(), QStringList{screen});
}

void NavigationTest::mainMenuFirstFocus()
{
    ProgramFixture program;
    program.startRegistered();
    toolkit::Screen *f1 = program.screen("f1");
    QCOMPARE(f1->focusWidget(), f1->control("command1"));
}

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
