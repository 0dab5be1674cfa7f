// The category menus and the information screens, driven through their buttons.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "screens/content/contenttables.h"
#include "screens/shell/mainmenu.h"
#include "toolkit/screen.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// The main menu's button that opens a screen, by its table.
QString buttonOpening(const QString &screen)
{
    for (const Route &route : MainMenu::routes())
        if (route.target && screen == QString::fromUtf8(route.target))
            return QString::fromUtf8(route.button);
    return {};
}

// The way back from a screen, when it has one way only (an information
// screen's "Назад").
std::optional<Route> onlyWayBack(const QString &screen)
{
    std::optional<Route> found;
    for (const Route &route : menuRoutes()) {
        if (screen != QString::fromUtf8(route.screen))
            continue;
        if (found)
            return std::nullopt;
        found = route;
    }
    return found;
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
    // origin: the screen holding the button: the main menu for a topic of its
    // table, a category menu for each of its devices; back: the information
    // screen's one button, which leads back there.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("back");

    const auto addRow = [](const char *origin, const char *button, const char *target) {
        const std::optional<Route> back = onlyWayBack(QString::fromUtf8(target));
        QTest::addRow("%s %s %s", origin, button, target)
            << QString::fromUtf8(origin) << QString::fromUtf8(button) << QString::fromUtf8(target)
            << (back ? QString::fromUtf8(back->button) : QString());
    };
    for (const InfoScreenEntry &topic : topicScreens())
        for (const Route &route : MainMenu::routes())
            if (route.target && QByteArray(route.target) == topic.layout.window.name)
                addRow(route.screen, route.button, route.target);
    for (const CategoryMenuEntry &menu : categoryMenus())
        for (const MenuButton &button : menu.buttons)
            if (button.target && QByteArray(button.target) != MainMenu::kName)
                addRow(menu.name, button.name, button.target);
}

void ContentNavigationTest::infoScreenOpensAndReturns()
{
    QFETCH(QString, origin);
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(QString, back);
    QVERIFY2(!back.isEmpty(), qPrintable(target + " has not one way back"));

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    if (origin != "f1") {
        QVERIFY(clickControl("f1", buttonOpening(origin)));
        QCOMPARE(visibleScreens(), QStringList{origin});
    }
    QVERIFY(!ScreenRegistry::instance().existing(target));

    QVERIFY(clickControl(origin, button));
    QCOMPARE(visibleScreens(), QStringList{target});
    toolkit::Screen *first = ScreenRegistry::instance().existing(target);
    QVERIFY(first);

    // Its button leads back to where the pupil came from, never elsewhere.
    QVERIFY(clickControl(target, back));
    QCOMPARE(visibleScreens(), QStringList{origin});

    QVERIFY(clickControl(origin, button));
    QCOMPARE(visibleScreens(), QStringList{target});
    QCOMPARE(ScreenRegistry::instance().existing(target), first);
    QCOMPARE(ScreenRegistry::instance().creations(target), 1);
    QVERIFY(clickControl(target, back));
    QCOMPARE(visibleScreens(), QStringList{origin});
    QVERIFY(program.desktop.boxes.isEmpty());
}

void ContentNavigationTest::mainPageButtonReturnsToMainMenu_data()
{
    // Each category menu's button to the main page, by its table (command1 is
    // a device button in some).
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    for (const CategoryMenuEntry &menu : categoryMenus())
        for (const MenuButton &button : menu.buttons)
            if (button.target && QByteArray(button.target) == MainMenu::kName)
                QTest::addRow("%s %s", menu.name, button.name)
                    << QString::fromUtf8(menu.name) << QString::fromUtf8(button.name);
}

void ContentNavigationTest::mainPageButtonReturnsToMainMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QVERIFY(clickControl("f1", buttonOpening(menu)));
    toolkit::Screen *first = program.screen(menu);
    QVERIFY(clickControl(menu, button));
    QCOMPARE(visibleScreens(), QStringList{"f1"});

    // The menu comes back as the same instance.
    QVERIFY(clickControl("f1", buttonOpening(menu)));
    QCOMPARE(visibleScreens(), QStringList{menu});
    QCOMPARE(ScreenRegistry::instance().existing(menu), first);
    QCOMPARE(ScreenRegistry::instance().creations(menu), 1);
    QCOMPARE(ScreenRegistry::instance().creations("f1"), 1);
}

void ContentNavigationTest::menuFirstFocus_data()
{
    // The button with the lowest tab position of each menu, by its table.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("focused");
    for (const CategoryMenuEntry &menu : categoryMenus()) {
        const auto first = std::min_element(menu.buttons.begin(), menu.buttons.end(),
                                            [](const MenuButton &a, const MenuButton &b) { return a.tab < b.tab; });
        QTest::newRow(menu.name) << QString::fromUtf8(menu.name) << QString::fromUtf8(first->name);
    }
}

void ContentNavigationTest::menuFirstFocus()
{
    QFETCH(QString, menu);
    QFETCH(QString, focused);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QVERIFY(clickControl("f1", buttonOpening(menu)));
    toolkit::Screen *screen = program.screen(menu);
    QVERIFY(screen->control(focused));
    QCOMPARE(screen->focusWidget(), screen->control(focused));
}

QTEST_MAIN(ContentNavigationTest)
#include "test_contentnavigation.moc"
