// The main menu, the screen registry, the navigation step and the exit confirmation.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/pupil.h"
#include "program/screencatalogue.h"
#include "screens/common/resultscreen.h"
#include "screens/shell/mainmenu.h"
#include "toolkit/formbutton.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void registryKnowsEveryScreen();
    void menusLeadToEveryScreen();
    void buttonNamesTheScreenItOpens();
    void mainMenuButtonsOpenTheirScreens_data();
    void mainMenuButtonsOpenTheirScreens();
    void firstReferenceCreatesOnceAndLoadsOnce();
    void exitConfirms_data();
    void exitConfirms();
    void noSecondConfirmationAfterOk_data();
    void noSecondConfirmationAfterOk();
    void unknownTargetIsRefused();
    void mainMenuFirstFocus();
    void mainMenuCreatedOnFirstNavigation();
};

namespace {

// Everything a pupil could see or the program keeps: the shared values, the
// screens shown, and the state of every control of every screen built.
QStringList programState()
{
    QStringList state{RegisteredPupil::instance().pupil.name, visibleScreens().join(' ')};
    for (const QString &name : allScreenNames())
        state << QString::number(resultScore(name));
    for (const QString &name : allScreenNames()) {
        toolkit::Screen *screen = ScreenRegistry::instance().existing(name);
        if (!screen)
            continue;
        state << name + ' ' + QString::number(screen->isVisible());
        for (const QWidget *child : screen->findChildren<QWidget *>()) {
            QString line = child->objectName() + ' ' + child->metaObject()->className();
            const QRect g = child->geometry();
            line += QStringLiteral(" %1,%2 %3x%4 %5").arg(g.x()).arg(g.y()).arg(g.width())
                        .arg(g.height()).arg(child->isVisible());
            for (const char *property : {"text", "checked", "currentText", "currentIndex"}) {
                const QVariant value = child->property(property);
                if (value.isValid())
                    line += ' ' + value.toString();
            }
            state << line;
        }
    }
    return state;
}

// The control of the "Выход" button of a screen's layout, or an empty name.
QString exitButtonOf(const toolkit::Screen *screen)
{
    for (const toolkit::ControlDesc &desc : screen->layout().controls)
        if (desc.kind == toolkit::ControlKind::Button && QByteArray(desc.text) == "Выход")
            return QString::fromUtf8(desc.name);
    return {};
}

// Asks to end the program from a screen as a pupil does: Space on its focused
// "Выход" button, or its close box.
void askToEnd(toolkit::Screen *screen, bool closeBox)
{
    if (closeBox) {
        QVERIFY(!screen->close());
        return;
    }
    QWidget *exit = screen->control(exitButtonOf(screen));
    QVERIFY(exit);
    exit->setFocus();
    QTest::keyClick(screen->windowHandle(), Qt::Key_Space);
}

} // namespace

void NavigationTest::registryKnowsEveryScreen()
{
    ProgramFixture program;
    const QStringList names = allScreenNames();
    QVERIFY(names.contains("f0") && names.contains("f1"));
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Every name builds a screen of that name, and only once.
    for (const QString &name : names) {
        toolkit::Screen *screen = program.screen(name);
        QVERIFY2(screen, qPrintable(name));
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(program.screen(name), screen);
    }
    QCOMPARE(ScreenRegistry::instance().created(), int(names.size()));
    QVERIFY(!ScreenRegistry::knows("F0"));
}

// The menus' tables and the catalogue agree: every button a table names is a
// button of its screen and leads to a screen there is; every screen but the
// registration (where the program starts), the main menu (where registration
// leads) and the result screens (which a test's score chooses) is opened by
// exactly one button on the way from the main menu. A screen lost from its
// table, or a button leading to another button's screen, fails here.
void NavigationTest::menusLeadToEveryScreen()
{
    ProgramFixture program;
    for (const Route &route : menuRoutes()) {
        const QString where = QString("%1.%2").arg(route.screen, route.button);
        QVERIFY2(ScreenRegistry::knows(route.screen), qPrintable(where));
        QVERIFY2(program.screen(route.screen)->button(route.button), qPrintable(where));
        QVERIFY2(!route.target || ScreenRegistry::knows(route.target),
                 qPrintable(where + " leads to " + route.target));
    }
    QHash<QString, QStringList> openedBy;
    for (const Route &route : forwardRoutes())
        openedBy[route.target] << QString("%1.%2").arg(route.screen, route.button);
    for (const QString &name : allScreenNames()) {
        if (name == "f0" || name == MainMenu::kName || qobject_cast<ResultScreen *>(program.screen(name)))
            continue;
        QVERIFY2(openedBy.value(name).size() == 1,
                 qPrintable(name + " is opened by: " + openedBy.value(name).join(", ")));
    }
}

// A button that opens a screen says which: every word of the screen's window
// caption is on the button ("Жёсткий диск (HDD)" opens "Жёсткий диск").
void NavigationTest::buttonNamesTheScreenItOpens()
{
    ProgramFixture program;
    const QRegularExpression nonWord("[^\\p{L}\\p{N}-]+");
    for (const Route &route : forwardRoutes()) {
        const QString caption = program.screen(route.target)->windowTitle();
        const QString button = program.screen(route.screen)->button(route.button)->text();
        const QStringList words = button.toLower().split(nonWord, Qt::SkipEmptyParts);
        for (const QString &word : caption.toLower().split(nonWord, Qt::SkipEmptyParts))
            QVERIFY2(words.contains(word),
                     qPrintable(QString("%1.%2 «%3» opens «%4»")
                                    .arg(route.screen, route.button, button, caption)));
    }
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
    QVERIFY(program.startRegistered());
    QVERIFY(!ScreenRegistry::instance().existing(target));
    QVERIFY(clickControl("f1", button));
    QCOMPARE(visibleScreens(), QStringList{target});
    toolkit::Screen *first = ScreenRegistry::instance().existing(target);
    QVERIFY(first);

    // Back to the menu and the same button again: the same instance.
    navigate(first, "f1");
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QVERIFY(clickControl("f1", button));
    QCOMPARE(visibleScreens(), QStringList{target});
    QCOMPARE(ScreenRegistry::instance().existing(target), first);
    QCOMPARE(ScreenRegistry::instance().creations(target), 1);
    QVERIFY(program.desktop.boxes.isEmpty());
}

void NavigationTest::firstReferenceCreatesOnceAndLoadsOnce()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    // f1's Form_Load shows registration; had it run again, f0 would be back.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(clickControl("f1", "Command4"));
        navigate(program.screen("VVOD"), "f1");
    }
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(ScreenRegistry::instance().creations("f1"), 1);
    QCOMPARE(ScreenRegistry::instance().creations("f0"), 1);
    QCOMPARE(ScreenRegistry::instance().creations("VVOD"), 1);
}

void NavigationTest::exitConfirms_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("ok");
    // Every screen has the close box; those with a "Выход" button have it too.
    ProgramFixture program;
    for (const QString &name : allScreenNames()) {
        const bool hasExitButton = !exitButtonOf(program.screen(name)).isEmpty();
        for (const bool closeBox : {true, false}) {
            if (!closeBox && !hasExitButton)
                continue;
            const char *way = closeBox ? "close box" : "exit button";
            QTest::addRow("%s, %s, OK", qPrintable(name), way) << name << closeBox << true;
            QTest::addRow("%s, %s, Cancel", qPrintable(name), way) << name << closeBox << false;
        }
    }
}

// The exit button and the close box ask "Вы уверены?"; OK ends the program,
// Cancel leaves everything as it was. The window is never closed by either:
// the program never runs with every screen hidden.
void NavigationTest::exitConfirms()
{
    QFETCH(QString, screen);
    QFETCH(bool, closeBox);
    QFETCH(bool, ok);

    ProgramFixture program;
    QVERIFY(program.startRegistered("Орлова Мария"));
    for (const QString &name : allScreenNames())
        program.screen(name);
    for (const char *result : {"two", "Three", "Four", "five"})
        setResultScore(result, 5);
    for (const char *result : {"two2", "three2", "four2", "five2"})
        setResultScore(result, 9);
    if (screen != "f1")
        navigate(program.screen("f1"), screen);
    toolkit::Screen *shown = program.screen(screen);
    QCOMPARE(visibleScreens(), QStringList{screen});
    const QString exitButton = exitButtonOf(shown);
    const QStringList before = programState();

    program.desktop.answers = {ok ? toolkit::MessageAnswer::Ok : toolkit::MessageAnswer::Cancel};
    if (closeBox)
        QVERIFY(!shown->close());
    else
        QVERIFY(clickControl(screen, exitButton));

    QCOMPARE(program.desktop.boxes.size(), 1);
    QCOMPARE(program.desktop.boxes[0].prompt, QString("Вы уверены?"));
    QCOMPARE(program.desktop.boxes[0].title, QString("Выход из программы"));
    QVERIFY(program.desktop.boxes[0].kind == toolkit::kConfirmationBox);
    QCOMPARE(program.desktop.endCalls, ok ? 1 : 0);
    QCOMPARE(programState(), before);
}

void NavigationTest::noSecondConfirmationAfterOk_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("firstCloseBox");
    QTest::addColumn<bool>("secondCloseBox");
    QTest::addColumn<bool>("firstOk");
    QTest::addColumn<int>("boxes");
    // The main menu, and a result screen, whose "Выход" is its own.
    for (const char *screen : {"f1", "two2"}) {
        QTest::addRow("%s: Space on Выход twice, OK", screen) << screen << false << false << true << 1;
        QTest::addRow("%s: Выход, then the close box, OK", screen) << screen << false << true << true << 1;
        QTest::addRow("%s: the close box, then Выход, OK", screen) << screen << true << false << true << 1;
        QTest::addRow("%s: Space on Выход twice, Cancel", screen) << screen << false << false << false << 2;
        QTest::addRow("%s: the close box, then Выход, Cancel", screen) << screen << true << false << false << 2;
    }
}

// Keys and clicks the pupil gave before the program ended still reach the
// screen after OK, until the event loop has ended: once the pupil has agreed,
// no second confirmation opens (Qt would show it and close it at once, unasked).
// After Cancel the next press asks again.
void NavigationTest::noSecondConfirmationAfterOk()
{
    QFETCH(QString, screen);
    QFETCH(bool, firstCloseBox);
    QFETCH(bool, secondCloseBox);
    QFETCH(bool, firstOk);
    QFETCH(int, boxes);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    if (screen != "f1") {
        setResultScore(screen, 3);
        navigate(program.screen("f1"), screen);
    }
    toolkit::Screen *shown = program.screen(screen);
    QCOMPARE(visibleScreens(), QStringList{screen});
    program.desktop.answers = {firstOk ? toolkit::MessageAnswer::Ok : toolkit::MessageAnswer::Cancel,
                               toolkit::MessageAnswer::Ok};
    CHECKED(askToEnd(shown, firstCloseBox));
    QCOMPARE(program.desktop.boxes.size(), 1);
    QCOMPARE(program.desktop.endCalls, firstOk ? 1 : 0);
    CHECKED(askToEnd(shown, secondCloseBox));
    QCOMPARE(program.desktop.boxes.size(), boxes);
    QCOMPARE(program.desktop.endCalls, 1);
    QCOMPARE(visibleScreens(), QStringList{screen});
}

void NavigationTest::unknownTargetIsRefused()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    const QStringList before = programState();
    QTest::ignoreMessage(QtWarningMsg, "navigate: there is no screen named \"F1\"");
    navigate(program.screen("f1"), "F1");
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(programState(), before);
    QVERIFY(!ScreenRegistry::instance().existing("F1"));
}

void NavigationTest::mainMenuFirstFocus()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *f1 = program.screen("f1");
    QCOMPARE(f1->focusWidget(), f1->control("command1"));
}

// The main menu is created when registration first opens it, and each of its
// buttons is connected once.
void NavigationTest::mainMenuCreatedOnFirstNavigation()
{
    ProgramFixture program;
    program.start();
    QVERIFY(!ScreenRegistry::instance().existing(QStringLiteral("f1")));
    toolkit::Screen *f0 = program.screen(QStringLiteral("f0"));
    f0->textBox(QStringLiteral("Text1"))->setText(QStringLiteral("Иванов Иван"));
    f0->combo(QStringLiteral("Combo1"))->setEditText(QStringLiteral("7"));
    f0->combo(QStringLiteral("Combo2"))->setEditText(QStringLiteral("а"));
    QVERIFY(clickControl(QStringLiteral("f0"), QStringLiteral("command1")));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(ScreenRegistry::instance().creations(QStringLiteral("f1")), 1);
    QVERIFY(clickControl(QStringLiteral("f1"), QStringLiteral("C1")));
    QCOMPARE(program.desktop.boxes.size(), 1);
}

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
