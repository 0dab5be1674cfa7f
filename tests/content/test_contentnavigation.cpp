// The category menus and the information screens, driven through their buttons.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/screen.h"

#include <QTest>

namespace {

// The f1 button that opens each category menu.
QString menuButtonOnMainPage(const QString &menu)
{
    if (menu == "VVOD")
        return "Command4";
    if (menu == "VUVOD")
        return "Command5";
    if (menu == "KEEP")
        return "Command6";
    return "Command7";
}

} // namespace

class ContentNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void infoScreenOpensAndReturns_data();
    void infoScreenOpensAndReturns();
    void mainPageButtonReturnsToMainMenu_data();
    void mainPageButtonReturnsToMainMenu();
    void menuFirstFocus_data();
    void menuFirstFocus();
};

void ContentNavigationTest::infoScreenOpensAndReturns_data()
{
    // origin: the screen holding the button, and where the screen's command1 leads back.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");

    QTest::newRow("f1 processor") << "f1" << "command1" << "CP";
    QTest::newRow("f1 memory") << "f1" << "Command2" << "OZU";
    QTest::newRow("f1 bus") << "f1" << "Command3" << "ШИНЫ";

    QTest::newRow("VVOD mouse") << "VVOD" << "Command3" << "MOUSE1";
    QTest::newRow("VVOD keyboard") << "VVOD" << "Command4" << "KLAVA";
    QTest::newRow("VVOD touchpad") << "VVOD" << "Command5" << "TOUCHPAD";
    QTest::newRow("VVOD scanner") << "VVOD" << "Command6" << "SKANER";
    QTest::newRow("VVOD joystick") << "VVOD" << "Command7" << "JOYSTICK";
    QTest::newRow("VVOD touch screen") << "VVOD" << "Command8" << "SENSOR";
    QTest::newRow("VVOD TV tuner") << "VVOD" << "Command9" << "TVTUNER";
    QTest::newRow("VVOD microphone") << "VVOD" << "Command10" << "MICRO";
    QTest::newRow("VVOD trackball") << "VVOD" << "Command11" << "TRAKBOL";
    QTest::newRow("VVOD camera") << "VVOD" << "Command12" << "CAMERA";

    QTest::newRow("VUVOD monitor") << "VUVOD" << "Command3" << "MONITOR";
    QTest::newRow("VUVOD projector") << "VUVOD" << "command1" << "PROEKTOR";
    QTest::newRow("VUVOD speakers") << "VUVOD" << "Command2" << "KOLONKI";
    QTest::newRow("VUVOD printer") << "VUVOD" << "Command4" << "PRINTER";
    QTest::newRow("VUVOD plotter") << "VUVOD" << "Command5" << "PLOTTER";

    QTest::newRow("KEEP floppy") << "KEEP" << "Command3" << "DISKETA";
    QTest::newRow("KEEP CD") << "KEEP" << "command1" << "CD";
    QTest::newRow("KEEP DVD") << "KEEP" << "Command2" << "DVD";
    QTest::newRow("KEEP Blu-ray") << "KEEP" << "Command4" << "BLURAY";
    QTest::newRow("KEEP hard disk") << "KEEP" << "Command5" << "HDD";
    QTest::newRow("KEEP flash") << "KEEP" << "Command6" << "FLASH";
    QTest::newRow("KEEP HD DVD") << "KEEP" << "Command7" << "HDDVD";

    QTest::newRow("PEREDACHA modem") << "PEREDACHA" << "Command3" << "MODEM";
    QTest::newRow("PEREDACHA network card") << "PEREDACHA" << "Command2" << "SETEVA";
    QTest::newRow("PEREDACHA Bluetooth") << "PEREDACHA" << "Command4" << "BLUETOOTH";
    QTest::newRow("PEREDACHA infrared") << "PEREDACHA" << "Command5" << "IP";
    QTest::newRow("PEREDACHA Wi-Fi") << "PEREDACHA" << "Command6" << "WI";
    QTest::newRow("PEREDACHA USB") << "PEREDACHA" << "Command7" << "USB";
}

void ContentNavigationTest::infoScreenOpensAndReturns()
{
    QFETCH(QString, origin);
    QFETCH(QString, button);
    QFETCH(QString, target);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    if (origin != "f1") {
        QVERIFY(clickControl("f1", menuButtonOnMainPage(origin)));
        QCOMPARE(visibleScreens(), QStringList{origin});
    }
    QVERIFY(!ScreenRegistry::instance().existing(target));

    QVERIFY(clickControl(origin, button));
    QCOMPARE(visibleScreens(), QStringList{target});
    toolkit::Screen *first = ScreenRegistry::instance().existing(target);
    QVERIFY(first);

    // command1 leads back to where the pupil came from, never elsewhere.
    QVERIFY(clickControl(target, "command1"));
    QCOMPARE(visibleScreens(), QStringList{origin});

    QVERIFY(clickControl(origin, button));
    QCOMPARE(visibleScreens(), QStringList{target});
    QCOMPARE(ScreenRegistry::instance().existing(target), first);
    QCOMPARE(ScreenRegistry::instance().creations(target), 1);
    QVERIFY(clickControl(target, "command1"));
    QCOMPARE(visibleScreens(), QStringList{origin});
    QVERIFY(program.desktop.boxes.isEmpty());
}

void ContentNavigationTest::mainPageButtonReturnsToMainMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    QTest::newRow("input") << "VVOD" << "command1";
    QTest::newRow("output: command1 is a device button there") << "VUVOD" << "Command6";
    QTest::newRow("storage: command1 is a device button there") << "KEEP" << "Command8";
    QTest::newRow("transfer") << "PEREDACHA" << "command1";
}

void ContentNavigationTest::mainPageButtonReturnsToMainMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QVERIFY(clickControl("f1", menuButtonOnMainPage(menu)));
    toolkit::Screen *first = program.screen(menu);
    QVERIFY(clickControl(menu, button));
    QCOMPARE(visibleScreens(), QStringList{"f1"});

    // The menu comes back as the same instance.
    QVERIFY(clickControl("f1", menuButtonOnMainPage(menu)));
    QCOMPARE(visibleScreens(), QStringList{menu});
    QCOMPARE(ScreenRegistry::instance().existing(menu), first);
    QCOMPARE(ScreenRegistry::instance().creations(menu), 1);
    QCOMPARE(ScreenRegistry::instance().creations("f1"), 1);
}

void ContentNavigationTest::menuFirstFocus_data()
{
    // The control with the lowest tab position of each menu.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("focused");
    QTest::newRow("input: main-page button") << "VVOD" << "command1";
    QTest::newRow("output: monitor") << "VUVOD" << "Command3";
    QTest::newRow("storage: floppy") << "KEEP" << "Command3";
    QTest::newRow("transfer: modem") << "PEREDACHA" << "Command3";
}

void ContentNavigationTest::menuFirstFocus()
{
    QFETCH(QString, menu);
    QFETCH(QString, focused);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QVERIFY(clickControl("f1", menuButtonOnMainPage(menu)));
    toolkit::Screen *screen = program.screen(menu);
    QVERIFY(screen->control(focused));
    QCOMPARE(screen->focusWidget(), screen->control(focused));
}

QTEST_MAIN(ContentNavigationTest)
#include "test_contentnavigation.moc"
