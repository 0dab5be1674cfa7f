// Input a school pupil should not type but may: huge names, control
// characters, right-to-left text, emoji, markup, blanks; odd class fields;
// drops at and beyond the window's edges; clicks faster than the program.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "app/pupil.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <cmath>

using toolkit::Screen;

namespace {

Screen *screenNamed(const char *name)
{
    return ScreenRegistry::instance().existing(QString::fromUtf8(name));
}

// Puts text into an edit field the way a pupil can: typed key by key, or pasted
// with Ctrl+V.
void enter(QWidget *field, const QString &text, bool paste)
{
    field->setFocus();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(field, text);
    }
}

// A label shows its text as written when Qt does not take it for markup.
bool showsLiterally(const QLabel *label)
{
    return label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// A click on one point of a screen's window, dispatched by Qt to whatever is there.
void clickAt(Screen *screen, const QPoint &at)
{
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
}

QPoint centreOf(Screen *screen, const char *control)
{
    QWidget *widget = screen->control(QString::fromUtf8(control));
    return widget->mapTo(screen, widget->rect().center());
}

// Queues a click on a window as the window system does when the pupil clicks
// again before the program has handled the first click.
void queueClick(Screen *screen, const QPoint &at)
{
    QWindow *window = screen->windowHandle();
    const QPointF global(window->mapToGlobal(at));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }
    void namesAreKeptAndShownLiterally_data();
    void namesAreKeptAndShownLiterally();
    void classFieldsTakeAnyText_data();
    void classFieldsTakeAnyText();
    void dropsAtAndBeyondTheEdges_data();
    void dropsAtAndBeyondTheEdges();
    void repeatedClicksOnNavigation_data();
    void repeatedClicksOnNavigation();
    void clicksQueuedBeforeTheFirstIsHandled_data();
    void clicksQueuedBeforeTheFirstIsHandled();
};

void HostileInputTest::namesAreKeptAndShownLiterally_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("paste");
    QTest::newRow("100 000 characters pasted")
        << QString(100000, QChar(u'Щ')) << true;
    QTest::newRow("5 000 characters typed")
        << QStringLiteral("Иванов ").repeated(714) + QStringLiteral("Ив") << false;
    QTest::newRow("control characters") << QStringLiteral("Иван\tПетров\x01\x07\x1b\x7f") << true;
    QTest::newRow("right to left") << QStringLiteral("שלום עולם Ivan") << true;
    QTest::newRow("direction override") << QStringLiteral("\u202Enavi\u202C Петров") << true;
    QTest::newRow("emoji") << QStringLiteral("Ваня 😀👍🏽👨‍👩‍👧") << true;
    QTest::newRow("combining marks") << QStringLiteral("Пе\u0301тр Z\u0336\u0335a") << true;
    QTest::newRow("bold markup") << QStringLiteral("<b>x</b>") << false;
    QTest::newRow("entity") << QStringLiteral("&amp;") << false;
    QTest::newRow("image markup") << QStringLiteral("<img src=\"x\"><a href=\"y\">z</a>") << true;
    QTest::newRow("html document") << QStringLiteral("<html><body><h1>Ура</h1></body></html>") << true;
    QTest::newRow("only blanks") << QStringLiteral("   ") << false;
    QTest::newRow("one blank") << QStringLiteral(" ") << false;
    QTest::newRow("no-break and zero-width spaces") << QStringLiteral("\u00A0\u200B\uFEFF") << true;
}

void HostileInputTest::namesAreKeptAndShownLiterally()
{
    QFETCH(QString, name);
    QFETCH(bool, paste);

    ProgramFixture program;
    program.start();
    Screen *f0 = screenNamed("f0");
    QLineEdit *text1 = f0->textBox("Text1");
    enter(text1, name, paste);
    // What the field holds is what the pupil put there, control characters
    // included when pasted (Qt does not let them be typed).
    QCOMPARE(text1->text().size(), name.size());
    QCOMPARE(text1->text(), name);
    enter(f0->combo("Combo1")->lineEdit(), QStringLiteral("9"), false);
    enter(f0->combo("Combo2")->lineEdit(), QStringLiteral("б"), false);
    QVERIFY(clickControl("f0", "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QVERIFY(program.desktop.boxes.isEmpty());
    QCOMPARE(RegisteredPupil::instance().pupil.name, name);

    // Both tests straight to their result screens: the name is shown as it is.
    QVERIFY(clickControl("f1", "Command13"));
    QVERIFY(clickControl("test1", "command1"));
    QCOMPARE(visibleScreens(), QStringList{"two"});
    QLabel *l1 = screenNamed("two")->label("l1");
    QCOMPARE(l1->text(), name);
    QVERIFY(showsLiterally(l1));
    QVERIFY(showsLiterally(screenNamed("two")->label("l2")));
    QVERIFY(clickControl("two", "command1"));

    QVERIFY(clickControl("f1", "Command14"));
    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{"two2"});
    l1 = screenNamed("two2")->label("l1");
    QCOMPARE(l1->text(), name);
    QVERIFY(showsLiterally(l1));
    QVERIFY(clickControl("two2", "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(RegisteredPupil::instance().pupil.name, name);
}

void HostileInputTest::classFieldsTakeAnyText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("letter");
    QTest::newRow("not in the list") << QStringLiteral("12") << QStringLiteral("ж");
    QTest::newRow("long") << QString(20000, QChar(u'7')) << QString(20000, QChar(u'а'));
    QTest::newRow("markup") << QStringLiteral("<b>7</b>") << QStringLiteral("&lt;");
    QTest::newRow("blanks") << QStringLiteral(" ") << QStringLiteral("  ");
    QTest::newRow("emoji") << QStringLiteral("🙂") << QStringLiteral("👍🏽");
}

void HostileInputTest::classFieldsTakeAnyText()
{
    QFETCH(QString, number);
    QFETCH(QString, letter);

    ProgramFixture program;
    program.start();
    Screen *f0 = screenNamed("f0");
    enter(f0->textBox("Text1"), QStringLiteral("Петров Пётр"), false);
    enter(f0->combo("Combo1")->lineEdit(), number, true);
    enter(f0->combo("Combo2")->lineEdit(), letter, true);
    QCOMPARE(f0->combo("Combo1")->currentText(), number);
    QCOMPARE(f0->combo("Combo2")->currentText(), letter);
    // The lists stay as they were: typed text is not added to them.
    QCOMPARE(f0->combo("Combo1")->count(), 5);
    QCOMPARE(f0->combo("Combo2")->count(), 6);
    QVERIFY(clickControl("f0", "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QVERIFY(program.desktop.boxes.isEmpty());
    QCOMPARE(RegisteredPupil::instance().pupil.name, QStringLiteral("Петров Пётр"));
}

void HostileInputTest::dropsAtAndBeyondTheEdges_data()
{
    // Release points relative to the board's size: 0 is the left or top edge,
    // 1 one pixel past the right or bottom edge.
    QTest::addColumn<QPointF>("where");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("moves");
    // (0, 0) itself cannot be given: the test library takes it for the centre.
    QTest::newRow("left edge") << QPointF(0, 0.5) << 0 << 0 << true;
    QTest::newRow("top edge, on the board's top line") << QPointF(0.5, 0) << 0 << 0 << true;
    QTest::newRow("top-left corner but one") << QPointF(0, 0) << 1 << 0 << true;
    QTest::newRow("last pixel of the bottom row") << QPointF(0.5, 1) << 0 << -1 << true;
    QTest::newRow("last pixel of the right column") << QPointF(1, 0.6) << -1 << 0 << true;
    QTest::newRow("bottom-right corner") << QPointF(1, 1) << -1 << -1 << true;
    QTest::newRow("just past the right edge") << QPointF(1, 0.5) << 0 << 0 << false;
    QTest::newRow("just past the bottom edge") << QPointF(0.5, 1) << 0 << 0 << false;
    QTest::newRow("left of the window") << QPointF(0, 0.5) << -1 << 0 << false;
    QTest::newRow("above the window") << QPointF(0.5, 0) << 0 << -1 << false;
    QTest::newRow("far away") << QPointF(0, 0) << -30000 << -30000 << false;
    QTest::newRow("far beyond") << QPointF(1, 1) << 30000 << 30000 << false;
}

void HostileInputTest::dropsAtAndBeyondTheEdges()
{
    QFETCH(QPointF, where);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, moves);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QVERIFY(clickControl("f1", "Command14"));
    Screen *board = screenNamed("Test2");
    toolkit::FormPicture *picture = board->picture(QStringLiteral("модем"));
    QVERIFY(picture);
    const float left = picture->left();
    const float top = picture->top();

    const QPoint to(int(where.x() * board->width()) + dx, int(where.y() * board->height()) + dy);
    QWindow *window = board->windowHandle();
    const QPoint from = picture->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);

    if (moves) {
        QCOMPARE(picture->left(), float(to.x() * 15));
        QCOMPARE(picture->top(), float(to.y() * 15));
    } else {
        QCOMPARE(picture->left(), left);
        QCOMPARE(picture->top(), top);
    }
    QVERIFY(std::isfinite(picture->left()) && std::isfinite(picture->top()));
    QCOMPARE(visibleScreens(), QStringList{"Test2"});

    // The board can still be scored, and the reset brings the picture home.
    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens().size(), 1);
    const QString result = visibleScreens().front();
    QVERIFY2(QStringList({"two2", "three2", "four2", "five2"}).contains(result), qPrintable(result));
    QVERIFY(clickControl(result, "command1"));
    QCOMPARE(picture->left(), left);
    QCOMPARE(picture->top(), top);
}

void HostileInputTest::repeatedClicksOnNavigation_data()
{
    // A button of the main menu clicked ten times at the same point of the
    // screen, whatever window is there by then; the first click opens the target.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::newRow("input devices") << "Command4" << "VVOD";
    QTest::newRow("storage devices") << "Command6" << "KEEP";
    QTest::newRow("the bus") << "Command3" << "ШИНЫ";
    QTest::newRow("test 1") << "Command13" << "test1";
    QTest::newRow("test 2") << "Command14" << "Test2";
}

void HostileInputTest::repeatedClicksOnNavigation()
{
    QFETCH(QString, button);
    QFETCH(QString, target);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    program.desktop.defaultAnswer = toolkit::MessageAnswer::Cancel;
    Screen *f1 = program.screen("f1");
    const QPoint global = f1->mapToGlobal(centreOf(f1, button.toUtf8().constData()));
    for (int i = 0; i < 10; ++i) {
        const QStringList shown = visibleScreens();
        QCOMPARE(shown.size(), 1);
        Screen *now = program.screen(shown.front());
        const QPoint local = now->mapFromGlobal(global);
        if (now->rect().contains(local))
            clickAt(now, local);
        if (i == 0)
            QCOMPARE(visibleScreens(), QStringList{target});
    }
    QCOMPARE(visibleScreens().size(), 1);
    for (const QString &name : allScreenNames())
        QVERIFY(ScreenRegistry::instance().creations(name) <= 1);
    QCOMPARE(program.desktop.endCalls, 0);
}

void HostileInputTest::clicksQueuedBeforeTheFirstIsHandled_data()
{
    // Five clicks on one button, then maybe one on another button of the same
    // screen, all queued before the first is handled: only the first counts.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("target");
    QTest::newRow("category button") << "f1" << "Command4" << "" << "VVOD";
    QTest::newRow("category, then another") << "f1" << "Command4" << "Command5" << "VVOD";
    QTest::newRow("test 1, then test 2") << "f1" << "Command13" << "Command14" << "test1";
    QTest::newRow("result of test 1") << "test1" << "command1" << "" << "two";
    QTest::newRow("result of test 2") << "Test2" << "Command13" << "" << "two2";
    QTest::newRow("back to the menu, then exit") << "two" << "command1" << "C1" << "f1";
    QTest::newRow("device, then main page") << "VVOD" << "Command3" << "command1" << "MOUSE1";
}

void HostileInputTest::clicksQueuedBeforeTheFirstIsHandled()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, then);
    QFETCH(QString, target);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    if (screen != QLatin1String("f1")) {
        // Reach the screen the ordinary way first.
        if (screen == QLatin1String("test1") || screen == QLatin1String("two")) {
            QVERIFY(clickControl("f1", "Command13"));
            if (screen == QLatin1String("two"))
                QVERIFY(clickControl("test1", "command1"));
        } else if (screen == QLatin1String("Test2")) {
            QVERIFY(clickControl("f1", "Command14"));
        } else {
            QVERIFY(clickControl("f1", "Command4"));
        }
    }
    QCOMPARE(visibleScreens(), QStringList{screen});
    Screen *from = program.screen(screen);
    const QPoint at = centreOf(from, button.toUtf8().constData());
    for (int i = 0; i < 5; ++i)
        queueClick(from, at);
    if (!then.isEmpty())
        queueClick(from, centreOf(from, then.toUtf8().constData()));
    QCoreApplication::processEvents();
    QCOMPARE(visibleScreens(), QStringList{target});
    QCOMPARE(resultScore("two"), 0);
    QVERIFY(program.desktop.boxes.isEmpty());
    for (const QString &name : allScreenNames())
        QVERIFY(ScreenRegistry::instance().creations(name) <= 1);
}

QTEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
