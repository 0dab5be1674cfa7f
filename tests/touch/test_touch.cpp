// A finger on a touch screen works the program as the mouse does: a tap
// presses a button, and a press, a slide and a lift drag a Test 2 picture.
// None of the controls takes touch events itself; Qt turns the unhandled
// touches into mouse events.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QSignalSpy>
#include <QTest>

using toolkit::FormButton;
using toolkit::FormPicture;

class TouchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyButtonTakesATap_data();
    void everyButtonTakesATap();
    void mainMenuTapOpensTarget_data();
    void mainMenuTapOpensTarget();
    void fingerDragsBoardPicture_data();
    void fingerDragsBoardPicture();

private:
    void tap(QWidget *widget);
    void tapControl(const QString &screen, const QString &control);
    // One finger down on a point of the window, sliding in steps to another
    // point and lifted there; both points in window pixels.
    void slide(QWidget *window, QPoint from, QPoint to);

    TouchScreen *m_touchScreen = nullptr;
};

void TouchTest::initTestCase()
{
    m_touchScreen = createTouchScreen(this);
    QVERIFY(m_touchScreen);
}

void TouchTest::tap(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint point = widget->mapTo(window, widget->rect().center());
    QTest::touchEvent(window, m_touchScreen).press(0, point, window);
    QTest::touchEvent(window, m_touchScreen).release(0, point, window);
}

void TouchTest::tapControl(const QString &screen, const QString &control)
{
    toolkit::Screen *s = ScreenRegistry::instance().screen(screen);
    QWidget *widget = s ? s->control(control) : nullptr;
    QVERIFY2(widget, qPrintable(screen + QLatin1Char('.') + control));
    QVERIFY2(s->isVisible(), qPrintable(screen + QStringLiteral(" is not shown")));
    tap(widget);
}

void TouchTest::slide(QWidget *window, QPoint from, QPoint to)
{
    QTest::touchEvent(window, m_touchScreen).press(0, from, window);
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
        QTest::touchEvent(window, m_touchScreen).move(0, from + (to - from) * i / steps, window);
    QTest::touchEvent(window, m_touchScreen).release(0, to, window);
}

void TouchTest::everyButtonTakesATap_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    ProgramFixture program;
    for (const QString &name : allScreenNames()) {
        for (const toolkit::ControlDesc &desc : program.screen(name)->layout().controls) {
            if (desc.kind == toolkit::ControlKind::Button)
                QTest::addRow("%s.%s", qPrintable(name), desc.name) << name << QString::fromUtf8(desc.name);
        }
    }
}

void TouchTest::everyButtonTakesATap()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *s = program.screen(screen);
    auto *target = qobject_cast<FormButton *>(s->control(button));
    QVERIFY(target);
    if (!s->isVisible())
        s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    QSignalSpy clicks(target, &QAbstractButton::clicked);
    tap(target);
    QCOMPARE(clicks.count(), 1);
}

void TouchTest::mainMenuTapOpensTarget_data()
{
    addMainMenuRows();
}

void TouchTest::mainMenuTapOpensTarget()
{
    QFETCH(QString, button);
    QFETCH(QString, target);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    tapControl("f1", button);
    QCOMPARE(visibleScreens(), QStringList{target});
    QVERIFY(program.desktop.boxes.isEmpty());
}

void TouchTest::fingerDragsBoardPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("liftAt"); // client twips; the picture's own centre to lift where it was pressed
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("result");
    // The untouched board scores 2: the processor and the memory in the palette.
    QTest::newRow("keyboard into the input band") << "клавиатура" << QPoint(3000, 1500) << 3 << "two2";
    QTest::newRow("hard disk into the storage band") << "хард" << QPoint(6000, 8010) << 3 << "two2";
    QTest::newRow("modem into the transfer band") << "модем" << QPoint(4500, 11250) << 3 << "two2";
    QTest::newRow("processor onto the board") << "процессор" << QPoint(6000, 4500) << 0 << "two2";
    QTest::newRow("lifted on the picture itself") << "клавиатура" << QPoint() << 2 << "two2";
}

void TouchTest::fingerDragsBoardPicture()
{
    QFETCH(QString, picture);
    QFETCH(QPoint, liftAt);
    QFETCH(int, score);
    QFETCH(QString, result);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    tapControl("f1", "Command14");
    QCOMPARE(visibleScreens(), QStringList{"Test2"});
    toolkit::Screen *board = program.screen("Test2");
    FormPicture *pic = board->picture(picture);
    QVERIFY(pic);
    const QPointF home(pic->left(), pic->top());

    const QPoint pressAt = pic->mapTo(board, pic->rect().center());
    const bool stays = liftAt.isNull();
    const QPoint liftPx = stays ? pressAt : liftAt / 15;
    slide(board, pressAt, liftPx);
    QVERIFY(!pic->dragging());

    // The picture's top-left corner lands where the finger was lifted.
    const QPointF expected = stays ? home : QPointF(liftPx * 15);
    QCOMPARE(QPointF(pic->left(), pic->top()), expected);

    tapControl("Test2", "Command13");
    QCOMPARE(visibleScreens(), QStringList{result});
    QCOMPARE(resultScore(result), score);
}

QTEST_MAIN(TouchTest)
#include "test_touch.moc"
