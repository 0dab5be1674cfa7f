// The main menu, the screen registry, the navigation step and the exit confirmation.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/pupil.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void registryKnowsEveryScreen();
    void mainMenuButtonsOpenTheirScreens_data();
    void mainMenuButtonsOpenTheirScreens();
    void firstReferenceCreatesOnceAndLoadsOnce();
    void exitConfirms_data();
    void exitConfirms();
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

} // namespace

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
